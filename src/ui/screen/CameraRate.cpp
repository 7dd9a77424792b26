/*
 * Refits the camera's orthographic size whenever the screen's height-to-width ratio changes.
 */
#include "ui/screen/CameraRate.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kReferenceRatio = 16.0f / 9.0f;
constexpr float kReferenceSize = 6.4f;
} // namespace

float CameraRate::GetCameraSize(float ratio)
{
    // Taller screens get a larger size so the visible width stays 7.2: 1080x2400 gives 2.222 /
    // 1.778 * 6.4 = 8.0.
    return ratio <= kReferenceRatio ? kReferenceSize : ratio / kReferenceRatio * kReferenceSize;
}

void CameraRate::OnCreate() { m_cam = GetGameObject().GetComponent<Engine::Camera>(); }

void CameraRate::Update()
{
    const int width = Engine::Screen::Width();
    // A zero width would break the division below.
    if (width <= 0)
        return;
    const float ratio = static_cast<float>(Engine::Screen::Height()) / static_cast<float>(width);
    if (ratio == m_screenRate)
        return;
    m_screenRate = ratio;
    if (m_cam)
        m_cam->SetOrthographicSize(GetCameraSize(ratio));
}
