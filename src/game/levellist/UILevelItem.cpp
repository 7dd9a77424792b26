#include "game/levellist/UILevelItem.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "data/runtime/LevelData.h"
#include "services/sound/SoundManager.h"
#include "ui/UIShake.h"

void UILevelItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnLevel", m_btnLevel);
    binder.Bind("m_imgPad", m_imgPad);
    binder.Bind("m_objComplete", m_objComplete);
    binder.Bind("m_objOpen", m_objOpen);
    binder.Bind("m_textIQ", m_textIQ);
    binder.Bind("m_textLevel", m_textLevel);
}

// The button lives as long as the item: wired once, and unwired while the button still exists
// (its child object is freed before the item's own components).
void UILevelItem::OnCreate() { m_buttons.AddClicks(this, {{m_btnLevel, &UILevelItem::OnClickLevel}}); }

void UILevelItem::OnDestroy() { m_buttons.RemoveAll(); }

void UILevelItem::SetData(LevelData* level, std::function<void(LevelData*)> onClick)
{
    m_levelData = level;
    m_actionClickLevel = std::move(onClick);
    if (!level)
        return;
    const LOCK_STATE state = level->saveData->state;
    if (m_textLevel) {
        m_textLevel->SetText(std::to_string(level->level));
        m_textLevel->m_color = state == LOCK_STATE::CLOSE ? Engine::Color::White() : Engine::Color{0, 0, 0, 1};
        m_textLevel->SetFontSize(state == LOCK_STATE::OPEN ? 42 : 36);
    }
    if (m_textIQ)
        m_textIQ->SetText("IQ <color=#FFFA6A>" + std::to_string(level->saveData->i) + "</color>");
    if (m_imgPad)
        m_imgPad->SetSprite(state == LOCK_STATE::OPEN ? m_spritePadOpen : state == LOCK_STATE::COMPLETE ? m_spritePadComplete : m_spritePadLock);
    if (m_objComplete)
        m_objComplete->SetActive(state == LOCK_STATE::COMPLETE);
    if (m_objOpen)
        m_objOpen->SetActive(state == LOCK_STATE::OPEN);
}

void UILevelItem::OnClickLevel()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // A locked level answers with a shake; the list's own rule still decides what the tap does.
    if (m_levelData && m_levelData->saveData->state == LOCK_STATE::CLOSE)
        UIShake::Play(&GetGameObject());
    if (m_actionClickLevel && m_levelData)
        m_actionClickLevel(m_levelData);
}
