#pragma once
// A decorative spinner: 100 degrees per second of game time about the vertical axis (it stands
// still while the time scale is 0).
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class Rotate : public Engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    Engine::Vector3 angle;

protected:
    void OnCreate() override;
    void Update() override;
};
