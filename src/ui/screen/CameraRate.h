#pragma once
// On the board camera: keeps the full 7.2-unit board width visible on screens taller than 16:9
// by widening the orthographic view (half-height 6.4 up to 16:9, ratio / (16/9) × 6.4 beyond).
#include "engine/core/Component.h"

namespace Engine {
class Camera;
}

class CameraRate : public Engine::Component {
public:
    Engine::Camera* m_cam = nullptr;
    float m_screenRate = 0.0f;

    static float GetCameraSize(float ratio);

protected:
    void OnCreate() override;
    void Update() override;
};
