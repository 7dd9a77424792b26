/*
 * Converts between world units and screen pixels for an orthographic view and picks the camera
 * that supplies it. View uses a top-left origin with y growing down, and the Camera point methods
 * wrap it, flipping y for their bottom-left origin. Enabled cameras sit in a shared list that Main
 * searches; when it is empty, View::Current uses a default size around the origin.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/EnabledList.h"

namespace Engine {
namespace {
using Cameras = EnabledList<Camera>;
} // namespace

Vector2 View::WorldToScreen(Vector3 world) const
{
    // With half-height 6.4 on a screen 1280 pixels high, one unit is 100 pixels, so a point one
    // unit above the centre lands at y = 540.
    const float ppu = PixelsPerUnit();
    return {screenWidth * 0.5f + (world.x - centre.x) * ppu, screenHeight * 0.5f - (world.y - centre.y) * ppu};
}

Vector3 View::ScreenToWorld(Vector2 screen) const
{
    const float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - screenWidth * 0.5f) / ppu, centre.y - (screen.y - screenHeight * 0.5f) / ppu, 0.0f};
}

float View::DefaultHalfHeight(float screenWidth, float screenHeight)
{
    constexpr float wide = 16.0f / 9.0f;
    const float ratio = screenWidth > 0.0f ? screenHeight / screenWidth : wide;
    // At 720 × 1600 the ratio is 2.222, which gives a half-height of 8 and still 7.2 units of
    // width.
    return ratio <= wide ? 6.4f : ratio / wide * 6.4f;
}

View View::Current()
{
    View view;
    view.screenWidth = static_cast<float>(Screen::Width());
    view.screenHeight = static_cast<float>(Screen::Height());
    if (const Camera* cam = Camera::Main()) {
        const Vector3 p = cam->GetTransform().GetPosition();
        view.centre = {p.x, p.y};
        view.halfHeight = cam->m_orthographicSize;
    } else {
        view.halfHeight = DefaultHalfHeight(view.screenWidth, view.screenHeight);
    }
    return view;
}

Camera* Camera::Main()
{
    // A camera marked main wins wherever it stands in the list; otherwise the one enabled first is
    // used.
    Camera* first = nullptr;
    for (Camera* cam : Cameras::Items()) {
        if (cam->m_main)
            return cam;
        if (!first)
            first = cam;
    }
    return first;
}

View Camera::GetView() const
{
    View view;
    view.screenWidth = static_cast<float>(Screen::Width());
    view.screenHeight = static_cast<float>(Screen::Height());
    const Vector3 p = GetTransform().GetPosition();
    view.centre = {p.x, p.y};
    view.halfHeight = m_orthographicSize;
    return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const View view = GetView();
    const Vector2 s = view.WorldToScreen(world);
    // z is the offset from the camera's own z, which ScreenToWorldPoint adds back.
    return {s.x, view.screenHeight - s.y, world.z - GetTransform().GetPosition().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const View view = GetView();
    Vector3 w = view.ScreenToWorld({screen.x, view.screenHeight - screen.y});
    w.z = GetTransform().GetPosition().z + screen.z;
    return w;
}

void Camera::OnEnable() { Cameras::Add(this); }

void Camera::OnDisable() { Cameras::Remove(this); }

} // namespace Engine
