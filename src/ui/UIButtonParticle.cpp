/*
 * Moves the burst to a world position and restarts it, replacing the pending hide so that a quick
 * second press gets its full second.
 */
#include "ui/UIButtonParticle.h"

#include "engine/core/SceneObject.h"

void UIButtonParticle::ShowParticle(Engine::Vector3 worldPosition)
{
    Engine::SceneObject& object = GetGameObject();
    StopTask(m_taskHide);
    // Switched off first, because activating an object that is already active restarts nothing.
    object.SetActive(false);
    object.SetActive(true);
    Engine::Transform& transform = object.GetTransform();
    Engine::Vector3 local = worldPosition;
    if (Engine::Transform* parent = transform.GetParent())
        local = parent->InverseTransformPoint(worldPosition);
    local.z = 0.0f;
    transform.SetLocalPosition(local);
    m_taskHide = StartTask(HideLater());
}

Engine::FrameTask UIButtonParticle::HideLater()
{
    co_await Engine::WaitSecondsRealtime(1.0f);
    // Cleared so that the next ShowParticle does not try to stop a task that has ended.
    m_taskHide = {};
    GetGameObject().SetActive(false);
}
