/*
 * Checks keyed animation from the bottom up: sampling a track at a time, parsing named states from
 * JSON, and playing those states on scene objects. The animator tests build a world, give the
 * animator a parsed set and move time on by fixed frames or by a direct Advance. Sampled values
 * then show up on transforms and widgets, while events arrive as messages at a component on the
 * same object, which records them in order. The world has to exist before the objects are created.
 * The popup tests read the animation file in the assets directory, so they depend on its contents
 * as well as on the code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/AnimationStates.h"
#include "engine/render/Animator.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/resources/Resources.h"

using namespace Engine;

namespace {

// Turns JSON text into a shared set that an animator can hold. A rejected set is reported with its
// reason and comes back as null, since a fatal assertion cannot be used in a function that returns
// a value; a caller that dereferences the result has to check it first.
std::shared_ptr<const AnimationStateSet> ParseSet(const char* text)
{
    std::string error;
    // The JSON library throws on text that is not JSON at all, so the error string covers only
    // well-formed JSON with unsuitable contents.
    auto set = AnimationStateSet::Parse(nlohmann::json::parse(text), "Test", error);
    EXPECT_TRUE(set) << error;
    return set ? std::make_shared<const AnimationStateSet>(std::move(*set)) : nullptr;
}

// Builds a track from keys alone and leaves its property and path at their defaults. The keys are
// not sorted here, so callers list them by rising time.
AnimationTrack Track(std::vector<AnimationKey> keys)
{
    AnimationTrack track;
    track.keys = std::move(keys);
    return track;
}

TEST(AnimationTrackTest, SamplesHoldTheEndsAndInterpolateBetweenKeys)
{
    const AnimationTrack linear = Track({{0.0f, {0, 0, 0}}, {1.0f, {10, 20, 30}}, {2.0f, {10, 0, 0}}});
    struct Case {
        float t;
        Vector3 expected;
    };
    // Times outside the keys take the nearest end: -1 gives the first value and 9 the last.
    // Between keys each component moves by itself: 1.5 is halfway from (10, 20, 30) to (10, 0, 0),
    // which gives (10, 10, 15).
    const Case cases[] = {
        {-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {0.25f, {2.5f, 5, 7.5f}}, {1.0f, {10, 20, 30}},
        {1.5f, {10, 10, 15}}, {2.0f, {10, 0, 0}}, {9.0f, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const Vector3 v = linear.Sample(c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
    }
}

TEST(AnimationTrackTest, TheEaseOfAKeyShapesTheWayToTheNextKey)
{
    struct Case {
        AnimationEase ease;
        float at;      // fraction of the way
        float low;     // expected value range at that fraction
        float high;
    };
    // Equal bounds pin a value, while a range leaves the exact curve open. A cubic ease in, for
    // example, gives 0.5 * 0.5 * 0.5 = 0.125 at the half and lies within 0.1 to 0.2.
    const Case cases[] = {
        {AnimationEase::LINEAR, 0.5f, 0.5f, 0.5f},
        {AnimationEase::STEP, 0.99f, 0.0f, 0.0f},
        {AnimationEase::EASE_IN, 0.5f, 0.1f, 0.2f},
        {AnimationEase::EASE_OUT, 0.5f, 0.8f, 0.9f},
        {AnimationEase::EASE_IN_OUT, 0.5f, 0.5f, 0.5f},
        {AnimationEase::EASE_IN_OUT, 0.1f, 0.0f, 0.05f},
        {AnimationEase::EASE_OUT_BACK, 0.6f, 1.05f, 1.11f}, // overshoots before settling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ease sits on the first key because it governs the stretch that starts there. The
        // keys are two seconds apart, so a curve fed with seconds instead of the fraction of the
        // gap would fail: fraction 0.5 is sampled at t = 1.
        const AnimationTrack track = Track({{0.0f, {0, 0, 0}, c.ease}, {2.0f, {1, 0, 0}}});
        const float v = track.Sample(2.0f * c.at).x;
        EXPECT_GE(v, c.low - 1e-5f);
        EXPECT_LE(v, c.high + 1e-5f);
        EXPECT_NEAR(track.Sample(2.0f).x, 1.0f, 1e-6f) << "every ease ends on the last key";
    }
}

TEST(AnimationStateSetTest, ParsesKeysEventsAndLengths)
{
    // State A lists both its keys and its events latest first, so the order seen below can only
    // come from the parser.
    auto set = ParseSet(R"({ "states": [
        { "name": "A", "tracks": [ { "property": "scale", "keys": [ { "time": 0.5, "value": [1, 2] },
                                                                  { "time": 0, "value": 0.5 } ] } ],
          "events": [ { "time": 0.7, "function": "Late" }, { "time": 0.1, "function": "Early" } ] },
        { "name": "B", "length": 2, "loop": true, "next": "A" } ] })");
    ASSERT_TRUE(set);
    const AnimationState* a = set->Find("A");
    ASSERT_NE(a, nullptr);
    // The last key is at 0.5 and the last event at 0.7; the later of the two wins, so the event is
    // not cut off.
    EXPECT_FLOAT_EQ(a->length, 0.7f) << "without a length: the last key or event";
    ASSERT_EQ(a->tracks.size(), 1u);
    EXPECT_FLOAT_EQ(a->tracks[0].keys[0].time, 0.0f) << "keys are sorted";
    // A single number fills all three components.
    EXPECT_EQ(a->tracks[0].keys[0].value, Vector3(0.5f, 0.5f, 0.5f));
    // Two numbers set x and y, and the scale keeps z at 1 instead of flattening the object.
    EXPECT_EQ(a->tracks[0].keys[1].value, Vector3(1, 2, 1));
    ASSERT_EQ(a->events.size(), 2u);
    EXPECT_EQ(a->events[0].function, "Early");
    const AnimationState* b = set->Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->loop);
    EXPECT_FLOAT_EQ(b->length, 2.0f);
    EXPECT_EQ(b->next, "A");
    EXPECT_EQ(set->Find("C"), nullptr);
}

TEST(AnimationStateSetTest, RejectsMalformedFilesWithTheReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // The whole message is compared, including the state and track it names, so rewording one in
    // the parser means changing it here too. Values are strict about type: alpha refuses a pair
    // and active refuses the number 1. A next state is looked up while parsing, so a wrong name is
    // found before anything plays.
    const Case cases[] = {
        {R"({})", "no \"states\" list"},
        {R"({"states": [ {"length": 1} ]})", "a state without a \"name\""},
        {R"({"states": [ {"name": "A"}, {"name": "A"} ]})", "state A is defined twice"},
        {R"({"states": [ {"name": "A", "tracks": [ {"property": "colour", "keys": [] } ]} ]})",
            "state A: unknown track property \"colour\""},
        {R"({"states": [ {"name": "A", "tracks": [ {"property": "alpha", "keys": [] } ]} ]})",
            "state A: track alpha has no keys"},
        {R"({"states": [ {"name": "A", "tracks": [ {"property": "alpha", "keys": [ {"time": 0, "value": [1, 2]} ] } ]} ]})",
            "state A: track alpha: a key needs a \"time\" and a alpha \"value\""},
        {R"({"states": [ {"name": "A", "tracks": [ {"property": "active", "keys": [ {"time": 0, "value": 1} ] } ]} ]})",
            "state A: track active: a key needs a \"time\" and a active \"value\""},
        {R"({"states": [ {"name": "A", "tracks": [ {"property": "scale", "keys": [ {"time": 0, "value": 1, "ease": "bouncy"} ] } ]} ]})",
            "state A: track scale: unknown ease \"bouncy\""},
        {R"({"states": [ {"name": "A", "events": [ {"time": 0} ]} ]})", "state A: an event needs a \"time\" and a \"function\""},
        {R"({"states": [ {"name": "A", "length": -1} ]})", "state A: \"length\" is not a number of seconds"},
        {R"({"states": [ {"name": "A", "next": "B"} ]})", "state A: next state B does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(AnimationStateSet::Parse(nlohmann::json::parse(c.text), "Test", error));
        EXPECT_EQ(error, c.reason);
    }
}

// Records the events the animator calls on its object.
struct EventSink : Component {
    std::vector<std::string> calls;
    std::vector<float> times;
    // Has to be set before one of the handlers below runs, since they read the state time through
    // it.
    Animator* animator = nullptr;
    std::string switchTo; // played from the "Switch" event
    void OnCreate() override
    {
        // Only these names get a handler here. An event with another name stays unhandled unless a
        // test binds it, which the warning test relies on.
        for (const char* name : {"Begin", "Middle", "End", "Switch", "Tick"}) {
            // The name is captured as a pointer to a string literal, which stays valid after the
            // loop.
            BindMessage(name, [this, name] {
                calls.push_back(name);
                // Read before the switch below, because Play puts the state time back to 0.
                times.push_back(animator->GetStateTime());
                if (std::string(name) == "Switch" && !switchTo.empty())
                    animator->Play(switchTo);
            });
        }
    }
};

// One object with an animator and a recorder, plus a child for tracks that carry a path. Four
// frames of 0.0625 s make up the 0.25 s of Open, Close and Spin.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<World>();
        // A step that is exact in binary, so key times are hit exactly.
        world->SetFixedDeltaTime(0.0625);
        Time::SetTimeScale(1.0f);
        object = SceneObject::Create("Popup");
        child = SceneObject::Create("Child", object);
        animator = object->AddComponent<Animator>();
        sink = object->AddComponent<EventSink>();
        sink->animator = animator;
        // The tracks and events of Open fall on whole frames: 0.125 is the second and 0.25 the
        // fourth. The child's tracks end halfway through the state, so they also have to hold
        // their last value until it is over.
        animator->SetStates(ParseSet(R"({ "states": [
            { "name": "Open", "length": 0.25, "next": "Idle",
              "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": 0.8 }, { "time": 0.25, "value": 1 } ] },
                          { "property": "position", "path": "Child",
                            "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.125, "value": [8, 4] } ] },
                          { "property": "active", "path": "Child",
                            "keys": [ { "time": 0, "value": false }, { "time": 0.125, "value": true } ] } ],
              "events": [ { "time": 0, "function": "Begin" }, { "time": 0.125, "function": "Middle" },
                          { "time": 0.25, "function": "End" } ] },
            { "name": "Idle", "length": 0, "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": 1 } ] } ] },
            { "name": "Close", "length": 0.25, "tracks": [ { "property": "scale",
                "keys": [ { "time": 0, "value": 1 }, { "time": 0.25, "value": 0.5 } ] } ],
              "events": [ { "time": 0.125, "function": "Switch" }, { "time": 0.25, "function": "End" } ] },
            { "name": "Spin", "length": 0.25, "loop": true,
              "events": [ { "time": 0.125, "function": "Tick" } ] } ] })"));
    }
    void TearDown() override
    {
        // The time scale is global, so a test that sets it to 0 would otherwise freeze the ones
        // after it.
        Time::SetTimeScale(1.0f);
        world.reset();
    }
    void Frames(int n) { world->RunFrames(n, 0.0625); }

    std::unique_ptr<World> world;
    // These raw pointers do not own their objects and must not be used once the world is gone.
    SceneObject* object = nullptr;
    SceneObject* child = nullptr;
    Animator* animator = nullptr;
    EventSink* sink = nullptr;
    Log::Capture log;
};

TEST_F(AnimatorTest, PlayShowsTheFirstFrameAtOnceAndTheTracksFollowGameTime)
{
    ASSERT_TRUE(animator->Play("Open"));
    // Play applies time 0 itself, so the popup is not seen at full size before the first frame.
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_FALSE(child->IsActiveSelf());
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->GetCurrentState(), "Open");

    Frames(1); // t = 0.0625
    // A quarter of the way from 0.8 to 1 is 0.85. The child's keys are only 0.125 apart, so it is
    // already halfway to (8, 4).
    EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 0.85f, 1e-5f);
    EXPECT_EQ(child->GetTransform().GetLocalPosition(), Vector3(4, 2, 0));
    // An active track does not blend: the child stays off until the key that turns it on is
    // reached.
    EXPECT_FALSE(child->IsActiveSelf());
    Frames(1); // t = 0.125
    EXPECT_TRUE(child->IsActiveSelf());
    Frames(2); // t = 0.25: the end
    EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(animator->GetCurrentState(), "Idle") << "the next state follows the end";
}

TEST_F(AnimatorTest, EventsFireOnceInTheFrameThatReachesThem)
{
    animator->Play("Open");
    EXPECT_TRUE(sink->calls.empty()) << "no handler runs inside Play";
    // The event at time 0 is held back until this frame, although the state time has moved past it
    // by then.
    Frames(1);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Begin"}));
    Frames(1);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Begin", "Middle"}));
    // The third frame covers 0.125 to 0.1875. The event at 0.125 has already fired, so the start
    // of the span must not count again.
    Frames(1);
    EXPECT_EQ(sink->calls.size(), 2u);
    Frames(1);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Begin", "Middle", "End"}));
    // The End handler still sees the time of Open; the move to Idle, whose time starts at 0, comes
    // after the events.
    EXPECT_FLOAT_EQ(sink->times.back(), 0.25f);
    Frames(5);
    EXPECT_EQ(sink->calls.size(), 3u);
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventItPassesInOrder)
{
    animator->Play("Open");
    // One step of four times the length: no event may be skipped, and the next state is still
    // entered.
    animator->Advance(1.0f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Begin", "Middle", "End"}));
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateEndsTheCurrentOne)
{
    sink->switchTo = "Open";
    animator->Play("Close");
    Frames(2); // Close reaches Switch at 0.125 and plays Open
    EXPECT_EQ(animator->GetCurrentState(), "Open");
    // Begin of Open is not called in the frame that switched to it; as with a Play from outside,
    // it waits for the next one.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Switch"}));
    // At 0.125 Close would put the scale at 0.75. Finding 0.8 shows that its tracks do not write
    // over the first frame of the state the handler started.
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Vector3(0.8f, 0.8f, 0.8f));
    Frames(4);
    // Close's own End never fired; Open ran through from its start.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Switch", "Begin", "Middle", "End"}));
}

TEST_F(AnimatorTest, PlayingAgainRestartsTheState)
{
    animator->Play("Open");
    Frames(2);
    animator->Play("Open");
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_FLOAT_EQ(animator->GetStateTime(), 0.0f);
    // Four frames run the second start to its end. Begin and Middle fire again because the restart
    // forgets what has fired, and the first run never reaches its End.
    Frames(4);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Begin", "Middle", "Begin", "Middle", "End"}));
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryLoop)
{
    animator->Play("Spin");
    Frames(10); // 0.625 s: loops at 0.125, 0.375, 0.625
    EXPECT_EQ(sink->calls.size(), 3u);
    EXPECT_TRUE(animator->IsPlaying());
    // The time goes from 0.625 to 3.125, and a Tick falls every 0.25 s from 0.875 up to and
    // including 3.125, which makes ten.
    animator->Advance(2.5f); // ten more loops in one frame
    EXPECT_EQ(sink->calls.size(), 13u);
}

TEST_F(AnimatorTest, AStateEndsHoldingItsLastFrame)
{
    animator->Play("Close");
    // With no state named, the Switch handler only records its call and Close can run to its end.
    sink->switchTo.clear();
    // Eight frames are twice the length, so the second half shows that the state stays put.
    // Without a next state its name is kept and only the playing flag drops.
    Frames(8);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->GetCurrentState(), "Close");
    EXPECT_NEAR(object->GetTransform().GetLocalScale().x, 0.5f, 1e-6f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Switch", "End"}));
}

TEST_F(AnimatorTest, ScaledTimeStopsWithTheTimeScaleUnscaledTimeGoesOn)
{
    Time::SetTimeScale(0.0f);
    animator->Play("Close");
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetStateTime(), 0.0f);
    animator->SetUnscaledTime(true);
    Frames(2);
    // Two unscaled frames give 2 * 0.0625 = 0.125; the two frames spent at time scale 0 are not
    // made up for.
    EXPECT_FLOAT_EQ(animator->GetStateTime(), 0.125f);
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndTheCurrentStateGoesOn)
{
    animator->Play("Open");
    Frames(1);
    EXPECT_FALSE(animator->Play("Opne"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on Popup: no state \"Opne\" in animations/Test"));
    EXPECT_EQ(animator->GetCurrentState(), "Open");
    // One frame before the failed call and three after it add up to 0.25, so End fires only if
    // that call neither stopped nor restarted Open.
    Frames(3);
    EXPECT_EQ(sink->calls.back(), "End");
}

TEST_F(AnimatorTest, AnEventNobodyHandlesIsAWarning)
{
    // With no length given and a single event at 0 the state lasts no time at all, yet its event
    // still has to be sent.
    animator->SetStates(ParseSet(R"({ "states": [ { "name": "A", "events": [ { "time": 0, "function": "Nobody" } ] } ] })"));
    animator->Play("A");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on Popup: nothing handles the event Nobody of state A"));
}

TEST_F(AnimatorTest, TheDefaultStatePlaysOnEnableUnlessAnotherWasAskedFor)
{
    animator->SetDefaultState("Idle");
    // The object was already active when the default was set, so it takes an off and on to reach
    // the enable that plays it.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");

    object->SetActive(false);
    animator->Play("Open"); // asked for while inactive: kept when the object shows again
    // The default is still Idle here, so the enable must not replace the state that was asked for.
    object->SetActive(true);
    EXPECT_EQ(animator->GetCurrentState(), "Open");
}

TEST_F(AnimatorTest, AnInactiveAnimatorDoesNotAdvance)
{
    animator->Play("Open");
    object->SetActive(false);
    // Four frames would complete Open on an active object. Here not even Begin at time 0 is
    // called.
    Frames(4);
    EXPECT_FLOAT_EQ(animator->GetStateTime(), 0.0f);
    EXPECT_TRUE(sink->calls.empty());
}

TEST(PopupAnimationsTest, TheReleaseFileOpensFromSmallAndCallsTheCompletionHandlers)
{
    Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
    // Sets are cached, so one loaded earlier could otherwise be returned in place of the file
    // under these roots.
    AnimationStateSet::ClearCache();
    auto set = AnimationStateSet::Load("Popup");
    ASSERT_NE(set, nullptr);
    const AnimationState* open = set->Find("PopupOpen");
    const AnimationState* complete = set->Find("PopupOpenComplete");
    const AnimationState* close = set->Find("PopupClose");
    ASSERT_TRUE(open && complete && close);

    // Looks only at tracks with an empty path, which animate the popup object itself, and returns
    // x, where single-number properties are read. A missing track gives -1, a value that none of
    // the checks below accepts, so it fails there.
    auto valueAt = [](const AnimationState& state, AnimationProperty property, float t) {
        for (const auto& track : state.tracks)
            if (track.property == property && track.path.empty())
                return track.Sample(t).x;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(valueAt(*open, AnimationProperty::SCALE, 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(valueAt(*open, AnimationProperty::ALPHA, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(valueAt(*open, AnimationProperty::SCALE, open->length), 1.0f);
    EXPECT_FLOAT_EQ(valueAt(*open, AnimationProperty::ALPHA, open->length), 1.0f);
    EXPECT_FLOAT_EQ(valueAt(*complete, AnimationProperty::SCALE, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(valueAt(*close, AnimationProperty::ALPHA, close->length), 0.0f);
    EXPECT_GE(open->length, 0.2f);
    EXPECT_LE(open->length, 0.35f);

    ASSERT_FALSE(open->events.empty());
    // Events are matched by name, so this has to equal the name bound by the handler letter for
    // letter. It is the last event and sits exactly at the length, so completion is reported once
    // the tracks have reached their final values.
    EXPECT_EQ(open->events.back().function, "OnCompleteOpenAniamtion");
    EXPECT_FLOAT_EQ(open->events.back().time, open->length);
    ASSERT_FALSE(close->events.empty());
    EXPECT_EQ(close->events.back().function, "OnCompleteCloseAniamtion");
    EXPECT_FLOAT_EQ(close->events.back().time, close->length);
}

} // namespace

namespace {

// The release popup animations on real widgets: alpha reaches the canvas group (or the graphic),
// positions of UI objects are anchored positions.
class AnimatorWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        AnimationStateSet::ClearCache();
        world = std::make_unique<World>();
        // Unlike 0.0625, this step is not exact in binary, so the tests allow some slack instead
        // of relying on a key being hit exactly.
        world->SetFixedDeltaTime(0.05);
    }
    void TearDown() override { world.reset(); }
    std::unique_ptr<World> world;
};

TEST_F(AnimatorWidgetsTest, PopupOpenFadesTheCanvasGroupInAndCloseFadesItOut)
{
    SceneObject* popup = SceneObject::Create("UIPopupPause");
    auto* group = popup->AddComponent<CanvasGroup>();
    auto* image = popup->AddComponent<Image>();
    auto* animator = popup->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetController("Popup"));
    bool opened = false;
    bool closed = false;
    // Its animator pointer stays null here, so a state played in this test must not raise one of
    // the events the recorder binds by itself.
    auto* sink = popup->AddComponent<EventSink>();
    // The handlers write to locals of this test by reference, so no frame may run after its body
    // has ended.
    sink->BindMessage("OnCompleteOpenAniamtion", [&] { opened = true; });
    sink->BindMessage("OnCompleteCloseAniamtion", [&] { closed = true; });

    animator->Play("PopupOpen");
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.0f) << "the group fades, the graphic keeps its colour";
    EXPECT_FLOAT_EQ(popup->GetTransform().GetLocalScale().x, 0.8f);
    // Two frames are 0.1 s, partway through the opening: the alpha has left 0 but is not yet 1.
    world->RunFrames(2, 0.05);
    EXPECT_GT(group->GetAlpha(), 0.3f);
    EXPECT_LT(group->GetAlpha(), 1.0f);
    EXPECT_FALSE(opened);
    // Six frames in all make 0.3 s. If PopupOpen is made longer than that, more frames are needed
    // here.
    world->RunFrames(4, 0.05);
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_NEAR(popup->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(animator->GetCurrentState(), "PopupOpenComplete");

    animator->Play("PopupClose");
    // Five frames allow 0.25 s for PopupClose to reach both its event and alpha 0.
    world->RunFrames(5, 0.05);
    EXPECT_TRUE(closed);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
}

TEST_F(AnimatorWidgetsTest, WithoutACanvasGroupTheGraphicFadesAndUiObjectsMoveByAnchoredPosition)
{
    SceneObject* object = SceneObject::Create("Badge");
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors lie on the same corner, so the rectangle does not stretch and the anchored
    // position is a plain offset from that point.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto* image = object->AddComponent<Image>();
    auto* animator = object->AddComponent<Animator>();
    std::string error;
    auto set = AnimationStateSet::Parse(nlohmann::json::parse(R"({ "states": [ { "name": "Slide", "tracks": [
        { "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [100, -50] } ] },
        { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.5 } ] } ] } ] })"),
        "Slide", error);
    ASSERT_TRUE(set) << error;
    animator->SetStates(std::make_shared<const AnimationStateSet>(std::move(*set)));
    animator->Play("Slide");
    // Ten frames are 0.5 s, half of the slide: x is 50, y is -25, and alpha is halfway from 1 to
    // 0.5, so 0.75.
    world->RunFrames(10, 0.05);
    EXPECT_NEAR(rect->GetAnchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect->GetAnchoredPosition().y, -25.0f, 1e-3f);
    EXPECT_NEAR(image->GetAlpha(), 0.75f, 1e-4f);
}

} // namespace
