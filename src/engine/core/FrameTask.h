#pragma once
// FrameTask: a routine that runs over several frames, written as a C++20 coroutine.
//
//   Engine::FrameTask Blink(Engine::SceneObject* target) {
//       for (int i = 0; i < 3; ++i) {
//           target->SetActive(false);
//           co_await Engine::WaitSeconds(0.2f);
//           target->SetActive(true);
//           co_await Engine::NextFrame();
//       }
//   }
//
// A component starts it with StartTask, which runs it at once up to its first wait and returns a
// handle. The scheduler resumes waiting tasks once per frame, in start order. Awaiting another
// FrameTask runs it as a child in the same frame and continues when the child has finished.
// A stopped task (by handle, or because its component was disabled or destroyed) is destroyed
// and never resumes.
#include "engine/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace Engine {

class FrameTask {
public:
    struct promise_type;
    using Handle = CoroutineHandle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        CoroutineHandle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineHandle<> continuation;
        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
        // Coroutine frames come from a pool of recycled blocks, so that starting a task in steady
        // play (a ball beginning its next movement) does not reach the heap once warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    FrameTask() = default;
    explicit FrameTask(Handle handle) : m_handle(handle) {}
    FrameTask(FrameTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }

    // Awaiting a task runs it as a child of the awaiting task.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    CoroutineHandle<> await_suspend(CoroutineHandle<> parent) noexcept
    {
        m_handle.promise().continuation = parent;
        return m_handle;
    }
    void await_resume() const noexcept {}

    Handle GetHandle() const { return m_handle; }

private:
    void Reset()
    {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

// How the scheduler wakes a suspended task. Waits on a frame or on a clock moment are woken from
// the scheduler's own records (a frame number, a timer queue per clock) and are never asked
// anything; a condition wait is asked once per frame.
namespace TaskWake {
// Each registers the wait with the running task and returns true; outside a started task it
// logs and returns false (the awaiting code continues at once).
bool AfterFrame(CoroutineHandle<> waiting);
bool AtMoment(double (*now)(), double until, CoroutineHandle<> waiting);
class Condition;
bool WhenReady(const Condition* condition, CoroutineHandle<> waiting);

// A wait on a condition: asked once per later frame until it holds.
class Condition {
public:
    virtual ~Condition() = default;
    virtual bool IsReady() const = 0;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle<> waiting) noexcept { return WhenReady(this, waiting); }
    void await_resume() const noexcept {}
};
} // namespace TaskWake

// Waits the given seconds on one clock (the moment is taken when the wait begins).
template <double (*Now)()>
class WaitOnClock {
public:
    explicit WaitOnClock(float seconds) : m_seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle<> waiting) noexcept
    {
        // A small tolerance: a float wait of 0.2 s must end at the frame that reaches 0.2 s.
        return TaskWake::AtMoment(Now, Now() + m_seconds - 1e-6, waiting);
    }
    void await_resume() const noexcept {}

private:
    float m_seconds;
};

// Scaled game time (frozen while the time scale is 0), unscaled game time, and real time.
using WaitSeconds = WaitOnClock<&Time::GetTimePrecise>;
using WaitSecondsUnscaled = WaitOnClock<&Time::UnscaledTimePrecise>;
using WaitSecondsRealtime = WaitOnClock<&Time::RealtimeSinceStartup>;

// Resumes in the next frame.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle<> waiting) noexcept { return TaskWake::AfterFrame(waiting); }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
class WaitUntil : public TaskWake::Condition {
public:
    explicit WaitUntil(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool IsReady() const override { return m_condition(); }

private:
    std::function<bool()> m_condition;
};

// Resumes in the first later frame in which the condition no longer holds.
class WaitWhile : public TaskWake::Condition {
public:
    explicit WaitWhile(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool IsReady() const override { return !m_condition(); }

private:
    std::function<bool()> m_condition;
};

} // namespace Engine
