/*
 * Changes the player's settings in the save records and then raises the matching event, so
 * listeners read the new value. Language and sound are also passed on to the translation and to
 * the mute slots before their events. Loading cloud data replaces the save first and then rebuilds
 * the runtime records.
 */
#include "data/controller/ControllerSetting.h"

#include "data/controller/ControllerLinks.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "device/Vibraion.h"
#include "util/Nrbf.h"

namespace Controller::Setting {
namespace {

SaveSetting& Settings() { return Save::Setting::saveSetting; }

} // namespace

void ChangeLanguage()
{
    using LANGUAGE_TYPE = TranslateManager::LANGUAGE_TYPE;
    // The remainder wraps the last language round to 0. A negative stored value can leave a
    // negative remainder, which the next line turns into 0.
    const int next = (static_cast<int>(Settings().language) + 1) % TranslateManager::LanguageCount;
    Settings().language = static_cast<LANGUAGE_TYPE>(next < 0 ? 0 : next);
    auto& translate = TranslateManager::Instance();
    translate.SetLanguageData(Settings().language);
    // Up only around the event: handlers run inside Invoke and see it set, and it is down again
    // before this function returns.
    translate.SetChangeFont(true);
    m_eventChangeLanguage.Invoke();
    translate.SetChangeFont(false);
}

void ChangeSound()
{
    Settings().EnableSound = !Settings().EnableSound;
    const bool mute = !Settings().EnableSound;
    Links::MuteBGM(mute);
    Links::MuteEffect(mute);
    m_eventChangeSound.Invoke();
}

void ChangeVibrator()
{
    Settings().EnableVibrator = !Settings().EnableVibrator;
    m_eventChangeVibrator.Invoke();
}

void SetSymbol(bool isEnable)
{
    auto& symbol = Save::Setting::saveSettingSymbol;
    if (symbol.EnableSymbol == isEnable)
        return;
    symbol.EnableSymbol = isEnable;
    m_eventChangeSymbol.Invoke();
}

void ChangeSymbol() { SetSymbol(!Save::Setting::saveSettingSymbol.EnableSymbol); }

void Vibrate(int64_t milliseconds)
{
    if (Settings().EnableVibrator)
        Vibraion::Vibrate(milliseconds);
}

std::vector<uint8_t> SaveCloudData() { return Save::GetCloudSaveData(); }

bool LoadCloudData(std::span<const uint8_t> saveData)
{
    try {
        // Only an Nrbf error counts as a payload that cannot be applied; another exception type
        // passes on to the caller.
        Save::LoadCloud(saveData);
    } catch (const Util::Nrbf::Error& e) {
        Engine::Log::Error(std::string("Cloud data not applied: ") + e.what());
        return false;
    }
    // Not reached after a failed load, so the runtime records then stay as they were.
    Data::LoadData();
    return true;
}

} // namespace Controller::Setting
