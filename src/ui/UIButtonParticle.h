#pragma once
// The small burst shown where a button was pressed. Activating the object restarts its burst; it
// hides itself after one second of real time.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class UIButtonParticle : public Engine::Component {
public:
    Engine::TaskHandle m_taskHide;

    void ShowParticle(Engine::Vector3 worldPosition);

private:
    Engine::FrameTask HideLater();
};
