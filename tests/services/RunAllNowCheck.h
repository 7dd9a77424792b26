#pragma once
// What both worker versions (threads, and the web's frame loop) must do on RunAllNow: every waiting
// job runs at once, in the order of their moments, and so do the jobs they post.
#include <memory>
#include <string>
#include <vector>

#include "services/worker/ServiceClock.h"

template <class AnyWorker>
std::vector<std::string> RunAllNowOn()
{
    auto clock = std::make_shared<Services::ManualClock>();
    AnyWorker worker{clock};
    std::vector<std::string> ran; // read after RunAllNow, which returns once the worker is idle
    worker.Post(5.0, [&] { ran.push_back("late"); });
    worker.Post(0.3, [&] {
        ran.push_back("answer");
        worker.Post(0.3, [&] { ran.push_back("its follow-up"); });
    });
    worker.RunAllNow();
    return ran;
}

inline std::vector<std::string> RunAllNowExpected() { return {"answer", "late", "its follow-up"}; }
