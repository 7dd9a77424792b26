#pragma once
// Runs the frame tasks: starts them, resumes them once per frame in start order, and stops them
// by handle or by owner. One scheduler belongs to the world.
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

    // Used by waits to register themselves with the task being run.
    static void RegisterWait(FrameWait* wait, CoroutineHandle<> waiting);
    static bool IsRunningTask();

private:
    struct Entry {
        uint64_t id = 0;
        FrameTask root;
        Component* owner = nullptr;
        CoroutineHandle<> leaf;
        FrameWait* wait = nullptr;
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& entry, CoroutineHandle<> from);
    void Compact();
    Entry* FindEntry(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    // Kept between frames so that removing finished tasks does not allocate, and finished
    // entries kept for the next tasks started.
    std::vector<std::unique_ptr<Entry>> m_deadScratch;
    std::vector<std::unique_ptr<Entry>> m_freeEntries;
    uint64_t m_nextId = 0;
    int m_tickDepth = 0;
};

} // namespace Engine
