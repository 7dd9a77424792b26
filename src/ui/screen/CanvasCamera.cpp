/*
 * Looks once, on creation, for a canvas on its own object and only logs a warning when there is
 * none.
 */
#include "ui/screen/CanvasCamera.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Canvas.h"

void CanvasCamera::OnCreate()
{
    if (!GetGameObject().GetComponent<Engine::Canvas>())
        Engine::Log::Warning("CanvasCamera on " + GetGameObject().GetName() + " has no canvas");
}
