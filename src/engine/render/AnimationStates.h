#pragma once
// Animator states as read from animations/NAME.json:
//
//   { "states": [
//       { "name": "PopupOpen", "length": 0.25, "loop": false, "next": "PopupOpenComplete",
//         "tracks": [ { "property": "scale", "path": "", "keys": [
//                         { "time": 0, "value": 0.8, "ease": "easeOutBack" }, { "time": 0.25, "value": 1 } ] } ],
//         "events": [ { "time": 0.25, "function": "OnCompleteOpenAniamtion" } ] } ] }
//
// Tracks: "scale" (a number for all axes, or [x, y(, z)]), "position" ([x, y(, z)]: the anchored
// position of a UI object, else the local position), "alpha" (0..1) and "active" (true/false, held
// until the next key). "path" names a child of the animated object ("" or missing: the object
// itself). A key's "ease" shapes the way to the next key: linear (default), step, easeIn, easeOut,
// easeInOut, easeOutBack. "next" is played when a state that does not loop ends.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

enum class AnimationEase { LINEAR, STEP, EASE_IN, EASE_OUT, EASE_IN_OUT, EASE_OUT_BACK };
enum class AnimationProperty { SCALE, POSITION, ALPHA, ACTIVE };

// The eased fraction of the way, for u in [0, 1].
float ApplyAnimationEase(AnimationEase ease, float u);

struct AnimationKey {
    float time = 0.0f;
    Vector3 value{};
    AnimationEase ease = AnimationEase::LINEAR;
};

struct AnimationTrack {
    AnimationProperty property = AnimationProperty::SCALE;
    std::string path;
    std::vector<AnimationKey> keys; // sorted by time, never empty

    // The value at time t: the first key before it, the last after it, eased in between.
    Vector3 Sample(float t) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};

struct AnimationState {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::string next;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time
};

struct AnimationStateSet {
    std::string name;
    std::vector<AnimationState> states;

    const AnimationState* Find(std::string_view stateName) const;

    // Reads a file's JSON; none (with the reason in `error`) when it is malformed.
    static std::optional<AnimationStateSet> Parse(const nlohmann::json& doc, std::string name, std::string& error);
    // animations/NAME.json, parsed once and cached; null (logged with the file and reason) when
    // missing or malformed.
    static std::shared_ptr<const AnimationStateSet> Load(std::string_view name);
    static void ClearCache();
};

} // namespace Engine
