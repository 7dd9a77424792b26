/*
 * Implements the scene tree: linking nodes, looking them up, and passing activation and teardown
 * down to components. The sibling list, either the parent's m_children or the world's m_roots,
 * holds the owning pointer, while m_parent is a plain back pointer, so both must change together.
 * SetActive and SetParent compare the effective active state before and after, and notify
 * components when it flips. Destruction has two phases: MarkDestroyed flags a subtree and stops
 * its tasks, and DestroyNow later runs the component callbacks.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name) : m_world(world), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject()
{
    // Children go first so that every component still finds its object while it is torn down.
    m_children.clear();
    // Left to the implicit order, members are destroyed in reverse declaration order, and the
    // components would go before the children.
    m_components.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent)
{
    // A child joins its parent's world, which need not be the current one.
    World& world = parent ? parent->m_world : World::Current();
    auto object = std::make_shared<SceneObject>(world, std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        world.m_roots.push_back(std::move(object));
    }
    return raw;
}

void SceneObject::Destroy(SceneObject* object)
{
    // A second request for an object already marked is ignored, as is null.
    if (object && !object->m_destroyPending)
        object->m_world.QueueDestroy(object);
}

std::string SceneObject::GetPath() const
{
    std::string path = m_name;
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        path = p->m_name + "/" + path;
    return path;
}

bool SceneObject::IsActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf)
            return false;
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    // The state is sampled on both sides of the change because the own flag may not matter: under
    // an inactive ancestor both samples are false, so the flag is stored and no callback runs.
    const bool was = IsActiveInHierarchy();
    m_activeSelf = active;
    const bool now = IsActiveInHierarchy();
    if (was != now)
        PropagateActive(now);
}

void SceneObject::PropagateActive(bool active)
{
    // A callback may change the state again; stop as soon as this object no longer matches.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (IsActiveInHierarchy() != active)
            return;
        Component* c = m_components[i].get();
        if (active)
            c->Activate();
        else
            c->Deactivate();
    }
    // The copy holds shared pointers, so a callback that reorders, removes or reparents children
    // neither breaks the loop nor frees a child still to be visited.
    const auto children = m_children;
    for (const auto& child : children) {
        if (IsActiveInHierarchy() != active)
            return;
        // A child moved elsewhere by a callback is no longer this object's concern, and one that
        // is inactive itself sees no change in its subtree.
        if (child->m_parent == this && child->m_activeSelf)
            child->PropagateActive(active);
    }
}

std::vector<std::shared_ptr<SceneObject>>& SceneObject::Siblings() const
{
    return m_parent ? m_parent->m_children : m_world.m_roots;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == m_parent)
        return;
    // Walking up from the new parent finds this object if it is the parent itself or one of its
    // ancestors. Linking then would form a cycle, and the upward loops would never end.
    for (SceneObject* p = parent; p; p = p->m_parent) {
        if (p == this) {
            Log::Error("SetParent: \"" + GetPath() + "\" cannot become a child of its own descendant");
            return;
        }
    }
    // The world pose is read before relinking, because these getters follow the current parent.
    const Vector3 worldPosition = m_transform.GetPosition();
    const Vector3 worldEuler = m_transform.GetEulerAngles();
    const Vector3 worldScale = m_transform.GetLossyScale();
    const bool was = IsActiveInHierarchy();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // This extra reference keeps the object alive while it is in neither list. The object must be
    // in the list Siblings returns, since the search result is used unchecked.
    std::shared_ptr<SceneObject> self = *it;
    from.erase(it);
    m_parent = parent;
    // With m_parent changed, Siblings now returns the new list, and the object becomes its last
    // entry.
    Siblings().push_back(std::move(self));

    if (keepWorldPose) {
        m_transform.SetPosition(worldPosition);
        m_transform.SetEulerAngles(worldEuler);
        // The local scale is the world scale divided by the new parent's: 6 under a parent of 3
        // becomes 2. An axis where the parent scale is 0 gets 0 instead of a division by zero.
        const Vector3 parentScale = parent ? parent->GetTransform().GetLossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        m_transform.SetLocalScale(
            {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
    }
    const bool now = IsActiveInHierarchy();
    if (was != now)
        PropagateActive(now);
}

SceneObject* SceneObject::GetChild(std::size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

int SceneObject::GetSiblingIndex() const
{
    const auto& list = Siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index)
{
    auto& list = Siblings();
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    std::shared_ptr<SceneObject> self = list[static_cast<std::size_t>(current)];
    list.erase(list.begin() + current);
    const int size = static_cast<int>(list.size());
    // The index counts positions after removal. Moving A to 1 in [A, B, C] leaves [B, C] and then
    // gives [B, A, C]. A negative or too large index means the end, which SetAsLastSibling relies
    // on with -1.
    const int at = (index < 0 || index > size) ? size : index;
    list.insert(list.begin() + at, std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : node->m_children) {
            // The first live child with the name is final: if two siblings are called "A", "A/B"
            // is searched in the first one and the second is not tried.
            if (child->m_name == part && !child->m_destroyPending) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves the start node and gives null, not this object.
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const
{
    for (const auto& child : m_children) {
        // Skipping a pending child also hides its whole subtree from the search.
        if (child->m_destroyPending)
            continue;
        if (child->m_name == name)
            return child.get();
        if (SceneObject* found = child->FindDeep(name))
            return found;
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // The owner is set before registration and activation, so the component already knows its
    // object in both.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world.RegisterComponent(raw);
    // While the world is constructing, activation is queued; otherwise it happens before
    // AddComponent returns.
    if (m_world.IsConstructing())
        m_world.m_pendingActivation.push_back(raw);
    else
        raw->Activate();
}

bool SceneObject::SendMessage(std::string_view name)
{
    bool handled = false;
    for (std::size_t i = 0; i < m_components.size(); ++i)
        handled = m_components[i]->ReceiveMessage(name) || handled;
    return handled;
}

void SceneObject::MarkDestroyed()
{
    // The object is gone for the game from now on: its tasks stop at once, its callbacks
    // (OnDisable, OnDestroy) run when it is torn down at the end of the frame.
    m_destroyPending = true;
    for (const auto& component : m_components)
        component->StopAllTasks();
    for (const auto& child : m_children)
        child->MarkDestroyed();
}

void SceneObject::DestroyNow()
{
    // The order is own Deactivate, then the children's complete teardown, then own Destroy, so a
    // parent's components outlast those of its children. In an inactive hierarchy the Deactivate
    // step is skipped.
    if (IsActiveInHierarchy())
        for (std::size_t i = 0; i < m_components.size(); ++i)
            m_components[i]->Deactivate();
    const auto children = m_children;
    for (const auto& child : children)
        child->DestroyNow();
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->Destroy();
}

} // namespace Engine
