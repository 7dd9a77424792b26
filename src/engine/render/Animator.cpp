/*
 * Moves one state of a shared, read-only state set forward: each step advances a clock, writes the
 * sampled tracks onto the object or its children, then sends the events the clock has reached.
 * Play, Stop and SetStates all raise a generation counter, and Advance compares it after running
 * handlers to learn that one of them has taken over. Update drives Advance with the frame time,
 * and OnEnable starts the default state. A controller has to be set before the default state is
 * read, because the name is looked up in it.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace Engine {
namespace {

// UI objects move by their anchored position, others by their local position.
void SetAnimatedPosition(SceneObject& object, Vector3 position)
{
    // A UI object takes x and y only; the z of the track is dropped.
    if (auto* rect = object.GetComponent<RectTransform>())
        rect->SetAnchoredPosition({position.x, position.y});
    else
        object.GetTransform().SetLocalPosition(position);
}

// Through the object's canvas group (the whole subtree fades), else its own graphic or sprite.
void SetAnimatedAlpha(SceneObject& object, float alpha)
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha);
    } else if (auto* graphic = object.GetComponent<Graphic>()) {
        graphic->SetAlpha(alpha);
    } else if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        // Only the alpha is replaced, so the sprite keeps its tint.
        Color c = sprite->GetColor();
        c.a = alpha;
        sprite->SetColor(c);
    }
}

} // namespace

bool Animator::SetController(std::string_view name)
{
    auto states = AnimationStateSet::Load(name);
    if (!states)
        return false;
    SetStates(std::move(states));
    return true;
}

void Animator::SetStates(std::shared_ptr<const AnimationStateSet> states)
{
    // Tells an Advance further up the call stack that its state is no longer current. m_current
    // points into the old set, so it is cleared together with it.
    ++m_generation;
    m_states = std::move(states);
    m_current = nullptr;
    m_currentName.clear();
    m_playing = false;
}

bool Animator::Play(std::string_view stateName)
{
    const AnimationState* state = m_states ? m_states->Find(stateName) : nullptr;
    if (!state) {
        Log::Error("Animator on " + GetGameObject().GetPath() + ": no state \"" + std::string(stateName) + "\" in " +
            (m_states ? "animations/" + m_states->name : std::string("(no animations)")));
        return false;
    }
    ++m_generation;
    m_current = state;
    m_currentName = state->name;
    m_time = 0.0f;
    m_nextEvent = 0;
    m_playing = true;
    m_playedSinceDisable = true;
    // Shows the first frame now, but sends nothing: events at time 0 wait for the next Advance.
    Apply(*state, 0.0f);
    return true;
}

void Animator::Stop()
{
    ++m_generation;
    m_playing = false;
}

void Animator::Advance(float seconds)
{
    if (!m_current || !m_playing)
        return;
    // Holding the set keeps `state` valid even if SetStates drops the animator's own reference.
    const auto keep = m_states; // a handler may replace the states
    const AnimationState& state = *m_current;
    const uint64_t generation = m_generation;
    m_time += std::max(seconds, 0.0f);

    // The loop arithmetic needs a positive length, so a looping state of length 0 is run as one
    // that ends at once.
    const bool loops = state.loop && state.length > 0.0f;
    constexpr int kMaxLoopsPerFrame = 1000; // past that (a stalled frame), whole loops are skipped
    // Each full pass sends its remaining events and starts the list again. With length 0.5 and
    // m_time 1.2, two passes run and 0.2 is left, so events up to 0.2 are sent once more below.
    for (int n = 0; loops && m_time >= state.length; ++n) {
        FireEvents(state, state.length, generation);
        if (generation != m_generation)
            return;
        m_time -= state.length;
        if (n == kMaxLoopsPerFrame)
            m_time = std::fmod(m_time, state.length);
        m_nextEvent = 0;
    }
    // A state that ends is sampled exactly at its length, however long the frame was.
    const float t = loops ? m_time : std::min(m_time, state.length);
    Apply(state, t);
    FireEvents(state, t, generation);
    if (generation != m_generation || loops || m_time < state.length)
        return;
    // Cleared first because Play leaves it alone when `next` names an unknown state; the animator
    // then rests on the last frame.
    m_playing = false;
    if (!state.next.empty())
        Play(state.next);
}

void Animator::Apply(const AnimationState& state, float t)
{
    SceneObject& self = GetGameObject();
    for (const auto& track : state.tracks) {
        // A path that finds no object skips that track only; the others still apply.
        SceneObject* target = track.path.empty() ? &self : self.Find(track.path);
        if (!target)
            continue;
        const Vector3 v = track.Sample(t);
        switch (track.property) {
        case AnimationProperty::SCALE:
            target->GetTransform().SetLocalScale(v);
            break;
        case AnimationProperty::POSITION:
            SetAnimatedPosition(*target, v);
            break;
        case AnimationProperty::ALPHA:
            SetAnimatedAlpha(*target, v.x);
            break;
        case AnimationProperty::ACTIVE:
            target->SetActive(v.x >= 0.5f);
            break;
        }
    }
}

// Relies on the events being sorted by time and on m_nextEvent marking the first one not yet sent.
void Animator::FireEvents(const AnimationState& state, float upTo, uint64_t generation)
{
    while (m_nextEvent < state.events.size() && state.events[m_nextEvent].time <= upTo) {
        const std::string& function = state.events[m_nextEvent].function;
        // Moved on before the call: a handler that calls Play resets the index to 0, and adding to
        // it afterwards would skip the new state's first event.
        ++m_nextEvent;
        if (!GetGameObject().SendMessage(function))
            Log::Warning("Animator on " + GetGameObject().GetPath() + ": nothing handles the event " + function +
                " of state " + state.name);
        if (generation != m_generation || !IsActiveAndEnabled())
            return;
    }
}

void Animator::OnEnable()
{
    // A Play made while disabled sets the flag, so enabling does not replace that state with the
    // default one.
    if (!m_playedSinceDisable && !m_defaultState.empty())
        Play(m_defaultState);
}

void Animator::OnDisable() { m_playedSinceDisable = false; }

void Animator::Update() { Advance(m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::ReadProperties(Animator& animator, const nlohmann::json& props)
{
    if (props.contains("controller")) {
        const std::string name = props.at("controller").get<std::string>();
        if (!animator.SetController(name))
            throw std::runtime_error("no usable animations/" + name + ".json");
    }
    if (props.contains("defaultState")) {
        std::string state = props.at("defaultState").get<std::string>();
        // Checked here so that a wrong name fails while the properties are read, not later on
        // enable.
        if (!animator.GetStates() || !animator.GetStates()->Find(state))
            throw std::runtime_error("no state \"" + state + "\" for defaultState");
        animator.SetDefaultState(std::move(state));
    }
    if (props.contains("unscaledTime"))
        animator.SetUnscaledTime(props.at("unscaledTime").get<bool>());
}

void RegisterAnimator() { ComponentRegistry::Register<Animator>("Animator", &Animator::ReadProperties); }

} // namespace Engine
