/*
 * Shows the day's advertisement rewards as a row of slots, and swaps the advertisement button for
 * another once all slots are claimed. Enabling the popup subscribes to change events, runs the
 * new-day check, builds any slots still needed and fills them from the saved claim count. A
 * finished advertisement leads to OnRewarded, which has the controller grant the reward and then
 * opens the gem effect. The slots are redrawn by SetRewards whenever the daily free event is
 * raised.
 */
#include "features/dailyfree/UIPopupDailyFree.h"

#include <string>

#include "data/controller/ControllerLinks.h"
#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "features/dailyfree/ControllerDailyFree.h"
#include "features/dailyfree/UIDailyFreeReward.h"
#include "features/daily/DayWatch.h"
#include "ui/gem/UIGem.h"
#include "features/shop/UIPopupGemEffect.h"
#include "game/hud/RewardAd.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"
#include "util/Transform.h"

namespace {

// Both the number of slots built and the claim count at which the two buttons swap.
constexpr int kSlotCount = 3;

// Appends claimed over table rows: one claim with three rows gives the label followed by " (1/3)".
std::string FormatCount(const std::string& label)
{
    return label + " (" + std::to_string(Save::DailyFree::saveDailyFree.rewardCount) + "/" +
           std::to_string(Data::DailyFree::dailyFreeRewardDatas.size()) + ")";
}

} // namespace

void UIPopupDailyFree::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_transRootUIGem", m_transRootUIGem);
    binder.Bind("m_textTitle", m_textTitle);
    binder.Bind("m_textExplain", m_textExplain);
    binder.Bind("m_btnClose", m_btnClose);
    binder.Bind("m_transRootReward", m_transRootReward);
    binder.Bind("m_btnShowAds", m_btnShowAds);
    binder.Bind("m_rectAdsIcon", m_rectAdsIcon);
    binder.Bind("m_textAds", m_textAds);
    binder.Bind("m_objNoAds", m_objNoAds);
    binder.Bind("m_btnNoreward", m_btnNoreward);
    binder.Bind("m_rectNoRewardAdsIcon", m_rectNoRewardAdsIcon);
    binder.Bind("m_textNorewardAds", m_textNorewardAds);
}

void UIPopupDailyFree::OnEnable()
{
    PopupBaseAnimation::OnEnable();
    // Cleared before adding, so enabling again cannot leave two listeners on one event.
    m_changeEvents.RemoveAll();
    m_changeEvents.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_changeEvents.Add(Controller::DailyFree::m_eventChangeDailyFree, [this] { SetRewards(); });
    // Runs before the slots are filled below, so they show the count as it stands after a change
    // of day.
    Controller::User::CheckNewDate();
    StartTask(DayWatch::Run());
    UIGem::CreateOnce(m_uiGem, m_transRootUIGem, true);
    // Slots are kept when the popup is disabled, so they are built only while the array is empty.
    // If a template fails to build, the loop stops with fewer slots, which SetRewards copes with
    // because it walks the array.
    if (m_arrayReward.empty() && m_transRootReward) {
        for (int i = 0; i < kSlotCount; ++i) {
            Engine::SceneObject* slot = Engine::Templates::Instantiate("UIDailyFreeReward");
            if (!slot)
                break;
            // Offsets of -165, 0 and 165 centre the row of three on its root.
            Util::Transform::SetParent(slot->GetTransform(), &m_transRootReward->GetTransform(), false,
                                       {165.0f * static_cast<float>(i) - 165.0f, 0.0f, 0.0f});
            if (auto* reward = slot->GetComponent<UIDailyFreeReward>())
                m_arrayReward.push_back(reward);
        }
    }
    ChangeAdsState();
    SetRewards();
}

void UIPopupDailyFree::OnDisable()
{
    m_buttons.RemoveAll();
    m_changeEvents.RemoveAll();
    PopupBaseAnimation::OnDisable();
}

// Advertisement readiness can change while the popup is open, so it is polled on every update.
void UIPopupDailyFree::Update() { ChangeAdsState(); }

void UIPopupDailyFree::AddButtonEvent()
{
    m_buttons.RemoveAll();
    m_buttons.AddClicks(this, {{m_btnClose, &UIPopupDailyFree::OnClickClose}, {m_btnShowAds, &UIPopupDailyFree::OnClickShowAds}});
}

void UIPopupDailyFree::RemoveButtonEvent() { m_buttons.RemoveAll(); }

void UIPopupDailyFree::AndroidBackKey()
{
    if (IsOpenComplete())
        OnClickClose();
}

void UIPopupDailyFree::ChangeAdsState()
{
    if (m_objNoAds)
        m_objNoAds->SetActive(!UILinks::IsRewardReady());
}

void UIPopupDailyFree::SetRewards()
{
    // Rewards are claimed in table order, so the count alone marks the slots: with 1 claimed, slot
    // 0 is checked and slots 1 and 2 are waiting.
    const int claimed = Save::DailyFree::saveDailyFree.rewardCount;
    for (std::size_t i = 0; i < m_arrayReward.size(); ++i) {
        // A slot beyond the end of the table gets no row and shows an amount of 0.
        const DailyFreeRewardData* row = i < Data::DailyFree::dailyFreeRewardDatas.size() ? &Data::DailyFree::dailyFreeRewardDatas[i] : nullptr;
        m_arrayReward[i]->SetData(row ? row->rewardCount : 0, static_cast<int>(i) < claimed);
    }
    // The two conditions are exact opposites, so one button shows at a time: counts 0 to 2 show
    // this one, 3 and above the other.
    if (m_btnShowAds)
        m_btnShowAds->GetGameObject().SetActive(claimed < kSlotCount);
    if (m_btnNoreward)
        m_btnNoreward->GetGameObject().SetActive(claimed > kSlotCount - 1);
    // Both button labels contain the claim count, so the texts are rebuilt along with the slots.
    SetTranslate();
}

void UIPopupDailyFree::SetTranslate()
{
    TranslateManager& translate = TranslateManager::Instance();
    Labels::SetKey(m_textTitle, "Normal255");
    Labels::Set(m_textExplain, translate.GetTranslateText("Normal249", std::to_string(Data::DailyFree::GetTotalDailyFreeReward())));
    const std::string label = FormatCount(translate.GetTranslateText("Normal73"));
    Labels::Set(m_textAds, label);
    Labels::Set(m_textNorewardAds, label);
    // The icons sit beside texts whose width may just have changed, so they are placed again after
    // each text change.
    if (GetGameObject().IsActiveInHierarchy())
        StartTask(SetPosition());
}

Engine::FrameTask UIPopupDailyFree::SetPosition()
{
    // Waits a frame after the texts are set before placing the icons against them.
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_rectAdsIcon, m_textAds, 10.0f);
    Labels::PlaceIconBeside(m_rectNoRewardAdsIcon, m_textNorewardAds, 10.0f);
}

void UIPopupDailyFree::OnClickShowAds()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // Checked again on the click, so no advertisement is requested once the day's rewards are used
    // up.
    if (!Controller::DailyFree::IsRewardLeft())
        return;
    // Nothing is granted here; the mission count and the gems wait for the callback.
    RewardAd::Show(m_alive, [this] { OnRewarded(); });
}

void UIPopupDailyFree::OnRewarded()
{
    Controller::Links::AddMissionCount(DAILY_MISSION_TYPE::SHOW_REWARD_ADS, 1);
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // Must come before the effect is filled, since this call sets the currentReward it reads.
    Controller::DailyFree::GetReward();
    if (auto* effect = UIManager::Instance().OpenPopup<UIPopupGemEffect>(0.0f, true, true))
        effect->SetData(Data::DailyFree::currentReward, nullptr);
}

void UIPopupDailyFree::OnClickClose()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    Close();
}
