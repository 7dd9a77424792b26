/*
 * Runs the frame loop over a flat list of component pointers and owns the lifetime of the root
 * objects. Unregistering a component only blanks its slot, so index walks survive changes made by
 * callbacks; the blanks are removed as the last step of a frame. Queued destruction marks an
 * object at once but keeps just a weak reference until the frame ends. Components on the pending
 * list are activated when the outermost construction scope closes.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {
World* g_current = nullptr;
}

World::World()
{
    if (g_current)
        Log::Error("A second world was created; the newest one is current");
    g_current = this;
    CurrentClock().Reset();
}

World::~World()
{
    m_tasks.StopAll();
    m_destroyQueue.clear();
    // Every root is marked before the first one is torn down, so teardown callbacks already find
    // the other roots marked.
    for (const auto& root : m_roots)
        root->MarkDestroyed();
    // Teardown callbacks may change m_roots, so the loop walks a copy, which also keeps the
    // objects alive meanwhile.
    const auto roots = m_roots;
    for (const auto& root : roots)
        root->DestroyNow();
    m_roots.clear();
    // Catches tasks that were started while the objects were being destroyed.
    m_tasks.StopAll();
    // A newer world may have become current since; its pointer must stay.
    if (g_current == this)
        g_current = nullptr;
}

World& World::Current()
{
    if (!g_current) {
        // Code that runs before the program made its world still gets a working one.
        static World fallback;
        // The constructor of the static sets g_current, so later calls take the plain return below
        // while it stays current.
        return fallback;
    }
    return *g_current;
}

// Never creates a world, unlike Current(), so callers must handle null.
World* World::TryCurrent() { return g_current; }

template <class Fn>
void World::ForEachComponent(Fn fn)
{
    // The count is fixed up front: with 3 components registered, a fourth created by fn waits for
    // the next walk. Indexing stays valid when that push_back reallocates the vector. The list
    // must not be compacted during a walk, or an index could run past its end.
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        if (c && c->IsActiveAndEnabled())
            fn(*c);
    }
}

void World::Step(double realDeltaSeconds)
{
    CurrentClock().Advance(realDeltaSeconds);
    ForEachComponent([](Component& c) {
        if (!c.m_started) {
            // Set before the call, so a nested walk started from Start cannot start the component
            // twice.
            c.m_started = true;
            c.Start();
        }
    });
    ForEachComponent([](Component& c) {
        // A component that was created or enabled after the Start walk is skipped here and in
        // LateUpdate; it gets Start in a later frame first.
        if (c.m_started)
            c.Update();
    });
    m_tasks.Tick();
    ForEachComponent([](Component& c) {
        if (c.m_started)
            c.LateUpdate();
    });
    // Taken out before running, so an action queued by another action lands in the emptied list
    // and runs next frame.
    auto actions = std::move(m_endOfFrame);
    m_endOfFrame.clear();
    for (auto& action : actions)
        action();
    // Runs after the actions so that objects they queue for destruction go in the same frame.
    // Compacting comes last because destruction can blank more slots.
    ProcessDestroyQueue();
    CompactComponents();
}

void World::RunFrames(int frames, double deltaSeconds)
{
    for (int i = 0; i < frames; ++i)
        Step(deltaSeconds);
}

SceneObject* World::FindObject(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->GetName() != rootName || root->IsDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // For "A/B/C" the root name is "A" and the root searches for "B/C". If that fails, the
        // loop goes on, since another root may have the same name.
        if (SceneObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* World::FindObjectByName(std::string_view name) const
{
    for (const auto& root : m_roots) {
        if (root->IsDestroyed())
            continue;
        if (root->GetName() == name)
            return root.get();
        if (SceneObject* found = root->FindDeep(name))
            return found;
    }
    return nullptr;
}

void World::DestroyAllExceptSurvivors()
{
    // Walks m_roots itself, so it relies on Destroy leaving the list unchanged until later.
    for (const auto& root : m_roots)
        if (!root->IsSurvivingSceneChange())
            SceneObject::Destroy(root.get());
}

void World::RunAtEndOfFrame(std::function<void()> action) { m_endOfFrame.push_back(std::move(action)); }

void World::SendApplicationPause(bool paused)
{
    // There is no m_started test, so components still waiting for Start hear this too, while
    // inactive or disabled ones do not.
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit()
{
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

World::ConstructionScope::ConstructionScope(World& world) : m_world(world) { ++m_world.m_constructionDepth; }

World::ConstructionScope::~ConstructionScope()
{
    // Scopes nest: only the one that brings the depth back to 0 activates anything.
    if (--m_world.m_constructionDepth > 0)
        return;
    // Activate may open new scopes that fill the pending list again, so this batch is moved out
    // first. Activating one component may also unregister a later one in the batch, hence the
    // lookup in m_components before each call.
    auto pending = std::move(m_world.m_pendingActivation);
    m_world.m_pendingActivation.clear();
    // Registered components stay valid until the end of the frame, so the list can be walked safely.
    for (Component* c : pending)
        if (std::find(m_world.m_components.begin(), m_world.m_components.end(), c) != m_world.m_components.end())
            c->Activate();
}

void World::RegisterComponent(Component* component) { m_components.push_back(component); }

// Blanks the slot instead of erasing it, because a walk may be in progress and erasing would shift
// later components past its index. Dropping it from the pending list keeps a dead pointer from
// being activated.
void World::UnregisterComponent(Component* component)
{
    for (auto& c : m_components) {
        if (c == component) {
            c = nullptr;
            m_componentsDirty = true;
        }
    }
    std::erase(m_pendingActivation, component);
}

void World::CompactComponents()
{
    if (!m_componentsDirty)
        return;
    std::erase(m_components, nullptr);
    m_componentsDirty = false;
}

void World::QueueDestroy(SceneObject* object)
{
    object->MarkDestroyed();
    // Held weakly: if the object is freed earlier, for example along with its parent, lock() fails
    // and the entry is skipped.
    m_destroyQueue.push_back(object->weak_from_this());
}

void World::DestroyImmediately(SceneObject* object)
{
    object->DestroyNow();
    auto& siblings = object->Siblings();
    // Searched only after DestroyNow, whose callbacks may have changed the sibling list.
    auto it = std::find_if(siblings.begin(), siblings.end(), [object](const auto& p) { return p.get() == object; });
    if (it != siblings.end()) {
        std::shared_ptr<SceneObject> keep = *it; // freed after it left the list
        siblings.erase(it);
    }
}

void World::ProcessDestroyQueue()
{
    // OnDestroy may destroy further objects: loop until nothing is left.
    while (!m_destroyQueue.empty()) {
        // Destroying an object can append to m_destroyQueue, so the batch is moved out before it
        // is walked.
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& weak : queue)
            if (auto object = weak.lock())
                DestroyImmediately(object.get());
    }
}

} // namespace Engine
