// The local services' thread-free worker of the web build, built here under another name so that
// it runs beside the thread version: jobs wait until the frame loop wakes the worker, then run in
// order of their moment and of posting, jobs they post and that are due run in the same round, and
// a job that wakes the worker again does not start a nested round.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/worker/ServiceClock.h"
#include "RunAllNowCheck.h"

#define __EMSCRIPTEN__ 1
#define Worker WebWorkerUnderTest
#include "../../src/services/worker/WebServiceWorker.cpp"
#include "../../src/services/worker/WorkerDue.cpp"
#undef Worker
#undef __EMSCRIPTEN__

namespace {

using Services::ManualClock;
using Worker = Services::WebWorkerUnderTest;

struct Fixture {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Worker worker{clock};
    std::vector<std::string> ran;
    std::function<void()> Note(std::string name)
    {
        return [this, name] { ran.push_back(name); };
    }
};

TEST(WebServiceWorker, JobsRunOnlyWhenWokenAndInOrderOfTheirMoment)
{
    Fixture f;
    f.worker.Post(0.5, f.Note("late"));
    f.worker.Post(0.0, f.Note("now-1"));
    f.worker.Post(0.0, f.Note("now-2"));
    f.worker.Post(0.2, f.Note("soon"));
    EXPECT_TRUE(f.ran.empty()); // posting runs nothing: the frame loop does
    f.worker.Wake();
    EXPECT_EQ(f.ran, (std::vector<std::string>{"now-1", "now-2"}));
    f.clock->Advance(0.3);
    f.worker.WaitIdle();
    EXPECT_EQ(f.ran, (std::vector<std::string>{"now-1", "now-2", "soon"}));
    f.clock->Advance(0.3);
    f.worker.Wake();
    EXPECT_EQ(f.ran.back(), "late");
}

TEST(WebServiceWorker, ADueJobPostedByAJobRunsInTheSameRoundAndAWakeFromAJobDoesNotNest)
{
    Fixture f;
    f.worker.Post(0.0, [&] {
        f.worker.Post(0.0, f.Note("posted now"));
        f.worker.Post(1.0, f.Note("posted later"));
        f.worker.Wake();
        f.ran.push_back("first done");
    });
    f.worker.Wake();
    // The job posted from the first one ran after it, in the same round, not inside it.
    EXPECT_EQ(f.ran, (std::vector<std::string>{"first done", "posted now"}));
}

TEST(WebServiceWorker, JobsNotYetDueAreDroppedWithTheWorker)
{
    auto clock = std::make_shared<ManualClock>();
    auto held = std::make_shared<int>(0);
    {
        Worker worker(clock);
        worker.Post(5.0, [held] { ++*held; });
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

TEST(WebServiceWorker, WakeAllRunsTheDueJobsOfEveryLiveWorker)
{
    auto clock = std::make_shared<ManualClock>();
    std::vector<std::string> ran;
    auto first = std::make_unique<Worker>(clock);
    Worker second(clock);
    first->Post(0.0, [&] { ran.push_back("first"); });
    second.Post(0.0, [&] { ran.push_back("second"); });
    Worker::WakeAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // A worker made later is woken after `second`; a job of `second` that ends it means it is
    // skipped, never woken after its end.
    first = std::make_unique<Worker>(clock);
    first->Post(0.0, [&] { ran.push_back("ended first"); });
    second.Post(0.0, [&] { first.reset(); });
    Worker::WakeAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}


// RunAllNow, as the thread version does it (ServiceWorkerTest.cpp).
TEST(WebServiceWorker, RunAllNowRunsEveryWaitingJobInOrderAndTheJobsTheyPost)
{
    EXPECT_EQ(RunAllNowOn<Worker>(), RunAllNowExpected());
}

} // namespace
