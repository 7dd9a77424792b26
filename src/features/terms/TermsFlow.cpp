/*
 * Holds the steps common to both consent panels, so that they differ only in their texts, their
 * toggles and the flag key they pass in. A panel plays the click sound on each press and calls
 * Accept once as its last step, since that call changes the scene.
 */
#include "features/terms/TermsFlow.h"

#include "data/config/ConstData.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "features/title/SceneTitle.h"
#include "services/ads/AdManager.h"
#include "services/sound/SoundManager.h"
#include "ui/UIManager.h"

namespace TermsFlow {

void PlayButton() { SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button); }

void Accept(const char* flagKey)
{
    Engine::PreferenceStore& store = Engine::PreferenceStore::Instance();
    store.SetInt(flagKey, 1);
    // Consent given once stays given, even if the game ends before its next save.
    store.Save();
    // The advertisements waited for this consent.
    AdManager::Instance().StartAfterConsent();
    UIManager::Instance().SetScene<SceneTitle>(true);
}

std::string LoadLegalText(std::string_view resourceName)
{
    // An empty text counts as missing too, so a blank legal text is logged and replaced.
    if (auto text = Engine::Resources::LoadText(resourceName); text && !text->empty())
        return *text;
    Engine::Log::Error("Terms: the text " + std::string(resourceName) + " is missing; a placeholder is shown");
    return TranslateManager::Instance().GetTranslateText("Term_TextMissing", ConstData::privacyPolicyURL());
}

} // namespace TermsFlow
