/*
 * Flattens the live object tree into a list, picks one object out of it by path, and turns objects
 * into JSON or into the short strings an expectation is compared with. Collect fills the list for
 * AllObjects, on which both FindScriptObject and DumpWorld run, so they see the same objects in
 * the same order. DescribeObject and MatchProperty both read Engine::Describe, which keeps a dump
 * and an expectation in step. Nothing is kept between calls, and the object pointers handed out
 * remain the world's.
 */
#include "app/ObjectQuery.h"

#include "engine/input/Pointer.h"

#include "engine/core/NumberText.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Inspect.h"

namespace App {
namespace {

using Engine::SceneObject;

// A parent goes in before its children. A destroyed object ends the walk there, so its whole
// subtree is left out too.
void Collect(SceneObject& object, std::vector<SceneObject*>& out)
{
    if (object.IsDestroyed())
        return;
    out.push_back(&object);
    for (const auto& child : object.GetChildren())
        Collect(*child, out);
}

std::string Number(float v)
{
    char buffer[32];
    // Four significant digits: 1234.56 becomes "1235". Values nearer to zero than 5e-5 are written
    // as a plain 0, so rounding noise never shows up as "-0" or "1e-09".
    std::snprintf(buffer, sizeof buffer, "%.4g", std::abs(v) < 5e-5f ? 0.0f : v);
    return buffer;
}

// Reads a comma-separated list, allowing spaces around each number. One unreadable part voids the
// whole list, and since both callers check the size, an empty result never counts as a match.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> out;
    std::size_t start = 0;
    // The <= lets a trailing comma count: for "1," the empty part after it still goes to the
    // parser instead of being dropped unnoticed.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        double v = 0.0;
        if (!Engine::NumberText::Parse(part, v))
            return {};
        out.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

constexpr double kTolerance = 0.01;

nlohmann::ordered_json BoxJson(const Engine::ScreenBox& box) { return {box[0].x, box[0].y, box[1].x, box[1].y}; }

std::string ColorHex(const Engine::Color& c)
{
    // Clamping first keeps each channel within two hex digits, even for colours brighter than 1.
    // For example 0.5 becomes 127.5, rounds to 128 and is written as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

} // namespace

std::vector<SceneObject*> AllObjects(const Engine::World& world)
{
    std::vector<SceneObject*> out;
    for (const auto& root : world.GetRoots())
        Collect(*root, out);
    return out;
}

bool PathEndsWith(std::string_view objectPath, std::string_view path)
{
    if (path.empty())
        return false;
    if (objectPath == path)
        return true;
    // The character before the suffix must be a slash, so "Play" matches "Menu/Play" but not
    // "Menu/Replay" or "Menu/BigPlay". The strict size test also keeps that index from going below
    // zero.
    return objectPath.size() > path.size() && objectPath.substr(objectPath.size() - path.size()) == path &&
        objectPath[objectPath.size() - path.size() - 1] == '/';
}

SceneObject* FindScriptObject(const Engine::World& world, std::string_view path, bool activeOnly)
{
    // An exact match wins even when inactive, unless activeOnly is set; then the search goes on
    // among the suffix matches.
    if (SceneObject* exact = world.FindObject(path); exact && (!activeOnly || exact->IsActiveInHierarchy()))
        return exact;
    SceneObject* lastActive = nullptr;
    SceneObject* lastInactive = nullptr;
    // Each hit overwrites the one before, so the last in draw order remains. Active and inactive
    // hits are kept apart because an active one wins wherever it stands.
    for (SceneObject* object : AllObjects(world)) {
        if (!PathEndsWith(object->GetPath(), path))
            continue;
        (object->IsActiveInHierarchy() ? lastActive : lastInactive) = object;
    }
    if (lastActive || activeOnly)
        return lastActive;
    return lastInactive;
}

nlohmann::ordered_json DescribeObject(const SceneObject& object)
{
    const Engine::ObjectInfo info = Engine::Describe(object);
    const Engine::Vector3 p = object.GetTransform().GetPosition();
    nlohmann::ordered_json j;
    j["path"] = object.GetPath();
    j["active"] = object.IsActiveInHierarchy();
    j["position"] = {p.x, p.y, p.z};
    j["text"] = info.text;
    j["sprite"] = info.sprite;
    j["interactable"] = info.interactable;
    j["alpha"] = info.alpha;
    if (const auto rect = Engine::Input::GetScreenRect(object))
        j["rect"] = BoxJson(*rect);
    // The label and touch keys are written only for active objects, and rect only when there is
    // one, so a reader of the dump must expect any of the three to be absent.
    if (const auto label = Engine::DescribeLabel(object); label && object.IsActiveInHierarchy()) {
        nlohmann::ordered_json runs = nlohmann::ordered_json::array();
        for (const Engine::LabelRun& run : label->runs)
            runs.push_back({{"box", BoxJson(run.box)}, {"color", ColorHex(run.color)}});
        j["label"] = {{"size", label->drawnSize}, {"designSize", label->designSize}, {"font", label->font}, {"clipped", label->clipped}, {"runs", std::move(runs)}};
    }
    if (const auto touch = Engine::TouchArea(object); touch && object.IsActiveInHierarchy())
        j["touch"] = BoxJson(*touch);
    return j;
}

nlohmann::ordered_json DumpWorld(const Engine::World& world)
{
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (SceneObject* object : AllObjects(world))
        objects.push_back(DescribeObject(*object));
    nlohmann::ordered_json dump;
    dump["frame"] = Engine::Time::FrameCount();
    dump["time"] = Engine::Time::UnscaledTimePrecise();
    dump["objects"] = std::move(objects);
    return dump;
}

bool MatchProperty(const SceneObject* object, const std::string& property, const std::string& expected,
    std::string& actual)
{
    // Must come before the null check, as this is the one property that a missing object can
    // satisfy: expecting "false" then succeeds.
    if (property == "exists") {
        actual = object ? "true" : "false";
        return actual == expected;
    }
    if (!object) {
        actual = "no such object";
        return false;
    }
    if (property == "active") {
        actual = object->IsActiveInHierarchy() ? "true" : "false";
        return actual == expected;
    }
    if (property == "position") {
        const Engine::Vector3 p = object->GetTransform().GetPosition();
        actual = Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
        const std::vector<double> want = Numbers(expected);
        const double got[3] = {p.x, p.y, p.z};
        // Two numbers leave z unchecked: "1,2" matches an object at (1.005, 2, 50). The comparison
        // uses the unrounded position, not the text in actual.
        if (want.size() < 2 || want.size() > 3)
            return false;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (std::abs(want[i] - got[i]) > kTolerance)
                return false;
        return true;
    }
    const Engine::ObjectInfo info = Engine::Describe(*object);
    if (property == "text") {
        actual = info.text;
        return actual == expected;
    }
    if (property == "sprite") {
        actual = info.sprite;
        return actual == expected;
    }
    if (property == "interactable") {
        actual = info.interactable ? "true" : "false";
        return actual == expected;
    }
    if (property == "alpha") {
        actual = Number(info.alpha);
        const std::vector<double> want = Numbers(expected);
        // Exactly one number is needed; "0.5" matches an alpha of 0.505 but not 0.52.
        return want.size() == 1 && std::abs(want[0] - info.alpha) <= kTolerance;
    }
    actual = "unknown property";
    return false;
}

} // namespace App
