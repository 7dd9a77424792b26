/*
 * Declares a reusable list cell that refers to a mission held elsewhere and leaves claiming to a
 * callback. SetData has to be called whenever the cell is given another entry.
 */
#pragma once
// One of today's missions in the mission list: icon, text with its progress, a gauge, and the
// reward button (gems while unclaimed, a check once claimed).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine
struct DailyMissionData;

class UIDailyMissionItem : public Engine::Component {
public:
    // Gauge width at full progress; smaller widths are a share of it.
    static constexpr float m_maxGaugeValue = 316.0f;

    Engine::Image* m_imgIcon = nullptr;
    Engine::Text* m_textName = nullptr;
    Engine::RectTransform* m_rectGaugeValue = nullptr;
    Engine::Button* m_btnReward = nullptr;
    Engine::Image* m_imgBtnPad = nullptr;
    Engine::RectTransform* m_rectGemIcon = nullptr;
    Engine::Text* m_textRewardGem = nullptr;
    Engine::SceneObject* m_objCheck = nullptr;
    Engine::SceneObject* m_objAlertReward = nullptr;
    std::string m_spriteEnableBtnPad = "ui/pad_yellow";
    std::string m_spriteDisableBtnPad = "ui/pad_grey";
    // Not owned: the mission must outlive its use here, or be replaced through SetData. Null means
    // no data yet.
    DailyMissionData* m_dailyMissionData = nullptr;
    // Called with the shown mission on a tap; may be empty, in which case the tap only plays its
    // sound.
    std::function<void(DailyMissionData&)> m_actionClick;

    void SetData(DailyMissionData* mission, std::function<void(DailyMissionData&)> actionClick);
    // Redraws from the current record without changing the mission or the action.
    void RefreshCellView();
    void OnClickReward();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTranslate();
    Engine::FrameTask SetPosition();

    // Holds the language and click listeners, present only while the cell is enabled.
    Listeners m_listeners;
};
