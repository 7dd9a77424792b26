#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The wait slot of the task being run right now (null outside a task).
struct RunningSlot {
    CoroutineHandle<>* leaf = nullptr;
    FrameWait** wait = nullptr;
};
thread_local RunningSlot t_running;

} // namespace

TaskScheduler::~TaskScheduler()
{
    // Destroying the coroutine frames may release objects that stop other tasks.
    auto entries = std::move(m_entries);
    entries.clear();
}

void TaskScheduler::RegisterWait(FrameWait* wait, CoroutineHandle<> waiting)
{
    *t_running.leaf = waiting;
    *t_running.wait = wait;
}

bool TaskScheduler::IsRunningTask() { return t_running.leaf != nullptr; }

TaskHandle TaskScheduler::Start(FrameTask task, Component* owner)
{
    if (!task.IsValid() || task.IsDone())
        return {};
    std::unique_ptr<Entry> entry;
    if (!m_freeEntries.empty()) {
        entry = std::move(m_freeEntries.back());
        m_freeEntries.pop_back();
    } else {
        entry = std::make_unique<Entry>();
    }
    entry->id = ++m_nextId;
    entry->owner = owner;
    entry->root = std::move(task);
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    Resume(ref, ref.root.GetHandle());
    if (ref.root.IsDone() || ref.stopped) {
        ref.stopped = true;
        ref.root = FrameTask{};
        if (m_tickDepth == 0)
            Compact();
        return {};
    }
    return {ref.id};
}

void TaskScheduler::Resume(Entry& entry, CoroutineHandle<> from)
{
    const RunningSlot saved = t_running;
    t_running = {&entry.leaf, &entry.wait};
    entry.wait = nullptr;
    entry.leaf = {};
    entry.running = true;
    from.resume();
    entry.running = false;
    t_running = saved;
}

TaskScheduler::Entry* TaskScheduler::FindEntry(uint64_t id) const
{
    for (const auto& entry : m_entries)
        if (entry->id == id && !entry->stopped)
            return entry.get();
    return nullptr;
}

void TaskScheduler::Stop(TaskHandle handle)
{
    Entry* entry = handle.IsValid() ? FindEntry(handle.id) : nullptr;
    if (!entry)
        return;
    entry->stopped = true;
    // A task that stops itself is destroyed once it reaches its next wait.
    if (!entry->running)
        entry->root = FrameTask{};
}

void TaskScheduler::StopAllOf(const Component* owner)
{
    for (const auto& entry : m_entries)
        if (entry->owner == owner && !entry->stopped)
            Stop({entry->id});
}

void TaskScheduler::StopAll()
{
    for (const auto& entry : m_entries)
        if (!entry->stopped)
            Stop({entry->id});
}

bool TaskScheduler::IsRunning(TaskHandle handle) const { return handle.IsValid() && FindEntry(handle.id) != nullptr; }

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; }));
}

void TaskScheduler::Tick()
{
    ++m_tickDepth;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.stopped || entry.running || !entry.leaf)
            continue;
        if (entry.wait && !entry.wait->IsReady())
            continue;
        Resume(entry, entry.leaf);
        if (entry.root.IsDone() || entry.stopped) {
            entry.stopped = true;
            entry.root = FrameTask{};
        }
    }
    --m_tickDepth;
    if (m_tickDepth == 0)
        Compact();
}

void TaskScheduler::Compact()
{
    // Moving the dead entries out first: destroying their frames may start or stop tasks. The
    // scratch list is borrowed (a nested Compact gets an empty one) and handed back with its
    // capacity, so a frame in which tasks end allocates nothing here.
    std::vector<std::unique_ptr<Entry>> dead;
    dead.swap(m_deadScratch);
    for (auto& entry : m_entries)
        if (entry->stopped && !entry->running)
            dead.push_back(std::move(entry));
    std::erase_if(m_entries, [](const auto& e) { return e == nullptr; });
    for (auto& entry : dead) {
        entry->root = FrameTask{};
        *entry = Entry{};
        m_freeEntries.push_back(std::move(entry));
    }
    dead.clear();
    if (dead.capacity() > m_deadScratch.capacity())
        m_deadScratch.swap(dead);
}

} // namespace Engine
