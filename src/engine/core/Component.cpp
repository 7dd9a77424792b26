/*
 * Drives a component's lifecycle callbacks from its flags and ties its tasks to them. Activate and
 * Deactivate are counterparts: m_enableCalled remembers that OnEnable has run without a matching
 * OnDisable, so a repeated call does not repeat the callback. Destroy goes through Deactivate
 * first, then marks the component dead, which blocks later activation and messages.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component()
{
    // There may be no current world at this point, so it is looked up and tested instead of
    // reached through m_gameObject.
    if (World* world = World::TryCurrent())
        world->GetTasks().StopAllOf(this);
}

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && m_created && !m_destroyed && !m_gameObject->IsDestroyed() && m_gameObject->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        Activate();
    else
        Deactivate();
}

void Component::Activate()
{
    if (m_destroyed || !m_gameObject->IsActiveInHierarchy() || m_gameObject->GetWorld().IsConstructing())
        return;
    if (!m_created) {
        // Set before the callback, so that a nested Activate from OnCreate cannot run it twice.
        m_created = true;
        OnCreate();
        // OnCreate may itself have destroyed the component or deactivated its object.
        if (m_destroyed || !m_gameObject->IsActiveInHierarchy())
            return;
    }
    if (m_enabled && !m_enableCalled) {
        m_enableCalled = true;
        OnEnable();
    }
}

void Component::Deactivate()
{
    if (!m_enableCalled)
        return;
    m_enableCalled = false;
    StopAllTasks();
    OnDisable();
}

void Component::Destroy()
{
    if (m_destroyed)
        return;
    Deactivate();
    m_destroyed = true;
    // OnDisable could still start tasks, because m_destroyed was not yet set while it ran.
    StopAllTasks();
    if (m_created)
        OnDestroy();
    m_messages.clear();
    m_gameObject->GetWorld().UnregisterComponent(this);
}

TaskHandle Component::StartTask(FrameTask task)
{
    if (!IsActiveAndEnabled()) {
        Log::Warning("Frame task not started: component on \"" + m_gameObject->GetPath() + "\" is inactive");
        return {};
    }
    return m_gameObject->GetWorld().GetTasks().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle& handle)
{
    if (handle.IsValid())
        m_gameObject->GetWorld().GetTasks().Stop(handle);
    handle = {};
}

void Component::StopAllTasks() { m_gameObject->GetWorld().GetTasks().StopAllOf(this); }

bool Component::IsTaskRunning(TaskHandle handle) const { return m_gameObject->GetWorld().GetTasks().IsRunning(handle); }

void Component::BindMessage(std::string name, std::function<void()> handler)
{
    for (auto& [key, existing] : m_messages) {
        if (key == name) {
            existing = std::move(handler);
            return;
        }
    }
    m_messages.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name)
{
    if (m_destroyed)
        return false;
    for (auto& [key, handler] : m_messages) {
        if (key == name) {
            // The handler may rebind its own name or add others, which would replace or move the
            // stored function while it runs.
            auto copy = handler;
            copy();
            return true;
        }
    }
    return false;
}

} // namespace Engine
