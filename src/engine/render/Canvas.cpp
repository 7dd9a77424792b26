/*
 * Sizes and places UI roots so that they cover the camera's view. ScaleFor chooses one scale from
 * the screen's shape, ReferenceSizeFor turns it into a size in reference units, and ApplyView
 * turns that into a world position and scale. Root canvases do this on enable and again in each
 * LateUpdate, so they follow a moving camera or a resized screen.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"

namespace Engine {
namespace {
using Canvases = EnabledList<Canvas>;
} // namespace

float Canvas::ScaleFor(float screenWidth, float screenHeight)
{
    // A scale of 1 keeps the division in ReferenceSizeFor valid for an empty screen.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f)
        return 1.0f;
    if (screenHeight / screenWidth > 16.0f / 9.0f)
        return screenWidth / kReferenceWidth;
    return screenHeight / kReferenceHeight;
}

Vector2 Canvas::ReferenceSizeFor(float screenWidth, float screenHeight)
{
    // A 1080 × 2400 screen is taller than 16:9, so the scale is 1080 / 720 = 1.5 and the reference
    // size 720 × 1600.
    const float scale = ScaleFor(screenWidth, screenHeight);
    return {screenWidth / scale, screenHeight / scale};
}

float Canvas::GetScaleFactor() const
{
    return ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Vector2 Canvas::GetReferenceSize() const
{
    return ReferenceSizeFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

bool Canvas::IsRootCanvas() const
{
    for (SceneObject* p = GetGameObject().GetParent(); p; p = p->GetParent())
        if (p->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::ApplyView(const View& view)
{
    const Vector2 ref = ReferenceSizeFor(view.screenWidth, view.screenHeight);
    // A half-height of 8 over 1600 reference units gives 0.01 world units for each.
    const float unitsPerRef = ref.y > 0.0f ? 2.0f * view.halfHeight / ref.y : 0.01f;
    Transform& t = GetTransform();
    const Vector3 p = t.GetPosition();
    // x and y follow the view, while the canvas keeps its own z.
    t.SetPosition({view.centre.x, view.centre.y, p.z});
    t.SetLocalScale({unitsPerRef, unitsPerRef, 1.0f});
    t.SetLocalEulerAngles({});
}

const std::vector<Canvas*>& Canvas::Enabled() { return Canvases::Items(); }

Canvas* Canvas::Of(const SceneObject& object)
{
    // Overwritten on the way up, so the topmost canvas is the one returned.
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->GetParent())
        if (auto* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

void Canvas::OnEnable()
{
    Canvases::Add(this);
    // UI world positions are right from the start, before anything is drawn.
    if (IsRootCanvas())
        ApplyView(View::Current());
}

void Canvas::LateUpdate()
{
    if (IsRootCanvas())
        ApplyView(View::Current());
}

void Canvas::OnDisable() { Canvases::Remove(this); }

} // namespace Engine
