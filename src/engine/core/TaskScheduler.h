#pragma once
// Runs the frame tasks: starts them, resumes them once per frame in start order, and stops them
// by handle or by owner. One scheduler belongs to the world. A task waiting for the next frame
// carries its frame number, one waiting for a moment sits in the timer queue of its clock until
// the moment comes; only condition waits are asked each frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameTask.h"

namespace Engine {

class Component;

struct TaskHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait. The handle is invalid when it finished already.
    TaskHandle Start(FrameTask task, Component* owner = nullptr);
    void Stop(TaskHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(TaskHandle handle) const;
    std::size_t Count() const;

    // Resumes every task whose wait is over, in start order. Tasks started meanwhile wait for
    // the next frame.
    void Tick();

    static bool IsRunningTask();

    enum class WakeKind : uint8_t { None, Frame, Moment, Condition };

    // What the suspended task of an entry waits for (filled by the waits through TaskWake).
    struct Waiting {
        CoroutineHandle<> leaf;                          // the coroutine to resume
        const TaskWake::Condition* condition = nullptr; // WakeKind::Condition
        int64_t frame = 0;                               // WakeKind::Frame: resumes once past it
        WakeKind kind = WakeKind::None;
        bool due = false;                                // WakeKind::Moment: its moment has come
    };

private:
    struct Entry {
        uint64_t id = 0;
        FrameTask root;
        Component* owner = nullptr;
        Waiting waiting;
        bool running = false;
        bool stopped = false;
    };

    struct Timer {
        double until;
        uint64_t id;
        Entry* entry;
        bool operator>(const Timer& other) const { return until > other.until; }
        // Its task still sleeps on it (not ended, its place not taken by another task).
        bool IsLive() const
        {
            return entry->id == id && !entry->stopped && entry->waiting.kind == WakeKind::Moment && !entry->waiting.due;
        }
    };
    // The moments waited for on one clock, earliest first.
    struct TimerQueue {
        double (*now)() = nullptr;
        std::vector<Timer> heap;
    };

    // The task being run right now (none outside a task).
    struct Running {
        TaskScheduler* scheduler = nullptr;
        Entry* entry = nullptr;
    };
    static Running& Current();

    friend bool TaskWake::AfterFrame(CoroutineHandle<> waiting);
    friend bool TaskWake::AtMoment(double (*now)(), double until, CoroutineHandle<> waiting);
    friend bool TaskWake::WhenReady(const TaskWake::Condition* condition, CoroutineHandle<> waiting);

    void Resume(Entry& entry, CoroutineHandle<> from);
    void MarkEnded(Entry& entry);
    void WakeTimers();
    void AddTimer(Entry& entry, double (*now)(), double until);
    void DropStaleTimers();
    void Compact();
    Entry* FindEntry(uint64_t id) const;

    // In start order, so ordered by id.
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<TimerQueue> m_timers;
    std::size_t m_sleeping = 0; // entries waiting in a timer queue
    bool m_hasEnded = false;    // an entry waits for Compact
    // Kept between frames so that removing finished tasks does not allocate, and finished
    // entries kept for the next tasks started.
    std::vector<std::unique_ptr<Entry>> m_deadScratch;
    std::vector<std::unique_ptr<Entry>> m_freeEntries;
    uint64_t m_nextId = 0;
    int m_tickDepth = 0;
};

} // namespace Engine
