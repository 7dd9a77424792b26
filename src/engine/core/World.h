#pragma once
// The running world: the root objects, the frame loop and the task scheduler.
//
// One frame (Step):
//   1. the clock advances;
//   2. Start for every enabled, active component that has not started;
//   3. Update for every enabled, active component, in creation order;
//   4. frame tasks resume, in start order;
//   5. LateUpdate;
//   6. end-of-frame actions (scene changes), then deferred destruction.
// Only one world exists at a time; World::Current() reaches it.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    void Step(double realDeltaSeconds);
    void RunFrames(int frames, double deltaSeconds);
    void SetFixedDeltaTime(double seconds) { CurrentClock().SetFixedDeltaTime(seconds); }

    TaskScheduler& GetTasks() { return m_tasks; }
    const std::vector<std::shared_ptr<SceneObject>>& GetRoots() const { return m_roots; }
    // An object by its path from the root ("SceneGame/Canvas/m_btnUndo").
    SceneObject* FindObject(std::string_view path) const;
    // The first object of that name anywhere (depth first over the roots).
    SceneObject* FindObjectByName(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& root : m_roots)
            if (!root->IsDestroyed())
                if (T* found = root->GetComponentInChildren<T>(includeInactive))
                    return found;
        return nullptr;
    }

    // Marks every root not kept across scene changes for destruction at the end of the frame.
    void DestroyAllExceptSurvivors();
    // Runs after LateUpdate of this frame (scene loading happens there).
    void RunAtEndOfFrame(std::function<void()> action);

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // While a scope is open, new components wait with OnCreate and OnEnable until the scope ends,
    // so that a template's whole tree and its bindings exist before any of it runs.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& m_world;
    };
    bool IsConstructing() const { return m_constructionDepth > 0; }

private:
    friend class SceneObject;
    friend class Component;

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueDestroy(SceneObject* object);
    void ProcessDestroyQueue();
    void DestroyImmediately(SceneObject* object);
    void CompactComponents();
    template <class Fn>
    void ForEachComponent(Fn fn);

    std::vector<std::shared_ptr<SceneObject>> m_roots;
    std::vector<Component*> m_components;
    std::vector<Component*> m_pendingActivation;
    std::vector<std::weak_ptr<SceneObject>> m_destroyQueue;
    std::vector<std::function<void()>> m_endOfFrame;
    TaskScheduler m_tasks;
    int m_constructionDepth = 0;
    bool m_componentsDirty = false;
};

} // namespace Engine
