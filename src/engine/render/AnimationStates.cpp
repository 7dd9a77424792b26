/*
 * Turns animation JSON into checked, sorted state sets and samples their tracks. Load asks the
 * cache, whose loader reads and parses the text and hands it to AnimationStateSet::Parse, which
 * works down through states, tracks and keys. The readers return false with a message that gains
 * context on the way up, and one bad item rejects the whole set. Sampling relies on what the
 * readers established: at least one key per track, in time order.
 */
#include "engine/render/AnimationStates.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ResourceCache.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

using nlohmann::json;

template <class E>
struct Named {
    std::string_view name;
    E value;
};

constexpr Named<AnimationEase> kEaseNames[] = {
    {"linear", AnimationEase::LINEAR},
    {"step", AnimationEase::STEP},
    {"easeIn", AnimationEase::EASE_IN},
    {"easeOut", AnimationEase::EASE_OUT},
    {"easeInOut", AnimationEase::EASE_IN_OUT},
    {"easeOutBack", AnimationEase::EASE_OUT_BACK},
};

constexpr Named<AnimationProperty> kPropertyNames[] = {
    {"scale", AnimationProperty::SCALE},
    {"position", AnimationProperty::POSITION},
    {"alpha", AnimationProperty::ALPHA},
    {"active", AnimationProperty::ACTIVE},
};

template <class E, std::size_t N>
std::optional<E> ByName(const Named<E> (&table)[N], std::string_view name)
{
    for (const auto& entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

// Packs each kind of value into a Vector3. Active and alpha use only x, with true as 1 and false
// as 0; scale takes one number for all axes or, falling through to the position case, a list.
bool ReadKeyValue(AnimationProperty property, const json& v, Vector3& out)
{
    switch (property) {
    case AnimationProperty::ACTIVE:
        if (!v.is_boolean())
            return false;
        out = Vector3{v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f};
        return true;
    case AnimationProperty::ALPHA:
        if (!v.is_number())
            return false;
        out = Vector3{v.get<float>(), 0.0f, 0.0f};
        return true;
    case AnimationProperty::SCALE:
        if (v.is_number()) {
            const float s = v.get<float>();
            out = Vector3{s, s, s};
            return true;
        }
        [[fallthrough]];
    case AnimationProperty::POSITION: {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            return false;
        for (const auto& c : v)
            if (!c.is_number())
                return false;
        // A list of two leaves z neutral: [2, 3] becomes (2, 3, 1) as a scale and (2, 3, 0) as a
        // position.
        const float z = property == AnimationProperty::SCALE ? 1.0f : 0.0f;
        out = Vector3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
        return true;
    }
    }
    return false;
}

bool ReadTrack(const json& t, AnimationTrack& track, std::string& error)
{
    if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
        error = "a track without a \"property\"";
        return false;
    }
    const std::string property = t["property"].get<std::string>();
    const auto found = ByName(kPropertyNames, property);
    if (!found) {
        error = "unknown track property \"" + property + "\"";
        return false;
    }
    track.property = *found;
    // value() falls back only when the key is missing. A path of another type throws a json
    // exception, which the cache's loader catches.
    track.path = t.value("path", std::string());
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
        error = "track " + property + " has no keys";
        return false;
    }
    for (const auto& k : t["keys"]) {
        AnimationKey key;
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value") ||
            !ReadKeyValue(track.property, k["value"], key.value)) {
            error = "track " + property + ": a key needs a \"time\" and a " + property + " \"value\"";
            return false;
        }
        key.time = k["time"].get<float>();
        const std::string ease = k.value("ease", std::string("linear"));
        const auto e = ByName(kEaseNames, ease);
        if (!e) {
            error = "track " + property + ": unknown ease \"" + ease + "\"";
            return false;
        }
        // An on/off value has nothing between its ends, so its ease is forced to STEP; an unknown
        // ease name has still been refused above.
        key.ease = track.property == AnimationProperty::ACTIVE ? AnimationEase::STEP : *e;
        track.keys.push_back(key);
    }
    // Sample walks neighbouring keys and needs ascending times. The stable sort keeps keys of
    // equal time in file order, so a jump can be written as two keys at one moment.
    std::stable_sort(track.keys.begin(), track.keys.end(),
        [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return true;
}

bool ReadState(const json& s, AnimationState& state, std::string& error)
{
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        error = "a state without a \"name\"";
        return false;
    }
    state.name = s["name"].get<std::string>();
    auto fail = [&](const std::string& why) {
        error = "state " + state.name + ": " + why;
        return false;
    };
    float end = 0.0f;
    if (s.contains("tracks")) {
        if (!s["tracks"].is_array())
            return fail("\"tracks\" is not a list");
        for (const auto& t : s["tracks"]) {
            AnimationTrack track;
            std::string why;
            if (!ReadTrack(t, track, why))
                return fail(why);
            // The keys are sorted by now, so the last one has the track's latest time.
            end = std::max(end, track.keys.back().time);
            state.tracks.push_back(std::move(track));
        }
    }
    if (s.contains("events")) {
        if (!s["events"].is_array())
            return fail("\"events\" is not a list");
        for (const auto& e : s["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string())
                return fail("an event needs a \"time\" and a \"function\"");
            state.events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
            end = std::max(end, state.events.back().time);
        }
        std::stable_sort(state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A given length wins even when it is shorter than the tracks. Without one the latest key or
    // event decides: a track ending at 0.5 and an event at 0.8 give 0.8.
    if (s.contains("length")) {
        if (!s["length"].is_number() || s["length"].get<float>() < 0.0f)
            return fail("\"length\" is not a number of seconds");
        state.length = s["length"].get<float>();
    } else {
        state.length = end;
    }
    if (s.contains("loop") && !s["loop"].is_boolean())
        return fail("\"loop\" is not true or false");
    state.loop = s.value("loop", false);
    if (s.contains("next") && !s["next"].is_string())
        return fail("\"next\" is not a state name");
    state.next = s.value("next", std::string());
    return true;
}

ResourceCache<const AnimationStateSet>& Cache()
{
    static ResourceCache<const AnimationStateSet> cache = [] {
        ResourceCache<const AnimationStateSet> c("animation");
        c.SetLoader([](const std::string& name) -> std::shared_ptr<const AnimationStateSet> {
            const std::string resource = "animations/" + name;
            const auto text = Resources::LoadText(resource);
            if (!text) {
                Log::Error("Animations " + name + ": no file " + resource + ".json in the asset folders");
                return nullptr;
            }
            std::string error;
            // Both json::parse and the readers' value() calls can throw; either way the result is
            // one logged error and a null pointer.
            try {
                if (auto set = AnimationStateSet::Parse(json::parse(*text), name, error))
                    return std::make_shared<const AnimationStateSet>(std::move(*set));
            } catch (const json::exception& e) {
                error = e.what();
            }
            Log::Error("Animations " + name + ": " + resource + ".json: " + error);
            return nullptr;
        });
        return c;
    }();
    return cache;
}

} // namespace

// Maps progress through a segment to the share of the way from one value to the next. Each ease
// starts at 0 and ends at 1; u outside that range is clamped first.
float ApplyAnimationEase(AnimationEase ease, float u)
{
    u = std::clamp(u, 0.0f, 1.0f);
    switch (ease) {
    case AnimationEase::LINEAR:
        return u;
    case AnimationEase::STEP:
        return u >= 1.0f ? 1.0f : 0.0f;
    case AnimationEase::EASE_IN:
        return u * u * u;
    case AnimationEase::EASE_OUT: {
        const float v = 1.0f - u;
        return 1.0f - v * v * v;
    }
    case AnimationEase::EASE_IN_OUT:
        // Slow at both ends: u = 0.25 gives 0.0625 * 2.5 = 0.15625, and u = 0.5 gives 0.5.
        return u * u * (3.0f - 2.0f * u);
    case AnimationEase::EASE_OUT_BACK: {
        // Overshoots by about 10 % before settling.
        constexpr float s = 1.70158f;
        const float v = u - 1.0f;
        // At u = 0.5, v is -0.5 and the result is about 1.088, past the target; at u = 1, v is 0
        // and it lands on 1.
        return 1.0f + v * v * ((s + 1.0f) * v + s);
    }
    }
    return u;
}

// Holds the first value before the first key and the last value after the last one. A segment uses
// the ease of the key it starts from, so the last key's ease has no effect. The keys must not be
// empty, since front() and back() need an element.
Vector3 AnimationTrack::Sample(float t) const
{
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimationKey& a = keys[i];
        const AnimationKey& b = keys[i + 1];
        // The first segment that ends after t is the one holding it. When t equals b.time the
        // search moves on, so a STEP key gives way exactly at the next key's time.
        if (t < b.time) {
            const float span = b.time - a.time;
            // With keys at 0 and 2 and t = 0.5, u is 0.25.
            const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            return Vector3::Lerp(a.value, b.value, ApplyAnimationEase(a.ease, u));
        }
    }
    return keys.back().value;
}

// The pointer leads into states, so it is valid only while that list stays unchanged.
const AnimationState* AnimationStateSet::Find(std::string_view stateName) const
{
    for (const auto& s : states)
        if (s.name == stateName)
            return &s;
    return nullptr;
}

std::optional<AnimationStateSet> AnimationStateSet::Parse(const json& doc, std::string name, std::string& error)
{
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array()) {
        error = "no \"states\" list";
        return std::nullopt;
    }
    AnimationStateSet set;
    set.name = std::move(name);
    for (const auto& s : doc["states"]) {
        AnimationState state;
        if (!ReadState(s, state, error))
            return std::nullopt;
        // Find returns the first match, so a second state of the same name could never be reached.
        if (set.Find(state.name)) {
            error = "state " + state.name + " is defined twice";
            return std::nullopt;
        }
        set.states.push_back(std::move(state));
    }
    // A second pass, so that next may name a state defined later in the list, or the state itself.
    for (const auto& s : set.states) {
        if (!s.next.empty() && !set.Find(s.next)) {
            error = "state " + s.name + ": next state " + s.next + " does not exist";
            return std::nullopt;
        }
    }
    return set;
}

std::shared_ptr<const AnimationStateSet> AnimationStateSet::Load(std::string_view name) { return Cache().Get(name); }

void AnimationStateSet::ClearCache() { Cache().Clear(); }

} // namespace Engine
