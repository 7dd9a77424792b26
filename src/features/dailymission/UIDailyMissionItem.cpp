/*
 * Draws one mission in the list and passes taps on its reward button to whoever supplied the data.
 * SetData stores the mission and the click action, and RefreshCellView then redraws everything
 * from the mission's saved record. The cell does not change the record itself: a claim goes out
 * through the action, and the new state is seen at the next refresh. Until data is set,
 * refreshing, translating and clicking change nothing on screen.
 */
#include "features/dailymission/UIDailyMissionItem.h"

#include <string>

#include "data/controller/ControllerSetting.h"
#include "data/runtime/DataRecords.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "services/sound/SoundManager.h"
#include "ui/Labels.h"
#include "ui/SpriteManager.h"

void UIDailyMissionItem::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_imgIcon", m_imgIcon);
    binder.Bind("m_textName", m_textName);
    binder.Bind("m_rectGaugeValue", m_rectGaugeValue);
    binder.Bind("m_btnReward", m_btnReward);
    binder.Bind("m_imgBtnPad", m_imgBtnPad);
    binder.Bind("m_rectGemIcon", m_rectGemIcon);
    binder.Bind("m_textRewardGem", m_textRewardGem);
    binder.Bind("m_objCheck", m_objCheck);
    binder.Bind("m_objAlertReward", m_objAlertReward);
}

void UIDailyMissionItem::OnEnable()
{
    m_listeners.Add(Controller::Setting::m_eventChangeLanguage, [this] { SetTranslate(); });
    m_listeners.AddClicks(this, {{m_btnReward, &UIDailyMissionItem::OnClickReward}});
    // A refresh made while the cell was inactive starts no placement task, so it is made up for
    // here once there is a mission.
    if (m_dailyMissionData)
        StartTask(SetPosition());
}

// Pairs with OnEnable, so a cell that is switched off and on again does not answer one tap twice.
void UIDailyMissionItem::OnDisable() { m_listeners.RemoveAll(); }

void UIDailyMissionItem::SetData(DailyMissionData* mission, std::function<void(DailyMissionData&)> actionClick)
{
    // Replaces both mission and action, since a recycled cell may have shown another entry before.
    m_dailyMissionData = mission;
    m_actionClick = std::move(actionClick);
    RefreshCellView();
}

void UIDailyMissionItem::RefreshCellView()
{
    if (!m_dailyMissionData)
        return;
    const SaveDailyMission& record = *m_dailyMissionData->saveData;
    if (m_imgIcon)
        m_imgIcon->SetSprite(SpriteManager::GetDailyMissionIcon(m_dailyMissionData->index));
    if (m_rectGaugeValue) {
        const float target = static_cast<float>(m_dailyMissionData->target);
        // The width grows in proportion to progress: 2 of 4 gives 316 * 2 / 4 = 158. A target of 0
        // gives an empty gauge instead of a division by zero.
        const float fill = target > 0.0f ? m_maxGaugeValue * static_cast<float>(record.complete) / target : 0.0f;
        // Only the width changes; the height set in the template is kept.
        m_rectGaugeValue->SetSizeDelta({fill, m_rectGaugeValue->GetSizeDelta().y});
    }
    if (m_imgBtnPad)
        m_imgBtnPad->SetSprite(record.state == LOCK_STATE::OPEN ? m_spriteEnableBtnPad : m_spriteDisableBtnPad);
    // Of the three states, only OPEN gets the enabled pad and the alert mark, and only COMPLETE
    // swaps the gem and amount for the check.
    const bool claimed = record.state == LOCK_STATE::COMPLETE;
    if (m_objCheck)
        m_objCheck->SetActive(claimed);
    if (m_rectGemIcon)
        m_rectGemIcon->GetGameObject().SetActive(!claimed);
    if (m_textRewardGem) {
        m_textRewardGem->SetText(std::to_string(m_dailyMissionData->reward));
        m_textRewardGem->GetGameObject().SetActive(!claimed);
    }
    if (m_objAlertReward)
        m_objAlertReward->SetActive(record.state == LOCK_STATE::OPEN);
    SetTranslate();
    // A claimed mission hides the gem, so there is nothing to place.
    if (!claimed && GetGameObject().IsActiveInHierarchy())
        StartTask(SetPosition());
}

void UIDailyMissionItem::SetTranslate()
{
    if (!m_dailyMissionData)
        return;
    const std::string name = TranslateManager::Instance().GetTranslateText(m_dailyMissionData->tranalate);
    // The progress follows the name in its own colour, for example "name 2/5". It is part of the
    // same text, so a change in progress also has to come through here.
    Labels::Set(m_textName, name + " <color=#C843F5>" + std::to_string(m_dailyMissionData->saveData->complete) + "/" +
                                std::to_string(m_dailyMissionData->target) + "</color>");
}

Engine::FrameTask UIDailyMissionItem::SetPosition()
{
    // The amount is set in the frame before, and the icon is then placed beside it.
    co_await Engine::NextFrame();
    Labels::PlaceIconBeside(m_rectGemIcon, m_textRewardGem, 5.0f);
}

void UIDailyMissionItem::OnClickReward()
{
    SoundManager::Instance().PlayEffectSound(SoundManager::SOUND_EFFECT_TYPE::button);
    // The action is called in every state, even for unfinished missions; the receiver decides
    // whether a reward is due.
    if (m_dailyMissionData && m_actionClick)
        m_actionClick(*m_dailyMissionData);
}
