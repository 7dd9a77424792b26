#pragma once
// Finding objects of the live tree by path and describing them, for the script driver's tap, dump
// and expect.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class World;
} // namespace Engine

namespace App {

// Every object of the world that is not being destroyed, depth first in draw order.
std::vector<Engine::SceneObject*> AllObjects(const Engine::World& world);

// Whether an object's path is `path` or ends with "/" + path.
bool PathEndsWith(std::string_view objectPath, std::string_view path);

// The object a script means by `path`: the object of exactly that path, else among those whose path
// ends with it the last active one in draw order (the one on top), else the last inactive one.
// With `activeOnly`, inactive objects never match.
Engine::SceneObject* FindScriptObject(const Engine::World& world, std::string_view path, bool activeOnly);

// One object as the dump writes it: path, active, position, text, sprite, interactable, alpha,
// rect, and for texts and buttons what they draw and where they can be tapped.
nlohmann::ordered_json DescribeObject(const Engine::SceneObject& object);
// { "frame": N, "time": T, "objects": [ ... every object ... ] }
nlohmann::ordered_json DumpWorld(const Engine::World& world);

// The property of an object as expect compares it (the written form of DescribeObject's values),
// and whether `expected` matches it (numbers within 0.01). `actual` receives the written form.
bool MatchProperty(const Engine::SceneObject* object, const std::string& property, const std::string& expected,
    std::string& actual);

} // namespace App
