/*
 * Shows the levels as rows on a recycling list and starts a game of the one tapped. Enabling the
 * popup rebuilds the rows and starts a task that, a frame later, loads the list and jumps towards
 * the last open level. The list pulls its count, heights and cells from this object, so the rows
 * must be built before it reloads. A tap in a row comes back through the callback to
 * OnSelectLevel.
 */
#include "game/levellist/UIPopupLevelList.h"

#include "data/controller/ControllerSetting.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/ScrollRect.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "data/controller/ControllerLevel.h"
#include "game/level/ControllerIngame.h"
#include "data/runtime/DataLevel.h"
#include "game/levellist/UILevelScrollItem.h"
#include "game/scene/SceneGame.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/ListCells.h"
#include "ui/UIManager.h"

void UIPopupLevelList::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("scroller", scroller);
}

void UIPopupLevelList::Open() { UIManager::Instance().OpenPopup<UIPopupLevelList>(0.9f, true, true); }

void UIPopupLevelList::OnEnable()
{
    // Cleared first, so that enabling the popup again does not register the listeners twice.
    m_listeners.RemoveAll();
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_listeners.AddClicks(this, {{m_btnClose, &UIPopupLevelList::OnClickClose}});
    SetTranslate();
    // The rows hold pointers, not copies, so the level data must stay in place while the list
    // shows them.
    m_arrayLevelDatas = LevelListRows::BuildRows(Data::Level::levelDatas);
    StartTask(SetScroll());
}

void UIPopupLevelList::OnDisable() { m_listeners.RemoveAll(); }

void UIPopupLevelList::SetTranslate() { Labels::SetKey(m_textTitle, "Normal23"); }

Engine::FrameTask UIPopupLevelList::SetScroll()
{
    if (!scroller)
        co_return;
    scroller->SetDataSource(this);
    co_await Engine::NextFrame();
    scroller->ReloadData();
    const Engine::ScrollRect* scroll = scroller->GetScrollRect();
    const LevelData* lastOpen = Data::Level::GetLastOpenLevelData();
    // With 100 levels, level 37 the last open and ten rows in view, 20 - 1 - 5 - 7 gives row 7,
    // five above row 12, which holds level 37. With no open level the target is level 1.
    m_jumpRow = LevelListRows::GetJumpRow(static_cast<int>(Data::Level::levelDatas.size()), lastOpen ? lastOpen->level : 1,
                                          scroll ? scroll->GetViewportLength() : 0.0f);
    scroller->JumpToIndex(m_jumpRow);
}

int UIPopupLevelList::GetCellCount(Engine::RecyclingList&) { return static_cast<int>(m_arrayLevelDatas.size()); }

float UIPopupLevelList::GetCellSize(Engine::RecyclingList&, int) { return LevelListRows::kRowHeight; }

Engine::SceneObject* UIPopupLevelList::GetCellView(Engine::RecyclingList& list, int dataIndex)
{
    Engine::SceneObject* cell = ListCells::DequeueOrCreate(list, m_levelItem);
    if (!cell)
        return nullptr;
    // Odd indices run left to right, so row 0 runs right to left. The last index is the row of
    // levels 1 to 5, which has no row below it to link to.
    if (auto* row = cell->GetComponent<UILevelScrollItem>(); row && dataIndex >= 0 && dataIndex < GetCellCount(list))
        row->SetData(m_arrayLevelDatas[static_cast<std::size_t>(dataIndex)], [this](LevelData* level) { OnSelectLevel(level); },
                     dataIndex % 2 == 1, dataIndex == GetCellCount(list) - 1);
    return cell;
}

void UIPopupLevelList::OnSelectLevel(LevelData* level)
{
    if (!level || level->saveData->state == LOCK_STATE::CLOSE)
        return;
    UIManager& manager = UIManager::Instance();
    // Checked before anything is changed: a second tap during a scene change must not delete the
    // game data or set the level again.
    if (manager.IsSceneChanging())
        return;
    manager.CloseAllPopup();
    Controller::Ingame::DeleteData(false);
    Controller::Level::SetLevel(level->level);
    manager.SetScene<SceneGame>(true);
}

void UIPopupLevelList::OnClickClose()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    UIManager::Instance().ClosePopup(this);
}

void UIPopupLevelList::AndroidBackKey() { OnClickClose(); }
