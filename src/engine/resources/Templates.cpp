/*
 * Turns JSON descriptions into live object trees. Instantiate and LoadScene take parsed files from
 * a cache, while InstantiateJson starts from a node in memory; all of them end in Build, which
 * opens the construction scope, lets a Builder create the tree and then binds its components. The
 * Builder is recursive: a node that names another layout has that layout built first and puts its
 * own settings, components and children on top. LoadScene only queues its work for the end of the
 * frame. The cache, error count and scene progress live in one shared state.
 */
#include "engine/resources/Templates.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace Engine::Templates {
namespace {

using nlohmann::json;

// A parsed file, or why there is none.
struct CachedFile {
    // Null exactly when `error` is set. Shared, so a build can hold the document after the cache
    // has let it go.
    std::shared_ptr<const json> doc;
    std::string error;
};

struct State {
    std::unordered_map<std::string, CachedFile> files;
    int errorCount = 0;
    // Number of the latest LoadScene call; a queued load that carries an older number gives up.
    uint64_t sceneRequest = 0;
    bool sceneLoading = false;
    std::string activeScene;
};

State& GetState()
{
    static State state;
    return state;
}

// Logging and counting go together here, so the error count matches the problems logged by this
// code.
void Report(const std::string& label, const std::string& message)
{
    Log::Error(label + ": " + message);
    ++GetState().errorCount;
}

// Returns the cached entry, reading the file on first use. The reference survives later
// insertions, as an unordered_map does not move its elements, so loading nested layouts leaves it
// valid. ClearCache ends its life.
const CachedFile& LoadFile(const std::string& resource)
{
    auto& files = GetState().files;
    if (auto it = files.find(resource); it != files.end())
        return it->second;
    CachedFile entry;
    const auto path = Resources::FindFile(resource, {".json"});
    if (!path) {
        entry.error = "no file " + resource + ".json in the asset folders";
    } else {
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        try {
            json doc = json::parse(text.str());
            if (doc.is_object())
                entry.doc = std::make_shared<const json>(std::move(doc));
            else
                entry.error = path->string() + ": the file does not hold one JSON object";
        } catch (const json::exception& e) {
            entry.error = path->string() + ": " + e.what();
        }
    }
    // Failures are stored as well, so a missing or damaged file is not tried again until
    // ClearCache, even if it has appeared on disk since.
    return files.emplace(resource, std::move(entry)).first->second;
}

// [x, y] or [x, y, z] (z keeps `fallbackZ`); a single number for a uniform scale.
std::optional<Vector3> ReadVector(const json& value, bool allowUniform, float fallbackZ)
{
    // With allowUniform, 2 becomes (2, 2, 2). An array [3, 4] with fallbackZ 1 becomes (3, 4, 1).
    if (allowUniform && value.is_number()) {
        const float s = value.get<float>();
        return Vector3{s, s, s};
    }
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        return std::nullopt;
    for (const auto& v : value)
        if (!v.is_number())
            return std::nullopt;
    return Vector3{value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : fallbackZ};
}

// Keys such as "_note" or "//note" let a file carry remarks; a single leading slash is not enough.
bool IsComment(const std::string& key) { return !key.empty() && (key[0] == '_' || key.rfind("//", 0) == 0); }

// A component waiting to be bound, with the root its fields are looked up from and the log label
// of the layout or scene it came from.
struct Binding {
    Component* component;
    SceneObject* root;
    std::string label;
};

// Builds one instantiation; the bindings run once the whole tree exists.
class Builder {
public:
    // Builds the object of a file (or in-memory node) named `name`; its components bind to its root.
    SceneObject* BuildTemplate(const json& node, const std::string& name, const std::string& label, SceneObject* parent)
    {
        // m_stack holds the templates being built right now, from the outermost inwards. If A
        // contains B and B contains A again, the second A is refused with the chain "A -> B -> A";
        // without this the recursion would not end.
        if (std::find(m_stack.begin(), m_stack.end(), name) != m_stack.end()) {
            std::string chain;
            for (const auto& s : m_stack)
                chain += s + " -> ";
            Report(label, "template cycle " + chain + name);
            return nullptr;
        }
        m_stack.push_back(name);
        SceneObject* root = BuildNode(node, parent, label, name, nullptr, &name);
        // Popped once built, so the same layout may be used again by a sibling; only nesting
        // inside itself is refused.
        m_stack.pop_back();
        return root;
    }

    // Runs after the whole tree is built, so a component can bind to objects created later than
    // itself. Each component gets its own binder, which keeps its errors under its own label.
    void BindAll()
    {
        for (const auto& b : m_bindings) {
            FieldBinder binder(*b.root);
            b.component->BindFields(binder);
            for (const auto& error : binder.GetErrors())
                Report(b.label, error);
        }
    }

private:
    // `bindRoot` is the root the node's components bind to (null: the node is that root itself).
    // `forcedName` is the template's name for a template root.
    SceneObject* BuildNode(const json& node, SceneObject* parent, const std::string& label, const std::string& where,
        SceneObject* bindRoot, const std::string* forcedName)
    {
        if (!node.is_object()) {
            Report(label, "object " + where + ": not a JSON object");
            return nullptr;
        }
        std::string name = forcedName ? *forcedName : "Object";
        bool active = true;
        std::optional<Vector3> position, rotation, scale;
        const json* components = nullptr;
        const json* children = nullptr;
        std::string templateName;
        std::vector<const ComponentType*> types;

        // Reports the reason and yields null, so a check can leave in one statement. It is used
        // only before this node has an object, so there is nothing to undo.
        auto fail = [&](const std::string& why) {
            Report(label, "object " + where + ": " + why + "; not created");
            return nullptr;
        };
        // Members are only checked and collected here; nothing is created until the whole node has
        // been read. The order of members in the file therefore does not matter.
        for (const auto& [key, value] : node.items()) {
            if (key == "name") {
                if (!value.is_string())
                    return fail("\"name\" is not a text");
                // A template root keeps the template's name, whatever "name" its file gives.
                if (!forcedName)
                    name = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean())
                    return fail("\"active\" is not true or false");
                active = value.get<bool>();
            } else if (key == "position" || key == "rotation" || key == "scale") {
                const bool isScale = key == "scale";
                // A scale given as [x, y] gets z = 1, because 0 would flatten the object; position
                // and rotation get z = 0.
                auto v = ReadVector(value, isScale, isScale ? 1.0f : 0.0f);
                if (!v)
                    return fail("\"" + key + "\" is not [x, y] or [x, y, z]");
                (key == "position" ? position : key == "rotation" ? rotation : scale) = v;
            } else if (key == "components") {
                if (!value.is_array())
                    return fail("\"components\" is not a list");
                components = &value;
            } else if (key == "children") {
                if (!value.is_array())
                    return fail("\"children\" is not a list");
                children = &value;
            } else if (key == "template") {
                if (!value.is_string() || value.get<std::string>().empty())
                    return fail("\"template\" is not a layout name");
                templateName = value.get<std::string>();
            } else if (!IsComment(key)) {
                // Probably a typo: worth a failing asset test, but the object is still usable.
                Report(label, "object " + where + ": unknown member \"" + key + "\" ignored");
            }
        }
        const std::string here = where.empty() ? name : where;
        // All types are looked up before the object exists, so one unknown type rejects the node
        // without leaving a half-built object. Each entry adds one type or fails the node, which
        // keeps `types` and `components` index for index in step.
        if (components) {
            for (const auto& c : *components) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    return fail("a component without a \"type\"");
                const std::string type = c["type"].get<std::string>();
                const ComponentType* found = ComponentRegistry::Find(type);
                if (!found)
                    return fail("unknown component type \"" + type + "\"");
                types.push_back(found);
            }
        }

        SceneObject* object = nullptr;
        if (!templateName.empty()) {
            const CachedFile& file = LoadFile("layouts/" + templateName);
            if (!file.doc)
                return fail("template " + templateName + ": " + file.error);
            // The nested layout is built with itself as bind root, so its components bind inside
            // it, while components added by this node bind to the outer root chosen below.
            object = BuildTemplate(*file.doc, templateName, "Layout " + templateName, parent);
            if (!object)
                return fail("template " + templateName + " could not be built");
            // Without a name of its own, the node leaves the object named after the layout.
            if (node.contains("name") || forcedName)
                object->SetName(name);
        } else {
            object = SceneObject::Create(name, parent);
        }
        SceneObject* root = bindRoot ? bindRoot : object;

        Transform& t = object->GetTransform();
        // Only values given in the node are applied, so a nested layout keeps its own position,
        // rotation, scale and active flag where the node is silent.
        if (position)
            t.SetLocalPosition(*position);
        if (rotation)
            t.SetLocalEulerAngles(*rotation);
        if (scale)
            t.SetLocalScale(*scale);
        if (node.contains("active"))
            object->SetActive(active);

        for (std::size_t i = 0; i < types.size(); ++i) {
            Component* component = types[i]->create(*object);
            if (!component)
                continue;
            if (types[i]->read) {
                // The reader sees only the component's own properties.
                json props = (*components)[i];
                props.erase("type");
                try {
                    types[i]->read(*component, props);
                } catch (const std::exception& e) {
                    // The component stays on the object and is still bound; only the reading of
                    // its properties ends at the error.
                    Report(label, "object " + here + ": component " + types[i]->name + ": bad property (" + e.what() +
                                      "); defaults kept");
                }
            }
            m_bindings.push_back({component, root, label});
        }
        if (children) {
            for (std::size_t i = 0; i < children->size(); ++i) {
                const json& child = (*children)[i];
                // Used only in log paths: a third child without a name appears as "Menu/#2".
                std::string childName = child.is_object() && child.contains("name") && child["name"].is_string()
                    ? child["name"].get<std::string>()
                    : "#" + std::to_string(i);
                // The result is ignored on purpose: a child that fails has been reported, and its
                // siblings and parent are still built.
                BuildNode(child, object, label, here + "/" + childName, root, nullptr);
            }
        }
        return object;
    }

    std::vector<Binding> m_bindings;
    std::vector<std::string> m_stack;
};

SceneObject* Build(const json& node, const std::string& name, const std::string& label, SceneObject* parent)
{
    World& world = parent ? parent->GetWorld() : World::Current();
    SceneObject* root = nullptr;
    {
        // Binding has to happen before this scope closes, because its end runs OnCreate and
        // OnEnable, which may use the bound fields.
        World::ConstructionScope scope(world);
        Builder builder;
        root = builder.BuildTemplate(node, name, label, parent);
        if (root)
            builder.BindAll();
    }
    return root;
}

} // namespace

SceneObject* Instantiate(std::string_view name, SceneObject* parent)
{
    const std::string n(name);
    const std::string label = "Layout " + n;
    const CachedFile& file = LoadFile("layouts/" + n);
    if (!file.doc) {
        Report(label, file.error);
        return nullptr;
    }
    const auto keep = file.doc; // the cache may be cleared while the tree is built
    return Build(*keep, n, label, parent);
}

// The node itself bypasses the file cache, but layouts it names through "template" are still
// loaded from files.
SceneObject* InstantiateJson(const json& node, std::string_view name, SceneObject* parent)
{
    const std::string n(name);
    return Build(node, n, "Layout " + n, parent);
}

void LoadScene(std::string name, std::function<void(SceneObject*)> onLoaded)
{
    State& state = GetState();
    const uint64_t request = ++state.sceneRequest;
    state.sceneLoading = true;
    World& world = World::Current();
    // With two requests in one frame, numbered 1 and 2, the first callback finds 2 in the state
    // and returns without building or calling its onLoaded; the second does the work.
    world.RunAtEndOfFrame([&world, request, name = std::move(name), onLoaded = std::move(onLoaded)] {
        State& s = GetState();
        if (request != s.sceneRequest)
            return;
        s.sceneLoading = false;
        const std::string label = "Scene " + name;
        const CachedFile& file = LoadFile("scenes/" + name);
        SceneObject* root = nullptr;
        if (!file.doc) {
            // The file is checked before anything is destroyed, so a missing or unparsable one
            // leaves the running scene and its name untouched.
            Report(label, file.error + "; the current scene stays");
        } else {
            // Held for the whole build, since code run while the old scene is destroyed or the new
            // one is built may clear the cache.
            const auto keep = file.doc;
            world.DestroyAllExceptSurvivors();
            root = Build(*keep, name, label, nullptr);
            if (root)
                s.activeScene = name;
        }
        if (onLoaded)
            onLoaded(root);
    });
}

bool IsSceneLoading() { return GetState().sceneLoading; }

const std::string& GetActiveSceneName() { return GetState().activeScene; }

bool Exists(std::string_view name) { return Resources::FindFile("layouts/" + std::string(name), {".json"}).has_value(); }

int GetLoadErrorCount() { return GetState().errorCount; }

void ResetLoadErrorCount() { GetState().errorCount = 0; }

// Drops remembered failures along with the documents, so files that were missing are looked for
// again. The error count is not changed.
void ClearCache() { GetState().files.clear(); }

} // namespace Engine::Templates
