/*
 * Draws one milestone row of the pass and forwards its taps. SetData supplies the milestone, the
 * last cleared level and two callbacks, and until then the drawing methods return at once.
 * RefreshCellView redraws the whole row, SetItemState only the parts that follow the save record,
 * and ChangeAdsState the advertisement marker in every frame. The row grants nothing itself:
 * claiming is left to the callbacks, and the result comes back through the save record.
 */
#include "features/pass/UIPassItem.h"

#include <string>

#include "data/controller/ControllerSetting.h"
#include "data/runtime/DataRecords.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "features/pass/ControllerPass.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIShake.h"

namespace {

void SetActive(Engine::SceneObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}
// For components: switches the object the component sits on. A SceneObject pointer picks the plain
// overload above, which wins over a template of equal match. Both skip null.
template <class T>
void SetActive(T* component, bool active)
{
    if (component)
        component->GetGameObject().SetActive(active);
}
Engine::RectTransform* RectOf(Engine::Image* image)
{
    return image ? image->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

} // namespace

void UIPassItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("UIPassItem", m_canvasGroup);
    binder.Bind("m_imgLevelPad", m_imgLevelPad);
    binder.Bind("m_textLevel", m_textLevel);
    binder.Bind("m_objAlert", m_objAlert);
    binder.Bind("m_textComplete", m_textComplete);
    binder.Bind("m_textClear", m_textClear);
    binder.Bind("m_btnFree", m_btnFree);
    binder.Bind("m_imgFreePad", m_imgFreePad);
    binder.Bind("m_imgFreePadEffect", m_imgFreePadEffect);
    binder.Bind("m_imgFreeGemIcon", m_imgFreeGemIcon);
    binder.Bind("m_textFreeGemCount", m_textFreeGemCount);
    binder.Bind("m_objFreeCheck", m_objFreeCheck);
    binder.Bind("m_btnAds", m_btnAds);
    binder.Bind("m_imgAdsPad", m_imgAdsPad);
    binder.Bind("m_imgAdsGemIcon", m_imgAdsGemIcon);
    binder.Bind("m_textAdsGemCount", m_textAdsGemCount);
    binder.Bind("m_objAdsIcon", m_objAdsIcon);
    binder.Bind("m_objNoAds", m_objNoAds);
    binder.Bind("m_objPayCheck", m_objPayCheck);
}

void UIPassItem::OnEnable()
{
    // This repaints pads, check marks and gem icons only. The complete and clear texts and the
    // row's alert change in RefreshCellView, which the popup calls through its gem effect's
    // callback.
    m_listeners.Add(Controller::Pass::m_eventChangePass, [this] { SetItemState(); });
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_listeners.AddClicks(this, {{m_btnFree, &UIPassItem::OnClickFree}, {m_btnAds, &UIPassItem::OnClickAds}});
    SetTranslate();
}

void UIPassItem::OnDisable() { m_listeners.RemoveAll(); }

// The advertisement marker follows the rewarded advertisement's readiness.
void UIPassItem::Update() { ChangeAdsState(); }

// Cells are reused, so a call replaces the milestone and both callbacks of the row shown before.
// The record is not owned, and Update reads it in each frame, so it must stay valid until the next
// SetData.
void UIPassItem::SetData(PassData* passData, int lastClearLevel, std::function<void(PassData&)> actionClickPremium,
                         std::function<void(PassData&)> actionClickFree)
{
    m_passData = passData;
    m_lastClearLevel = lastClearLevel;
    m_actionClickPremium = std::move(actionClickPremium);
    m_actionClickFree = std::move(actionClickFree);
    RefreshCellView();
}

void UIPassItem::RefreshCellView()
{
    if (!m_passData)
        return;
    // Reaching the level is enough: with level 10 cleared, the milestone of level 10 is open and
    // that of level 11 is locked.
    m_isOpen = m_lastClearLevel >= m_passData->level;
    if (m_textFreeGemCount)
        m_textFreeGemCount->SetText(std::to_string(m_passData->freeReward));
    if (m_textAdsGemCount)
        m_textAdsGemCount->SetText(std::to_string(m_passData->adsReward));
    if (m_textLevel)
        Labels::Set(m_textLevel, TranslateManager::Instance().GetTranslateText("Level_Short") + "\n" +
                                     std::to_string(m_passData->level));
    // Only a starting state: SetItemState below ends in ChangeAdsState, which decides whether the
    // marker shows.
    SetActive(m_objNoAds, false);
    const SavePass& record = *m_passData->saveData;
    const bool both = record.getFree && record.getPremium;
    // Open with both rewards taken shows the complete text, open with one or none taken shows the
    // clear text, and a locked row shows neither.
    SetActive(m_textComplete, m_isOpen && both);
    SetActive(m_textClear, m_isOpen && !both);
    SetActive(m_objAlert, m_isOpen && !record.getFree);
    SetItemState();
    SetTranslate();
}

namespace {
// The level of a locked row: dark blue on its pale pad.
const Engine::Color kLockedLevelColor{0x2F / 255.0f, 0x5D / 255.0f, 0x8A / 255.0f, 1.0f};
} // namespace

void UIPassItem::SetItemState()
{
    if (!m_passData)
        return;
    // Worked out again because the pass event comes here directly. m_lastClearLevel is the value
    // given to SetData, so a level cleared since then counts only after the next SetData.
    m_isOpen = m_lastClearLevel >= m_passData->level;
    const SavePass& record = *m_passData->saveData;
    if (m_imgLevelPad)
        m_imgLevelPad->SetSprite(m_isOpen && record.getFree && record.getPremium ? m_spriteCompleteLevelPad : m_spriteEnableLevelPad);
    // A locked row shows pale pads under full-strength words, so its numbers stay readable.
    if (m_canvasGroup)
        m_canvasGroup->m_alpha = 1.0f;
    for (Engine::Image* faded : {m_imgLevelPad, m_imgFreePad, m_imgAdsPad, m_imgFreeGemIcon, m_imgAdsGemIcon})
        if (faded)
            faded->SetAlpha(m_isOpen ? 1.0f : 0.45f);
    if (m_textLevel)
        m_textLevel->SetColor(m_isOpen ? Engine::Color::White() : kLockedLevelColor);
    if (m_imgFreePad)
        m_imgFreePad->SetSprite(record.getFree ? m_spriteCompleteBtnPad : m_spriteEnableBtnPad);
    // The effect marks a reward that can be claimed now: reached and not yet taken.
    SetActive(m_imgFreePadEffect, !record.getFree && m_isOpen);
    SetActive(m_objFreeCheck, record.getFree);
    SetActive(m_imgFreeGemIcon, !record.getFree);
    SetActive(m_textFreeGemCount, !record.getFree);
    if (m_imgAdsPad)
        m_imgAdsPad->SetSprite(record.getPremium ? m_spriteCompleteBtnPad : m_spriteEnableBtnPad);
    SetActive(m_objPayCheck, record.getPremium);
    SetActive(m_imgAdsGemIcon, !record.getPremium);
    SetActive(m_textAdsGemCount, !record.getPremium);
    SetActive(m_objAdsIcon, !record.getPremium && m_isOpen);
    ChangeAdsState();
}

// Shown while the premium reward is untaken and no advertisement is ready, on locked rows too; a
// taken reward keeps it hidden whatever the advertisement does.
void UIPassItem::ChangeAdsState()
{
    if (m_passData)
        SetActive(m_objNoAds, !m_passData->saveData->getPremium && !UILinks::IsRewardReady());
}

void UIPassItem::SetTranslate()
{
    if (!m_passData)
        return;
    Labels::SetKey(m_textClear, "Normal24");
    Labels::SetKey(m_textComplete, "Normal32");
    // A row filled while inactive starts no task here; OnEnable calls this method again, and its
    // icons are placed then.
    if (GetGameObject().IsActiveInHierarchy())
        StartTask(SetPosition());
}

// Leaves the current frame first, so the icons are placed after the refresh that started the task
// has set the counts they stand beside.
Engine::FrameTask UIPassItem::SetPosition()
{
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(RectOf(m_imgFreeGemIcon), m_textFreeGemCount, 3.0f);
    Labels::PlaceIconBeside(RectOf(m_imgAdsGemIcon), m_textAdsGemCount, 3.0f);
}

void UIPassItem::OnClickFree()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // A locked row only shakes. A claimed one still reaches the callback, where the popup turns it
    // away.
    if (!m_isOpen && m_btnFree) {
        UIShake::Play(&m_btnFree->GetGameObject());
        return;
    }
    if (m_passData && m_actionClickFree)
        m_actionClickFree(*m_passData);
}

// Unlike the free button, this plays the click sound only for a locked row: for an open one the
// popup's OnClickPremium plays it, and playing it here too would double it.
void UIPassItem::OnClickAds()
{
    if (!m_isOpen && m_btnAds) {
        SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
        UIShake::Play(&m_btnAds->GetGameObject());
        return;
    }
    if (m_passData && m_actionClickPremium)
        m_actionClickPremium(*m_passData);
}
