/*
 * Runs the movement tasks frame by frame and checks where the target stands, how often the
 * completion callback fires and what gets logged. A test starts a task on the harness's host,
 * which runs it at once up to its first wait, and then calls Step to advance frames of 1/16
 * second. The starting call already shows the first frame's progress, so after n steps a
 * one-second move is at (n + 1) / 16. The completing frame comes one step after progress reaches
 * 1, and it sets the exact end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AnimationHarness.h"
#include "engine/core/Log.h"
#include "util/Move.h"

using namespace UtilTest;
using Engine::Vector3;
using Util::AnimationCurve;
using Util::EasingCurve::EASING_TYPE;
namespace Move = Util::Move;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Combines the harness with a counter, so a test can tell no completion from one and from several.
class MoveTest : public ::testing::Test, public AnimationHarness {
protected:
    Util::Action<> Done()
    {
        // The callback holds a pointer to the fixture, so a task using it must not outlive the
        // test.
        return [this] { ++completions; };
    }
    int completions = 0;
};

} // namespace

TEST_F(MoveTest, MoveByTimeOnADestroyedTargetCompletesAtOnceWithoutPlacing)
{
    Target().SetPosition({5, 5, 5});
    Engine::SceneObject::Destroy(targetObject);
    const auto handle = host->StartTask(
        Move::MoveByTime(Target(), {0, 0, 0}, {1, 1, 1}, true, 1.0f, EASING_TYPE::linear, Done()));
    // No frame has been stepped yet, so the callback ran inside StartTask and the task was already
    // over when the handle came back.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsValid());
    // The destroyed object can still be read until the frame ends. It stays at (5, 5, 5), which
    // shows that not even the start position was applied.
    EXPECT_EQ(Target().GetPosition(), (Vector3{5, 5, 5}));
}

TEST_F(MoveTest, MoveByTimeCompletesInTheFrameItsTargetIsDestroyed)
{
    host->StartTask(Move::MoveByTime(Target(), {0, 0, 0}, {1, 0, 0}, true, 1.0f, EASING_TYPE::linear, Done()));
    Step(2);
    EXPECT_EQ(completions, 0);
    Engine::SceneObject::Destroy(targetObject);
    Step(); // completes, then the object goes at the end of the frame
    EXPECT_EQ(completions, 1);
    // A one-second move takes 16 steps, so 20 more would reveal a second completion from a task
    // that was still running.
    Step(20);
    EXPECT_EQ(completions, 1);
}

TEST(Move, OtherMovesStopQuietlyWhenTheirTargetIsDestroyed)
{
    using Start = std::function<Engine::FrameTask(Engine::Transform&, Util::Action<>)>;
    // Unlike MoveByTime, these moves end without calling back when the target goes, so code that
    // waits for their callback must not count on it after a destroy.
    const std::pair<const char*, Start> cases[] = {
        {"MoveBySpeed eased",
         [](Engine::Transform& t, Util::Action<> done) {
             return Move::MoveBySpeed(t, {0, 0, 0}, {1, 0, 0}, true, false, 1.0f, EASING_TYPE::linear, done);
         }},
        {"MoveBySpeed curve",
         [](Engine::Transform& t, Util::Action<> done) {
             return Move::MoveBySpeed(t, {0, 0, 0}, {1, 0, 0}, true, 1.0f, AnimationCurve::Linear(0, 0, 1, 1), done);
         }},
        {"BezierMoveByTime",
         [](Engine::Transform& t, Util::Action<> done) {
             return Move::BezierMoveByTime(t, Move::GetRandomBezierPosSmall({0, 0, 0}, {1, 1, 0}, {2, 0, 0}), true,
                                           false, 1.0f, EASING_TYPE::linear, done);
         }},
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        // Each case destroys its target, so it needs a fresh harness.
        AnimationHarness run;
        int done = 0;
        const auto handle = run.host->StartTask(start(run.Target(), [&done] { ++done; }));
        run.Step(2);
        Engine::SceneObject::Destroy(run.targetObject);
        run.Step(30); // the object is gone after the first of these frames
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(run.host->IsTaskRunning(handle));
    }
}

TEST(Move, ArrivalTimeZeroCompletesOnTheFirstAdvance)
{
    struct Case {
        const char* name;
        Vector3 from, to;
        float speed;
        bool curve;
        float timeScale;
        bool warns;
    };
    // The arrival time is distance over speed. No distance gives 0 without a complaint; a speed of
    // zero or below cannot give a usable time, so it is treated as arrival at once and logged as a
    // warning.
    const Case cases[] = {
        {"zero distance", {2, 3, 0}, {2, 3, 0}, 4.0f, false, 1.0f, false},
        {"zero distance, time frozen", {2, 3, 0}, {2, 3, 0}, 4.0f, false, 0.0f, false},
        {"zero distance, curve", {2, 3, 0}, {2, 3, 0}, 4.0f, true, 1.0f, false},
        {"zero speed", {0, 0, 0}, {2, 0, 0}, 0.0f, false, 1.0f, true},
        {"negative speed", {0, 0, 0}, {2, 0, 0}, -3.0f, false, 1.0f, true},
        {"zero speed, curve", {0, 0, 0}, {2, 0, 0}, 0.0f, true, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness run;
        Engine::Log::Capture log;
        Engine::Time::SetTimeScale(c.timeScale);
        // Runs one frame under the new time scale before the move starts. With the scale at 0 the
        // move must still finish, so completion cannot depend on time passing.
        run.Step();
        int done = 0;
        auto onDone = [&done] { ++done; };
        run.host->StartTask(c.curve ? Move::MoveBySpeed(run.Target(), c.from, c.to, true, c.speed,
                                                        AnimationCurve::Linear(0, 0, 1, 1), onDone)
                                    : Move::MoveBySpeed(run.Target(), c.from, c.to, true, false, c.speed,
                                                        EASING_TYPE::easeInQuad, onDone));
        // Even with nothing to travel, the callback waits for the next frame and does not fire
        // inside StartTask.
        EXPECT_EQ(done, 0);
        run.Step();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(run.Target().GetPosition(), c.to);
        // Compares both ways: the warning must be there for a bad speed and must be absent for a
        // zero distance.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "speed"), c.warns);
        // The time scale is a static setting and not part of run, so it is put back before the
        // next case.
        Engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(MoveTest, MoveByTimeWithoutDurationCompletesOneFrameLater)
{
    host->StartTask(Move::MoveByTime(Target(), {0, 0, 0}, {3, 0, 0}, true, 0.0f, EASING_TYPE::linear, Done()));
    // The end position is applied during StartTask, while the callback comes with the following
    // frame.
    EXPECT_EQ(Target().GetPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);
}

TEST(Move, PlacesWorldOrLocalPosition)
{
    struct Case {
        const char* name;
        bool isWorld;
        Vector3 world, local;
    };
    // The target's parent sits at (10, 0, 0) with scale 2.
    const Case cases[] = {
        {"world", true, {1, 2, 0}, {-4.5f, 1, 0}},
        {"local", false, {12, 4, 0}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness run;
        auto* parent = Engine::SceneObject::Create("parent");
        parent->GetTransform().SetPosition({10, 0, 0});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        run.targetObject->SetParent(parent, false);
        using MoveFn = std::function<Engine::FrameTask()>;
        // Stored as functions so that each task is created just before it starts. All of them pass
        // an empty callback, which the moves have to accept.
        const MoveFn moves[] = {
            [&] { return Move::MoveByTime(run.Target(), {0, 0, 0}, {1, 2, 0}, c.isWorld, 0.25f, EASING_TYPE::linear, {}); },
            [&] {
                return Move::MoveBySpeed(run.Target(), {0, 0, 0}, {1, 2, 0}, c.isWorld, false, 10.0f,
                                         EASING_TYPE::linear, {});
            },
            [&] {
                return Move::MoveBySpeed(run.Target(), {0, 0, 0}, {1, 2, 0}, c.isWorld, 10.0f,
                                         AnimationCurve::Linear(0, 0, 1, 1), {});
            },
            [&] {
                return Move::BezierMoveByTime(run.Target(), Move::GetRandomBezierPosSmall({0, 0, 0}, {5, 5, 0}, {1, 2, 0}),
                                              c.isWorld, false, 0.25f, EASING_TYPE::linear, {});
            },
        };
        for (const auto& move : moves) {
            // Puts the target somewhere else first, so the result of the previous move cannot
            // satisfy the checks.
            run.Target().SetLocalPosition({7, 7, 7});
            run.host->StartTask(move());
            // Six steps are enough for all four: the timed moves last 0.25 s, or 4 frames, and
            // covering a distance of 2.24 at speed 10 takes about 0.22 s.
            run.Step(6);
            ExpectNear(run.Target().GetPosition(), c.world);
            ExpectNear(run.Target().GetLocalPosition(), c.local);
        }
    }
}

TEST_F(MoveTest, EaseOutBackMoveOvershootsByAThirtySeventh)
{
    float peak = 0.0f;
    // Three seconds make 48 frames, so frame 32 falls on progress 2/3, exactly where the curve
    // peaks. Another duration could step over the peak and miss the tight tolerance.
    host->StartTask(Move::MoveByTime(Target(), {0, 0, 0}, {1, 0, 0}, true, 3.0f, EASING_TYPE::easeOutBack, Done()));
    while (completions == 0) {
        peak = std::max(peak, Target().GetPosition().x);
        Step();
    }
    EXPECT_NEAR(peak, 1.0f + 1.0f / 27.0f, 1e-4f);
    EXPECT_EQ(Target().GetPosition(), (Vector3{1, 0, 0}));
}

TEST_F(MoveTest, FinalFrameSetsTheExactEnd)
{
    // easeOutExpo stops short of the end at progress 1; the completing frame puts the exact end.
    const Vector3 to{1, -2, 3};
    host->StartTask(Move::MoveByTime(Target(), {0, 0, 0}, to, true, 0.25f, EASING_TYPE::easeOutExpo, Done()));
    // The move spans 4 frames, so after 3 steps progress is 4/4 = 1. The curve still gives only 1
    // - 1/1024 there, which leaves x at about 0.999.
    Step(3);
    EXPECT_NE(Target().GetPosition(), to);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(Target().GetPosition(), to);
    EXPECT_EQ(completions, 1);
}

TEST(Move, BezierFollowsDeCasteljau)
{
    struct Case {
        const char* name;
        // The first level holds the control points; the levels after it are working space, each
        // one point shorter. The later rows show that missing or short working levels change
        // nothing in the result.
        Move::BezierPath path;
        int steps; // after the start frame; progress = (steps + 1) / 16
        Vector3 expected;
    };
    // Worked for the quadratic quarter: at 0.25 the first pass gives (0.25, 0.5) and (1.25, 1.5),
    // and blending those gives (0.5, 0.75).
    const Case cases[] = {
        {"quadratic middle", Move::GetRandomBezierPosSmall({0, 0, 0}, {1, 2, 0}, {2, 0, 0}), 7, {1, 1, 0}},
        {"quadratic quarter", Move::GetRandomBezierPosSmall({0, 0, 0}, {1, 2, 0}, {2, 0, 0}), 3, {0.5f, 0.75f, 0}},
        {"cubic middle",
         {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{}, {}, {}}, {{}, {}}, {{}}},
         7,
         {0.5f, 0.75f, 0}},
        {"control points only", {{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}}, 7, {1, 1, 0}},
        {"short working levels", {{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {{}}}, 7, {1, 1, 0}},
        {"single point", {{{4, 4, 4}}}, 3, {4, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness run;
        int done = 0;
        run.host->StartTask(
            Move::BezierMoveByTime(run.Target(), c.path, true, false, 1.0f, EASING_TYPE::linear, [&done] { ++done; }));
        run.Step(c.steps);
        ExpectNear(run.Target().GetPosition(), c.expected);
        run.Step(16 - c.steps);
        EXPECT_EQ(done, 1);
        // The end is the last control point of the first level, compared exactly because the
        // completing frame sets it directly.
        EXPECT_EQ(run.Target().GetPosition(), c.path.front().back());
    }
}

TEST(Move, BezierClampsTheEasedProgressToThePath)
{
    // Chosen because they leave 0..1: easeInBack dips below 0, easeOutBack rises above 1 and the
    // elastic curve does both.
    for (auto type : {EASING_TYPE::easeInBack, EASING_TYPE::easeOutBack, EASING_TYPE::easeInOutElastic}) {
        SCOPED_TRACE(std::string(Util::EasingCurve::GetName(type)));
        AnimationHarness run;
        int done = 0;
        // A straight path: a clamped parameter keeps x within 0..1.
        run.host->StartTask(Move::BezierMoveByTime(run.Target(), Move::GetRandomBezierPosSmall({0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}),
                                                   true, false, 1.0f, type, [&done] { ++done; }));
        float lowest = 10.0f, highest = -10.0f;
        while (done == 0) {
            lowest = std::min(lowest, run.Target().GetPosition().x);
            highest = std::max(highest, run.Target().GetPosition().x);
            run.Step();
        }
        EXPECT_GE(lowest, 0.0f);
        EXPECT_LE(highest, 1.0f);
        // The loop stops before sampling the completing frame, so this 1 has to come from an eased
        // frame and not from the final placement.
        EXPECT_EQ(highest, 1.0f);
    }
}

TEST_F(MoveTest, BezierWithoutControlPointsFinishesAtOnce)
{
    // The capture has to exist before the task starts, because the error is logged during
    // StartTask.
    Engine::Log::Capture log;
    Target().SetPosition({3, 3, 3});
    host->StartTask(Move::BezierMoveByTime(Target(), {}, true, false, 1.0f, EASING_TYPE::linear, Done()));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Target().GetPosition(), (Vector3{3, 3, 3}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "BezierMoveByTime"));
}

TEST_F(MoveTest, SmallBezierPathHasThreeLevels)
{
    const auto path = Move::GetRandomBezierPosSmall({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    ASSERT_EQ(path.size(), 3u);
    // Despite the function's name the three points come back unchanged and in the order given.
    EXPECT_EQ(path[0], (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    EXPECT_EQ(path[1].size(), 2u);
    EXPECT_EQ(path[2].size(), 1u);
}

TEST(Move, CurveOutputIsClampedToTheLine)
{
    struct Case {
        const char* name;
        AnimationCurve curve;
        float atHalf; // share of the way shown at progress 0.5
    };
    // The middle key lies outside 0..1 on purpose. At progress 0.5 the curve yields 1.6 or -0.7,
    // which must show as the end or the start of the line.
    const Case cases[] = {
        {"overshooting", AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.6f, 0, 0}, {1, 1, 0, 0}}), 1.0f},
        {"undershooting", AnimationCurve({{0, 0, 0, 0}, {0.5f, -0.7f, 0, 0}, {1, 1, 0, 0}}), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness run;
        int done = 0;
        // Two units at one unit a second: progress grows by 1/32 a frame.
        run.host->StartTask(Move::MoveBySpeed(run.Target(), {0, 0, 0}, {2, 0, 0}, true, 1.0f, c.curve, [&done] { ++done; }));
        float lowest = 10.0f, highest = -10.0f;
        for (int step = 0; done == 0; ++step) {
            const float share = run.Target().GetPosition().x / 2.0f;
            // The start frame counts as one, so step 15 is progress 16/32 = 0.5, right on the
            // middle key.
            if (step == 15) {
                EXPECT_EQ(share, c.atHalf);
            }
            lowest = std::min(lowest, share);
            highest = std::max(highest, share);
            run.Step();
        }
        EXPECT_GE(lowest, 0.0f);
        EXPECT_LE(highest, 1.0f);
    }
}
