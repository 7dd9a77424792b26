#pragma once
// The level-bonus gauge of the result popup: how many of the current ten levels are cleared
// (the highest cleared level's place in its ten), filled by one step on a first clear; its button
// opens the pass, and a full gauge presses it by itself.
#include "engine/core/FrameTask.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class UIResultLevelBonus : public Engine::Component {
public:
    float m_rectMaxSize = 376.0f;
    Engine::Button* m_btnLevelClearBonus = nullptr;
    Engine::Text* m_textLevelBonusCount = nullptr;
    Engine::Image* m_imgLevelBonusGauge = nullptr;
    Engine::Image* m_imgGift = nullptr;

    static constexpr float kFillSeconds = 0.3f;
    static constexpr float kFullGaugeWaitSeconds = 0.5f;

    // The gauge at `count` of ten and its label "Level count/10".
    void ChangeLevelGauge(int count);
    // The gauge as it stands: the highest cleared level's count.
    void ChangeBonus();
    // The gauge before the sequence: one short of the count on a first clear.
    void SetStartValue(bool isFirstClear);
    // One step of fill; a full gauge then opens the pass after a short wait.
    Engine::FrameTask ShowLevelClearEffect();
    void OnClickLevelClearBonus();
    // The count of the highest cleared level (1..10).
    static int GetCount();
    float GetGaugeWidth() const;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetGaugeWidth(float width);
    Listeners m_buttons;
};
