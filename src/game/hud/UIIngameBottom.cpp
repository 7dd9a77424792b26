/*
 * Routes both buttons through one path that either spends an owned item or offers an advertisement
 * to refill it. The counts are read from the item records each time, and the labels, badges and
 * icons are redrawn from them when the bar is enabled and whenever the item count event is raised.
 * Listeners live only between enable and disable.
 */
#include "game/hud/UIIngameBottom.h"

#include <string>

#include "data/config/ConstData.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "game/hud/AidLock.h"
#include "game/hud/RewardAd.h"
#include "data/controller/ControllerItem.h"
#include "data/runtime/DataItem.h"
#include "data/runtime/DataLevel.h"
#include "game/scene/GameManager.h"
#include "services/sound/SoundManager.h"
#include "ui/UILinks.h"

void UIIngameBottom::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnUndo", m_btnUndo);
    binder.Bind("m_textUndoCount", m_textUndoCount);
    binder.Bind("m_objUndoCount", m_objUndoCount);
    binder.Bind("m_objUndoAdsIcon", m_objUndoAdsIcon);
    binder.Bind("m_btnHint", m_btnHint);
    binder.Bind("m_textHintCount", m_textHintCount);
    binder.Bind("m_objHintCount", m_objHintCount);
    binder.Bind("m_objHintAdsIcon", m_objHintAdsIcon);
}

// Old listeners go first, so a repeated enable cannot make one press act twice. The closing
// SetItemCount shows the present counts, since the event reports only later changes.
void UIIngameBottom::OnEnable()
{
    m_listeners.RemoveAll();
    m_listeners.Add(Controller::Item::m_eventChangeItemCount, [this] { SetItemCount(); });
    m_listeners.AddClicks(this, {{m_btnUndo, &UIIngameBottom::OnClickUndo}, {m_btnHint, &UIIngameBottom::OnClickHint}});
    SetItemCount();
}

void UIIngameBottom::OnDisable() { m_listeners.RemoveAll(); }

namespace {

// A missing item or save record counts as 0.
int GetCount(ITEM_TYPE type)
{
    const ItemData* item = Data::Item::GetItemData(type);
    return item && item->saveData ? item->saveData->count : 0;
}

// Badge and advertisement icon exclude each other: a count of 2 shows the badge with "+2", a count
// of 0 shows the icon.
void ShowCount(int count, Engine::Text* label, Engine::SceneObject* badge, Engine::SceneObject* adsIcon)
{
    if (label)
        label->SetText("+" + std::to_string(count));
    if (badge)
        badge->SetActive(count > 0);
    if (adsIcon)
        adsIcon->SetActive(count <= 0);
}

} // namespace

void UIIngameBottom::SetItemCount()
{
    ShowCount(GetCount(ITEM_TYPE::HINT), m_textHintCount, m_objHintCount, m_objHintAdsIcon);
    ShowCount(GetCount(ITEM_TYPE::UNDO), m_textUndoCount, m_objUndoCount, m_objUndoAdsIcon);
}

void UIIngameBottom::OnClickUndo() { UseOrRefill(ITEM_TYPE::UNDO, &GameManager::UndoBall); }

void UIIngameBottom::OnClickHint() { UseOrRefill(ITEM_TYPE::HINT, &GameManager::ShowHint); }

void UIIngameBottom::UseOrRefill(ITEM_TYPE type, bool (GameManager::*use)())
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    if (AidLock::IsGameOver())
        return;
    // Without its record (an item table missing the row) an advertisement could refill nothing.
    if (!Data::Item::GetItemData(type)) {
        Engine::Log::Error("No item data for item type " + std::to_string(static_cast<int>(type)));
        return;
    }
    if (GetCount(type) <= 0) {
        // The items are the player's once the advertisement is watched, even if the scene has
        // changed by the time the reward arrives.
        RewardAd::Show([type] {
            // Only the type is captured, so the reward does not touch this bar, which may be gone
            // by then.
            const bool isUndo = type == ITEM_TYPE::UNDO;
            UILinks::RewardAdsAnalytics(isUndo ? "undo" : "hint", Data::Level::currentLevel);
            Controller::Item::AddItem(type, isUndo ? ConstData::rewardAdsUndoCount : ConstData::rewardAdsHintCount);
        });
        return;
    }
    m_gameManager = GameManager::Find();
    // The item is spent only when the action returns true, so a refused undo or hint costs
    // nothing.
    if (m_gameManager && (m_gameManager->*use)())
        Controller::Item::UseItem(type, 1);
}
