#pragma once
// A node of the scene tree: name, active flag, parent, ordered children (the order is the draw
// order in the interface), components and a transform. Objects are owned by their parent (roots
// by the world); destroying is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    // Creates an object under `parent` (a root of the current world when null).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    static void Destroy(SceneObject* object);

    explicit SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Names from the root joined by "/".
    std::string GetPath() const;

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyed() const { return m_destroyPending; }
    std::weak_ptr<SceneObject> GetWeak() { return weak_from_this(); }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    SceneObject* GetParent() const { return m_parent; }
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<std::shared_ptr<SceneObject>>& GetChildren() const { return m_children; }
    std::size_t GetChildCount() const { return m_children.size(); }
    SceneObject* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // A direct or nested child by path ("Panel/m_btnClose"); null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first object of that name anywhere below (depth first).
    SceneObject* FindDeep(std::string_view name) const;

    // Kept when the scene changes (for root objects).
    void SetSurviveSceneChange(bool survive) { m_survive = survive; }
    bool IsSurvivingSceneChange() const { return m_survive; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->m_destroyed)
                return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (includeInactive || IsActiveInHierarchy())
            if (T* found = GetComponent<T>())
                return found;
        for (const auto& child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
            return;
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->m_destroyed)
                out.push_back(typed);
        for (const auto& child : m_children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }

    // Calls the handler of that name on every component of this object.
    bool SendMessage(std::string_view name);

    World& GetWorld() const { return m_world; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    void MarkDestroyed();
    void DestroyNow();
    std::vector<std::shared_ptr<SceneObject>>& Siblings() const;

    World& m_world;
    std::string m_name;
    Transform m_transform;
    SceneObject* m_parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_survive = false;
    bool m_destroyPending = false;
};

} // namespace Engine
