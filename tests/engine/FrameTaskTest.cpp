/*
 * Checks the coroutine tasks that a component starts and the World resumes frame by frame.
 * StartTask runs the body up to its first wait, and later calls to Step carry it on. Tasks append
 * strings to a shared trace, so comparing that vector checks both what ran and in which order.
 * Frames last a fixed 0.1 s, which turns waits in seconds into exact frame counts. Stopping a
 * handle, or disabling, deactivating or destroying the owner, must end a task at its current or
 * next wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

struct Host : Component {
    std::vector<std::string>* trace = nullptr;
};

// Records one entry before each wait and a last one after the loop, so two frames give name0,
// name1 and namedone. The name is taken by value because the coroutine still needs it after the
// caller's temporary is gone. The trace is only referenced and must outlive the task.
FrameTask Steps(std::vector<std::string>& trace, std::string name, int frames)
{
    for (int i = 0; i < frames; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    trace.push_back(name + "done");
}

FrameTask Child(std::vector<std::string>& trace)
{
    trace.push_back("child-start");
    co_await NextFrame();
    trace.push_back("child-end");
}

// Awaits two children in a row, so the trace shows whether the parent goes on, and enters the next
// child, in the frame where the first one ends.
FrameTask Parent(std::vector<std::string>& trace)
{
    trace.push_back("parent-start");
    co_await Child(trace);
    trace.push_back("parent-after-child");
    co_await Child(trace);
    trace.push_back("parent-end");
}

class FrameTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<World>();
        world->SetFixedDeltaTime(0.1);
        object = SceneObject::Create("host");
        host = object->AddComponent<Host>();
    }
    // Members are destroyed in reverse order, which would remove the trace before the world.
    // Dropping the world here ends it while the trace its tasks refer to still exists.
    void TearDown() override { world.reset(); }

    std::unique_ptr<World> world;
    SceneObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
};

} // namespace

TEST_F(FrameTaskTest, RunsAtOnceUpToFirstWaitThenOncePerFrame)
{
    host->StartTask(Steps(trace, "a", 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1"}));
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1", "adone"}));
    EXPECT_EQ(world->GetTasks().Count(), 0u);
}

TEST_F(FrameTaskTest, ResumesInStartOrder)
{
    host->StartTask(Steps(trace, "a", 1));
    host->StartTask(Steps(trace, "b", 1));
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "adone", "bdone"}));
}

TEST_F(FrameTaskTest, ChildTaskRunsInlineAndParentContinuesInTheSameFrame)
{
    host->StartTask(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    // One step finishes the first child, returns to the parent and runs the second child up to its
    // wait.
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child",
                                               "child-start"}));
    world->Step(0);
    EXPECT_EQ(trace.back(), "parent-end");
}

TEST_F(FrameTaskTest, StoppedByHandleNeverResumes)
{
    TaskHandle handle = host->StartTask(Steps(trace, "a", 5));
    EXPECT_TRUE(host->IsTaskRunning(handle));
    // StopTask also clears the handle passed to it. The five frames that follow would have been
    // enough for the task to reach "adone".
    host->StopTask(handle);
    EXPECT_FALSE(handle.IsValid());
    world->RunFrames(5, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
}

TEST_F(FrameTaskTest, DisablingOrDeactivatingOrDestroyingStopsTasks)
{
    struct Case {
        const char* name;
        void (*act)(SceneObject*, Host*);
    };
    const Case cases[] = {
        {"component disabled", [](SceneObject*, Host* h) { h->SetEnabled(false); }},
        {"object deactivated", [](SceneObject* o, Host*) { o->SetActive(false); }},
        {"object destroyed", [](SceneObject* o, Host*) { SceneObject::Destroy(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create("victim");
        Host* h = o->AddComponent<Host>();
        std::vector<std::string> local;
        h->StartTask(Steps(local, "t", 10));
        // Taken before the action, because the plain pointer can't tell whether the object
        // survived. The destroyed case then skips the re-enabling below.
        std::weak_ptr<SceneObject> alive = o->GetWeak();
        c.act(o, h);
        world->RunFrames(3, 0);
        EXPECT_EQ(local, (std::vector<std::string>{"t0"}));
        if (!alive.expired()) {
            // Re-enabling does not bring the stopped task back.
            o->SetActive(true);
            h->SetEnabled(true);
            world->RunFrames(2, 0);
            EXPECT_EQ(local, (std::vector<std::string>{"t0"}));
        }
    }
}

TEST_F(FrameTaskTest, TaskThatDestroysItsOwnObjectStopsAtItsNextWait)
{
    // State comes in as parameters, not captures. A coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object, which would have to outlive the task.
    auto selfDestroy = [](SceneObject* o, std::vector<std::string>& t) -> FrameTask {
        t.push_back("before");
        // Destroy doesn't cut the running body short: it continues to its next wait, which is why
        // "same-frame" is still recorded.
        SceneObject::Destroy(o);
        t.push_back("same-frame");
        co_await NextFrame();
        t.push_back("never");
    };
    SceneObject* o = SceneObject::Create("self");
    Host* h = o->AddComponent<Host>();
    h->StartTask(selfDestroy(o, trace));
    world->RunFrames(3, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "same-frame"}));
    EXPECT_EQ(world->FindObject("self"), nullptr);
}

TEST_F(FrameTaskTest, TaskDisablingItsOwnerFromInsideDoesNotResume)
{
    auto body = [](Host* h, std::vector<std::string>& t) -> FrameTask {
        co_await NextFrame();
        t.push_back("disable");
        h->SetEnabled(false);
        co_await NextFrame();
        t.push_back("never");
    };
    host->StartTask(body(host, trace));
    world->RunFrames(4, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"disable"}));
}

// At scale 0.5 a 0.1 s frame adds only 0.05 s of scaled time, so a 0.5 s wait takes 10 frames.
// Unscaled and realtime waits ignore the scale and take 5.
TEST_F(FrameTaskTest, WaitsFollowTheirTimeBase)
{
    struct Case {
        const char* name;
        float timeScale;
        int kind; // 0 scaled, 1 unscaled, 2 realtime
        int expectedFrames;
    };
    // Fixed frame time 0.1 s; each task waits 0.5 s.
    const Case cases[] = {
        {"scaled at 1", 1.0f, 0, 5},
        {"scaled at 0.5", 0.5f, 0, 10},
        {"unscaled at 0.5", 0.5f, 1, 5},
        {"realtime at 0.5", 0.5f, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        auto wait = [](int kind, bool& flag) -> FrameTask {
            if (kind == 0)
                co_await WaitSeconds(0.5f);
            else if (kind == 1)
                co_await WaitSecondsUnscaled(0.5f);
            else
                co_await WaitSecondsRealtime(0.5f);
            flag = true;
        };
        host->StartTask(wait(c.kind, done));
        int frames = 0;
        // The limit of 100 frames makes a wait that never ends fail the test instead of hanging
        // it.
        while (!done && frames < 100) {
            world->Step(0);
            ++frames;
        }
        EXPECT_EQ(frames, c.expectedFrames);
    }
    // The time scale is set through a static call, not on the fixture's world, so it is put back
    // to 1 for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(FrameTaskTest, ZeroTimeScaleFreezesScaledWaits)
{
    Time::SetTimeScale(0.0f);
    bool done = false;
    auto wait = [](bool& flag) -> FrameTask {
        co_await WaitSeconds(0.2f);
        flag = true;
    };
    host->StartTask(wait(done));
    // Fifty frames at scale zero add nothing to the wait. Once the scale is 1 again, two frames of
    // 0.1 s cover the full 0.2 s.
    world->RunFrames(50, 0);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    world->RunFrames(2, 0);
    EXPECT_TRUE(done);
}

TEST_F(FrameTaskTest, WaitUntilAndWhileCheckEachLaterFrame)
{
    int counter = 0;
    std::vector<int> seen;
    auto body = [](int& n, std::vector<int>& out) -> FrameTask {
        co_await WaitUntil([&n] { return n >= 3; });
        out.push_back(n);
        co_await WaitWhile([&n] { return n < 6; });
        out.push_back(n);
    };
    host->StartTask(body(counter, seen));
    for (int i = 0; i < 10; ++i) {
        // The counter rises before each step, so the third step sees 3 and the sixth sees 6. It
        // goes on to 10, so a late check would record a larger number.
        ++counter;
        world->Step(0);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 6}));
}

TEST_F(FrameTaskTest, StartRefusedOnInactiveComponent)
{
    Log::Capture capture;
    object->SetActive(false);
    TaskHandle handle = host->StartTask(Steps(trace, "a", 1));
    EXPECT_FALSE(handle.IsValid());
    // A refused task doesn't run even the part before its first wait.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(FrameTaskTest, TaskStartedFromTaskWaitsForNextFrame)
{
    auto outer = [](Host* h, std::vector<std::string>& t) -> FrameTask {
        co_await NextFrame();
        t.push_back("outer");
        // The inner body runs at once inside the outer one and records "inner0", but it isn't
        // resumed again in the frame that started it.
        h->StartTask(Steps(t, "inner", 1));
        co_await NextFrame();
    };
    host->StartTask(outer(host, trace));
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner0"}));
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner0", "innerdone"}));
}

TEST_F(FrameTaskTest, DestroyingWhileAChildTaskWaitsFreesTheWholeChain)
{
    SceneObject* o = SceneObject::Create("nested");
    Host* h = o->AddComponent<Host>();
    h->StartTask(Parent(trace));
    // The child is suspended and the parent is waiting on it. Neither may continue, and the task
    // count must return to zero.
    SceneObject::Destroy(o);
    world->RunFrames(3, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_EQ(world->GetTasks().Count(), 0u);
}

namespace {

FrameTask Sleep(std::vector<std::string>& trace, std::string name, float seconds)
{
    co_await WaitSeconds(seconds);
    trace.push_back(name);
}

} // namespace

// "late" starts before "early" but waits longer, 0.3 s against 0.25 s. Both are due in the third
// frame, so waking by due time would swap them, while start order keeps "late" first.
TEST_F(FrameTaskTest, WaitsOfEveryKindDueInOneFrameResumeInStartOrder)
{
    // Frame time 0.1 s: every wait below is over in the third frame.
    int frame = 0;
    auto condition = [](int& n, std::vector<std::string>& t) -> FrameTask {
        co_await WaitUntil([&n] { return n >= 3; });
        t.push_back("until");
    };
    auto frames = [](std::vector<std::string>& t) -> FrameTask {
        co_await NextFrame();
        co_await NextFrame();
        co_await NextFrame();
        t.push_back("frames");
    };
    host->StartTask(Sleep(trace, "late", 0.3f));
    host->StartTask(condition(frame, trace));
    host->StartTask(Sleep(trace, "early", 0.25f));
    host->StartTask(frames(trace));
    auto unscaled = [](std::vector<std::string>& t) -> FrameTask {
        co_await WaitSecondsUnscaled(0.3f);
        t.push_back("unscaled");
    };
    host->StartTask(unscaled(trace));
    // The loop leaves frame at 3, so the condition first holds in the separate step after it.
    for (frame = 1; frame <= 2; ++frame)
        world->Step(0);
    EXPECT_TRUE(trace.empty());
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "until", "early", "frames", "unscaled"}));
}

TEST_F(FrameTaskTest, StoppedSleepingTaskNeverWakesNorWakesTheTaskAfterIt)
{
    TaskHandle sleeper = host->StartTask(Sleep(trace, "stopped", 0.2f));
    host->StopTask(sleeper);
    world->Step(0); // the stopped task's place is freed here and taken by the next task
    host->StartTask(Sleep(trace, "next", 1.0f));
    int frames = 0;
    while (trace.empty() && frames < 30) {
        world->Step(0);
        ++frames;
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"next"}));
    // A full second takes 10 frames. If the stopped task's 0.2 s wake-up reached the task that
    // took its place, the count would be smaller.
    EXPECT_EQ(frames, 10);
}

// Stops 500 sleepers that are due far in the future and checks that the remaining 0.5 s wait still
// ends in the fifth frame, not the fourth. The final count of zero shows the stopped tasks are no
// longer held.
TEST_F(FrameTaskTest, ManyStoppedSleepersLeaveTheOthersOnTime)
{
    std::vector<TaskHandle> stopped;
    for (int i = 0; i < 500; ++i)
        stopped.push_back(host->StartTask(Sleep(trace, "never", 1.0e6f)));
    host->StartTask(Sleep(trace, "kept", 0.5f));
    for (TaskHandle handle : stopped)
        host->StopTask(handle);
    world->RunFrames(4, 0);
    EXPECT_TRUE(trace.empty());
    world->Step(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(world->GetTasks().Count(), 0u);
}
