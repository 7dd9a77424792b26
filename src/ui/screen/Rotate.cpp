/*
 * Keeps its own copy of the angles, read at creation, so a rotation set elsewhere later is
 * overwritten by the next update.
 */
#include "ui/screen/Rotate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void Rotate::OnCreate() { angle = GetTransform().GetLocalEulerAngles(); }

void Rotate::Update()
{
    angle.y += kDegreesPerSecond * Engine::Time::DeltaTime();
    GetTransform().SetLocalEulerAngles(angle);
}
