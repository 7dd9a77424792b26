#pragma once
// Component classes by name, for object templates (layouts and scenes). Each module registers
// its types in one explicit function (static registration would be dropped by the linker).
// A type may read its properties from the template's JSON.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

struct ComponentType {
    std::string name;
    std::function<Component*(SceneObject&)> create;
    // Applies the template's properties (may be empty).
    std::function<void(Component&, const nlohmann::json&)> read;
};

namespace ComponentRegistry {

void Register(ComponentType type);
const ComponentType* Find(std::string_view name);
std::vector<std::string> GetNames();

template <class T>
void Register(std::string name, std::function<void(T&, const nlohmann::json&)> read = {})
{
    ComponentType type;
    type.name = std::move(name);
    type.create = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
    if (read)
        type.read = [read](Component& c, const nlohmann::json& props) { read(static_cast<T&>(c), props); };
    Register(std::move(type));
}

} // namespace ComponentRegistry
} // namespace Engine
