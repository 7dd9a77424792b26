// The local services' worker thread at the end of the program: RunAllNow answers what waits.
#include <gtest/gtest.h>

#include "RunAllNowCheck.h"
#include "services/worker/ServiceWorker.h"

namespace {

TEST(ServiceWorker, RunAllNowRunsEveryWaitingJobInOrderAndTheJobsTheyPost)
{
    EXPECT_EQ(RunAllNowOn<Services::Worker>(), RunAllNowExpected());
}

} // namespace
