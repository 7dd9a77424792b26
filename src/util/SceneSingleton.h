#pragma once
// The managers that are scene components (UIManager, SoundManager, Main) are reached through a
// static Instance: the existing one among the loaded scene objects, or a new one made by `create`.
// The last one found is remembered through a weak reference to its object, so a destroyed
// manager (or a world that ended) is never handed out again.
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"

namespace Game {

template <class T>
struct SceneSingletonCache {
    inline static std::weak_ptr<Engine::SceneObject> object;
    inline static T* component = nullptr;
};

// The manager handed out last, if it still exists; never searches or creates (safe while a scene
// or the world is being torn down).
template <class T>
T* FindLiveSingleton()
{
    using Cache = SceneSingletonCache<T>;
    if (auto held = Cache::object.lock(); held && !held->IsDestroyed() && held->template GetComponent<T>() == Cache::component)
        return Cache::component;
    return nullptr;
}

template <class T, class Create>
T& FindOrCreateSingleton(Create&& create)
{
    using Cache = SceneSingletonCache<T>;
    if (T* live = FindLiveSingleton<T>())
        return *live;
    T* found = Engine::World::Current().FindObjectOfType<T>(true);
    if (!found)
        found = create();
    Cache::object = found->GetGameObject().GetWeak();
    Cache::component = found;
    return *found;
}

// A manager built from its layout `name` (an object carrying T). A missing layout, or one without
// the component, is logged with `consequence` and the manager runs on a bare object of that name.
template <class T>
T* InstantiateSingleton(const char* name, const char* consequence)
{
    Engine::SceneObject* object = Engine::Templates::Instantiate(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        Engine::Log::Error(std::string(name) + " resource lacks its component: " + consequence);
        if (!object)
            object = Engine::SceneObject::Create(name);
        component = object->AddComponent<T>();
    }
    return component;
}

} // namespace Game
