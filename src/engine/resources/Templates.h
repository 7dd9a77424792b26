#pragma once
// Object templates: layouts/NAME.json and scenes/NAME.json turned into object trees.
//
// A file holds one object: { "name", "active", "position", "rotation", "scale", "components": [ {"type":
// NAME, ...properties} ], "children": [ ... ], "template": OTHER }. A "template" member builds that
// layout in its place, then applies the node's own name, active flag, transform, extra components and
// children. The root of an instantiated layout is named after the layout, a scene's root after the scene.
//
// The whole tree is built inside a World::ConstructionScope. Once it exists, every component's
// BindFields runs with the root of the layout it came from (a nested layout binds against its own
// root); then the scope ends and OnCreate/OnEnable run. Every problem is logged as
// "Layout NAME: ..." (or "Scene NAME: ...") and counted:
//   - a missing or damaged file: nothing is created;
//   - an object with an unknown component type or a malformed member: that object (and its children)
//     is not created;
//   - a property a component's reader rejects: the component keeps its default for it;
//   - a failed field binding.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace Engine::Templates {

// Builds layouts/NAME.json under `parent` (a new root when null). Null (logged) on failure.
SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr);

// Builds a tree from JSON already in memory; `name` names the root and prefixes the log lines.
SceneObject* InstantiateJson(const nlohmann::json& node, std::string_view name, SceneObject* parent = nullptr);

// At the end of this frame: destroys every root not kept across scene changes and builds
// scenes/NAME.json as a new root named NAME, then calls onLoaded with it (null when the scene file is
// missing or damaged; the old scene is then kept). A later request in the same frame wins.
void LoadScene(std::string name, std::function<void(SceneObject*)> onLoaded = {});
// True from LoadScene until the scene has been built.
bool IsSceneLoading();
// The name of the last scene built (empty before the first).
const std::string& GetActiveSceneName();

// Whether layouts/NAME.json exists (it may still be damaged).
bool Exists(std::string_view name);

// Every problem logged since start (or the last reset); the asset test fails on any.
int GetLoadErrorCount();
void ResetLoadErrorCount();

// Forgets the parsed files (after the resource roots changed, or in tests that rewrite files).
void ClearCache();

} // namespace Engine::Templates
