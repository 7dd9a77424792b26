/*
 * Draws one skin record and reports taps on it. SetData stores the record and the action, fills
 * the lock text, marker, icon and state, and ends with SetTranslate, which schedules the icon
 * placement for the next frame. Selection and equipment are read from Controller::Skin during
 * SetData, so a change shows here after the next SetData.
 */
#include "features/skin/UISkinItem.h"

#include "data/controller/ControllerSetting.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "data/controller/ControllerSkin.h"
#include "ui/SkinSprites.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"

namespace {

constexpr float kIconGap = 3.0f;

void ShowGroup(Engine::CanvasGroup* group, bool isShown)
{
    // Just the alpha changes, so a hidden group's objects stay active and their texts can still be
    // sized and placed.
    if (group)
        group->SetAlpha(isShown ? 1.0f : 0.0f);
}

} // namespace

void UISkinItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnClick", m_btnClick);
    binder.Bind("m_imgPad", m_imgPad);
    binder.Bind("m_objSelect", m_objSelect);
    binder.Bind("m_imgIcon", m_imgIcon);
    binder.Bind("m_canvasGroupUse", m_canvasGroupUse);
    binder.Bind("m_rectUseIcon", m_rectUseIcon);
    binder.Bind("m_textUse", m_textUse);
    binder.Bind("m_canvasGroupLock", m_canvasGroupLock);
    binder.Bind("m_rectLockIcon", m_rectLockIcon);
    binder.Bind("m_textLevel", m_textLevel);
    binder.Bind("m_canvasGroupOpen", m_canvasGroupOpen);
    binder.Bind("m_textOpen", m_textOpen);
    binder.Bind("m_objAlertNew", m_objAlertNew);
}

void UISkinItem::OnEnable()
{
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_listeners.AddClicks(this, {{m_btnClick, &UISkinItem::OnClick}});
}

void UISkinItem::OnDisable() { m_listeners.RemoveAll(); }

void UISkinItem::SetData(SKIN_TYPE type, SkinData* skinData, std::function<void(SkinData&)> actionClick)
{
    m_type = type;
    m_skinData = skinData;
    m_actionClick = std::move(actionClick);
    // A null record leaves the old picture in place, and a tap then does no more than play the
    // sound. SetIcon and SetState use the record unchecked and rely on this return.
    if (!m_skinData)
        return;
    if (m_textLevel)
        Labels::Set(m_textLevel, GetLockText(type, *m_skinData));
    if (m_rectLockIcon)
        if (auto* icon = m_rectLockIcon->GetGameObject().GetComponent<Engine::Image>())
            icon->SetSprite(Controller::Skin::IsOpenedByLevel(type) ? m_spriteLockIcon : m_spritePriceIcon);
    if (m_objSelect)
        m_objSelect->SetActive(m_skinData->index == Controller::Skin::GetSelectIndex(m_type));
    SetIcon();
    SetState();
    SetTranslate();
}

// With "Lv" as the translation, opening level 12 gives "Lv 12"; for a kind that no level opens, a
// price of 500 gives "500".
std::string UISkinItem::GetLockText(SKIN_TYPE type, const SkinData& skinData)
{
    // A skin that no level opens is only bought: its price says how.
    return Controller::Skin::IsOpenedByLevel(type)
               ? TranslateManager::Instance().GetTranslateText("Level_Short") + " " + std::to_string(skinData.openLevel)
               : std::to_string(skinData.price);
}

void UISkinItem::SetIcon()
{
    if (!m_imgIcon)
        return;
    m_imgIcon->SetSprite(SkinSprites::GetIcon(m_type, m_skinData->index));
    m_imgIcon->SetNativeSize();
    // Bottle icons are drawn at half their native size, so one 200 high takes 100; the other kinds
    // are unscaled.
    const float scale = m_type == SKIN_TYPE::BOTTLE ? 0.5f : 1.0f;
    m_imgIcon->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void UISkinItem::SetState()
{
    const bool isOpen = Controller::Skin::IsOpen(*m_skinData);
    // The equipped index counts only for an open skin, so exactly one of the three states below
    // holds.
    const bool isUse = isOpen && Controller::Skin::GetEquipIndex(m_type) == m_skinData->index;
    ShowGroup(m_canvasGroupLock, !isOpen);
    ShowGroup(m_canvasGroupOpen, isOpen && !isUse);
    ShowGroup(m_canvasGroupUse, isUse);
    if (m_imgPad)
        m_imgPad->SetSprite(!isOpen ? m_spriteLock : (isUse ? m_spriteUse : m_spriteOpen));
    if (m_objAlertNew)
        m_objAlertNew->SetActive(m_skinData->isNew);
}

void UISkinItem::SetTranslate()
{
    Labels::SetKeys({{m_textUse, "Normal55"}, {m_textOpen, "Normal56"}});
    if (m_textLevel)
        Labels::Set(m_textLevel, m_textLevel->GetText());
    if (!IsActiveAndEnabled())
        return;
    // Several calls within one frame leave a single pending placement, the latest.
    StopTask(m_taskPosition);
    m_taskPosition = StartTask(SetIconPosition());
}

Engine::FrameTask UISkinItem::SetIconPosition()
{
    // The popup fits the chip labels after the last entry's SetData, within the same call. Waiting
    // a frame lets the icons be placed against the final text size.
    co_await Engine::NextFrame();
    Labels::PlaceIconBesideForLanguage(m_rectUseIcon, m_textUse, kIconGap);
    Labels::PlaceIconBesideForLanguage(m_rectLockIcon, m_textLevel, kIconGap);
}

void UISkinItem::OnClick()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // The record goes by reference, so the action works on the stored skin and not on a copy.
    if (m_skinData && m_actionClick)
        m_actionClick(*m_skinData);
}
