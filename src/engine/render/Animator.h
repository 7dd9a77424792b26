#pragma once
// Plays named states of an animations/NAME.json file on its object: scale, position, alpha and
// active tracks over time, and events that call a handler by name on the object (SendMessage,
// handlers bound with Component::BindMessage). Runs on game time, or unscaled time when asked.
//
// Play(state) starts a state from its beginning and shows its first frame at once (so an opening
// popup never flashes at its final size). Events fire in the first update whose time reaches them,
// in time order; a handler may Play another state, which ends the current one there. A state that
// does not loop holds its last frame when it ends and then plays its "next" state, if any.
//
// In a layout: { "type": "Animator", "controller": "Popup", "defaultState": "...", "unscaledTime": false }.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimationStates.h"

namespace Engine {

class Animator : public Component {
public:
    // The states this animator plays (from animations/NAME.json); false (logged) when missing.
    bool SetController(std::string_view name);
    void SetStates(std::shared_ptr<const AnimationStateSet> states);
    const AnimationStateSet* GetStates() const { return m_states.get(); }

    // Played on enable when no state was asked for meanwhile.
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    bool IsUnscaledTime() const { return m_unscaledTime; }

    // False (logged) when there is no such state; the current state then goes on.
    bool Play(std::string_view state);
    // Stops where it is (the object keeps the values shown).
    void Stop();

    bool IsPlaying() const { return m_playing; }
    // The state last played (empty before any).
    const std::string& GetCurrentState() const { return m_currentName; }
    bool IsInState(std::string_view state) const { return m_currentName == state; }
    float GetStateTime() const { return m_time; }

    // Moves the current state on by `seconds` (Update calls it with the frame time).
    void Advance(float seconds);

    static void ReadProperties(Animator& animator, const nlohmann::json& props);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(const AnimationState& state, float t);
    void FireEvents(const AnimationState& state, float upTo, uint64_t generation);

    std::shared_ptr<const AnimationStateSet> m_states;
    const AnimationState* m_current = nullptr;
    std::string m_currentName;
    std::string m_defaultState;
    float m_time = 0.0f;
    std::size_t m_nextEvent = 0;
    uint64_t m_generation = 0;
    bool m_playing = false;
    bool m_unscaledTime = false;
    bool m_playedSinceDisable = false;
};

// Registers "Animator" with the component registry.
void RegisterAnimator();

} // namespace Engine
