/*
 * Lists the day's missions in a recycling list and pays completed ones through the gem effect,
 * holding scaled game time at zero while enabled. The popup is the list's data source: the
 * scroller asks it for the cell count, height and views, and cells are filled straight from the
 * shared mission records. A claim in a cell comes back through OnClaim, while the mission change
 * event reloads the list.
 */
#include "features/dailymission/UIPopupDailyMission.h"

#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "features/dailymission/ControllerDailyMission.h"
#include "features/dailymission/UIDailyMissionItem.h"
#include "features/daily/DayWatch.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGemEffect.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/ListCells.h"
#include "ui/UIManager.h"

namespace {
// Serves both as the kind under which cells are requested and as the prefix of their object names.
constexpr const char* kCellKind = "UIDailyMissionItem";
}

void UIPopupDailyMission::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("scroller", scroller);
}

void UIPopupDailyMission::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    // Subscribed before the new-day check below, so missions drawn by that check can already reach
    // ReloadList.
    m_changeEvents.Add(Controller::DailyMission::m_eventChangeMission, [this] { ReloadList(); });
    // Stops whatever runs on scaled time; OnDisable must set it to 1 again, or the game would stay
    // frozen after closing.
    Engine::Time::SetTimeScale(0.0f);
    Controller::User::CheckNewDate();
    StartTask(DayWatch::Run());
    UIGem::CreateOnce(m_uiGem, m_transRootUIGem, true);
    SetTranslate();
    StartTask(SetScroll());
}

void UIPopupDailyMission::OnDisable()
{
    m_buttons.RemoveAll();
    PopupBaseAnimation::OnDisable();
    m_changeEvents.RemoveAll();
    Engine::Time::SetTimeScale(1.0f);
}

Engine::FrameTask UIPopupDailyMission::SetScroll()
{
    // The source is attached at once, but the first load waits a frame. A change event in between
    // can therefore already reload the list.
    if (scroller)
        scroller->SetDataSource(this);
    co_await Engine::NextFrame();
    if (scroller) {
        scroller->ReloadData();
        scroller->JumpToIndex(0);
    }
}

void UIPopupDailyMission::ReloadList()
{
    // On the first opening an event can arrive before SetScroll has attached this source. Skipping
    // it loses nothing, since SetScroll loads the current records afterwards.
    if (scroller && scroller->GetDataSource() == this)
        scroller->ReloadData();
}

void UIPopupDailyMission::SetTranslate() { Labels::SetKey(m_textTitle, "Normal30"); }

int UIPopupDailyMission::GetCellCount(Engine::RecyclingList&)
{
    return static_cast<int>(Data::DailyMission::dailyMissionDatas.size());
}

// All cells share one height, so neither the list nor the index matters.
float UIPopupDailyMission::GetCellSize(Engine::RecyclingList&, int) { return kCellHeight; }

Engine::SceneObject* UIPopupDailyMission::GetCellView(Engine::RecyclingList& list, int dataIndex)
{
    Engine::SceneObject* cell = ListCells::DequeueOrCreate(list, kCellKind);
    if (!cell)
        return nullptr;
    // Named after the entry it shows, so a script can tap a given entry.
    cell->SetName(std::string(kCellKind) + std::to_string(dataIndex));
    auto& missions = Data::DailyMission::dailyMissionDatas;
    // The item receives the record's address, not a copy, so the pointer holds only while the
    // vector keeps its elements in place. An index outside the records leaves the cell without new
    // data.
    if (auto* item = cell->GetComponent<UIDailyMissionItem>(); item && dataIndex >= 0 && dataIndex < static_cast<int>(missions.size()))
        item->SetData(&missions[static_cast<std::size_t>(dataIndex)], [this](DailyMissionData& mission) { OnClaim(mission); });
    return cell;
}

void UIPopupDailyMission::OnClaim(DailyMissionData& mission)
{
    // A refused claim ends here, so the effect opens only for a reward that was granted.
    if (!Controller::DailyMission::GetMissionReward(mission))
        return;
    if (auto* effect = UIManager::Instance().OpenPopup<UIPopupGemEffect>(0.0f, true, true))
        effect->SetData(mission.reward, nullptr);
}

void UIPopupDailyMission::AddButtonEvent()
{
    // Cleared first, so a repeated call leaves a single click handler on the button.
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnClose, &UIPopupDailyMission::OnClickClose}});
}

void UIPopupDailyMission::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupDailyMission::AndroidBackKey()
{
    // The back key is ignored until the opening has completed, then acts exactly like the close
    // button, sound included.
    if (IsOpenComplete())
        OnClickClose();
}

void UIPopupDailyMission::OnClickClose()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}
