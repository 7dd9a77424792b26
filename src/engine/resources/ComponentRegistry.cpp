/*
 * Holds the component types in one map sorted by name, which Register fills and the lookups read.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace Engine::ComponentRegistry {
namespace {

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, ComponentType, std::less<>>& Types()
{
    static std::map<std::string, ComponentType, std::less<>> types;
    return types;
}

} // namespace

void Register(ComponentType type)
{
    auto& types = Types();
    if (types.count(type.name))
        Log::Warning("Component type registered twice: " + type.name);
    std::string key = type.name;
    // A repeated name overwrites the entry in place, so pointers handed out by Find stay valid and
    // show the newer type.
    types[key] = std::move(type);
}

const ComponentType* Find(std::string_view name)
{
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::vector<std::string> GetNames()
{
    std::vector<std::string> names;
    for (const auto& [name, type] : Types())
        names.push_back(name);
    return names;
}

} // namespace Engine::ComponentRegistry
