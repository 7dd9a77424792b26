#pragma once
// Behaviour attached to a scene object. Lifecycle, in this order:
//   OnCreate  once, when the component first is on an object active in the hierarchy
//   OnEnable  each time it becomes enabled and active in the hierarchy
//   Start     once, before its first Update
//   Update    each frame, then LateUpdate
//   OnDisable each time it stops being enabled or active (its frame tasks are stopped first)
//   OnDestroy once, when its object is destroyed at the end of the frame (only after OnCreate)
// OnApplicationPause and OnApplicationQuit reach every created component.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/TaskScheduler.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class FieldBinder;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the task at once up to its first wait; refused (and logged) while inactive.
    TaskHandle StartTask(FrameTask task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    // Called by the template loader before OnCreate: bind fields to the template's objects.
    virtual void BindFields(FieldBinder& /*binder*/) {}

    // A handler other code can call by name (animation events, messages).
    void BindMessage(std::string name, std::function<void()> handler);
    bool ReceiveMessage(std::string_view name);

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;

    void Activate();
    void Deactivate();
    void Destroy();

    SceneObject* m_gameObject = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> m_messages;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_destroyed = false;
};

} // namespace Engine
