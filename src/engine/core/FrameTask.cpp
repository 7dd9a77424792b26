#include "engine/core/FrameTask.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

std::coroutine_handle<> FrameTask::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    // A child hands control back to the task that awaited it; a root task simply ends.
    if (auto next = finished.promise().continuation)
        return next;
    return std::noop_coroutine();
}

void FrameTask::promise_type::unhandled_exception() noexcept
{
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Frame task failed: ") + e.what());
    } catch (...) {
        Log::Error("Frame task failed with an unknown error");
    }
}

bool FrameWait::await_suspend(std::coroutine_handle<> waiting) noexcept
{
    if (!TaskScheduler::IsRunningTask()) {
        Log::Error("A frame wait was awaited outside a started task; continuing at once");
        return false;
    }
    Begin();
    TaskScheduler::RegisterWait(this, waiting);
    return true;
}

void NextFrame::Begin() { m_frame = Time::FrameCount(); }
bool NextFrame::IsReady() const { return Time::FrameCount() > m_frame; }

} // namespace Engine
