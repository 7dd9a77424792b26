#pragma once
// Sets the pointer's drag threshold in physical units: dragThresholdCM × dpi / 2.54 whole pixels.
// The engine has one pointer system, so the threshold is the pointer's global one.
#include "engine/core/Component.h"

class EventSystemDragModifier : public Engine::Component {
public:
    float dragThresholdCM = 0.5f;
    static constexpr float inchToCm = 2.54f;

    static int GetThresholdPixels(float thresholdCM, float dpi);

protected:
    void OnCreate() override;
};
