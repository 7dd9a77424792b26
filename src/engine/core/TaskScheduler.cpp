/*
 * Drives coroutine tasks from frame to frame. Start and Tick both enter a task through Resume,
 * which puts its entry in a per-thread slot; when the task then awaits, the TaskWake functions
 * read that slot and record in the entry what it waits for. Tick first has WakeTimers flag the
 * sleepers whose moment has come, then resumes the ready entries in start order. Ending takes two
 * steps: MarkEnded flags an entry, and Compact, held back while a Tick is under way, later
 * recycles it. Because entries are reused, handles and timers are matched by id.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

TaskScheduler::Running& TaskScheduler::Current()
{
    thread_local Running running;
    return running;
}

namespace TaskWake {
namespace {

bool CheckInsideTask()
{
    if (TaskScheduler::IsRunningTask())
        return true;
    Log::Error("A frame wait was awaited outside a started task; continuing at once");
    return false;
}

} // namespace

bool AfterFrame(CoroutineHandle<> waiting)
{
    TaskScheduler::Entry* entry = TaskScheduler::Current().entry;
    // Without a running entry the check logs and yields false, and a false await_suspend lets the
    // coroutine go on without suspending.
    if (!entry)
        return CheckInsideTask();
    entry->waiting.leaf = waiting;
    entry->waiting.kind = TaskScheduler::WakeKind::Frame;
    entry->waiting.frame = Time::FrameCount();
    return true;
}

bool AtMoment(double (*now)(), double until, CoroutineHandle<> waiting)
{
    const TaskScheduler::Running running = TaskScheduler::Current();
    if (!running.entry)
        return CheckInsideTask();
    running.entry->waiting.leaf = waiting;
    running.scheduler->AddTimer(*running.entry, now, until);
    return true;
}

bool WhenReady(const Condition* condition, CoroutineHandle<> waiting)
{
    TaskScheduler::Entry* entry = TaskScheduler::Current().entry;
    if (!entry)
        return CheckInsideTask();
    entry->waiting.leaf = waiting;
    entry->waiting.kind = TaskScheduler::WakeKind::Condition;
    // Only the pointer is kept, so the condition must outlive the wait; a temporary in a co_await
    // expression does, as it lives in the suspended frame.
    entry->waiting.condition = condition;
    return true;
}

} // namespace TaskWake

TaskScheduler::~TaskScheduler()
{
    // Destroying the coroutine frames may release objects that stop other tasks.
    auto entries = std::move(m_entries);
    // m_entries is empty by now, so a Stop made from here finds no entry and returns.
    entries.clear();
}

bool TaskScheduler::IsRunningTask() { return Current().entry != nullptr; }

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
    // Listed before it first runs, so that the task can be found while running and tasks it starts
    // itself come after it with higher ids.
    m_entries.push_back(std::move(entry));
    Resume(ref, ref.root.GetHandle());
    if (ref.root.IsDone() || ref.stopped) {
        MarkEnded(ref);
        ref.root = FrameTask{};
        if (m_tickDepth == 0)
            Compact();
        return {};
    }
    return {ref.id};
}

void TaskScheduler::Resume(Entry& entry, CoroutineHandle<> from)
{
    Running& running = Current();
    // A running task may start another one; the outer task must be current again afterwards, or
    // its next wait would be recorded on the wrong entry.
    const Running saved = running;
    running = {this, &entry};
    entry.waiting.leaf = {};
    entry.waiting.kind = WakeKind::None;
    entry.waiting.due = false;
    entry.running = true;
    from.resume();
    entry.running = false;
    running = saved;
}

void TaskScheduler::MarkEnded(Entry& entry)
{
    // A sleeper ended early leaves its timer in the heap, so it is uncounted here; for a due one
    // WakeTimers has already done so.
    if (!entry.stopped && entry.waiting.kind == WakeKind::Moment && !entry.waiting.due)
        --m_sleeping;
    entry.stopped = true;
    m_hasEnded = true;
}

TaskScheduler::Entry* TaskScheduler::FindEntry(uint64_t id) const
{
    // The binary search relies on ascending ids: Start appends with a growing id, and Compact
    // removes entries without reordering the rest.
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                     [](const std::unique_ptr<Entry>& e, uint64_t wanted) { return e->id < wanted; });
    if (it == m_entries.end() || (*it)->id != id || (*it)->stopped)
        return nullptr;
    return it->get();
}

void TaskScheduler::Stop(TaskHandle handle)
{
    Entry* entry = handle.IsValid() ? FindEntry(handle.id) : nullptr;
    if (!entry)
        return;
    MarkEnded(*entry);
    // A task that stops itself is destroyed once it reaches its next wait.
    if (!entry->running)
        entry->root = FrameTask{};
}

// A null owner matches the tasks that were started without one.
void TaskScheduler::StopAllOf(const Component* owner)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        if (entry.owner == owner && !entry.stopped)
            Stop({entry.id});
    }
}

void TaskScheduler::StopAll()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i]->stopped)
            Stop({m_entries[i]->id});
}

bool TaskScheduler::IsRunning(TaskHandle handle) const { return handle.IsValid() && FindEntry(handle.id) != nullptr; }

std::size_t TaskScheduler::Count() const
{
    // Stopped entries stay listed until Compact, so the size of the list would count too many.
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; }));
}

void TaskScheduler::AddTimer(Entry& entry, double (*now)(), double until)
{
    entry.waiting.kind = WakeKind::Moment;
    entry.waiting.due = false;
    ++m_sleeping;
    auto queue = std::find_if(m_timers.begin(), m_timers.end(), [now](const TimerQueue& q) { return q.now == now; });
    if (queue == m_timers.end())
        queue = m_timers.insert(m_timers.end(), TimerQueue{now, {}});
    queue->heap.push_back({until, entry.id, &entry});
    // std::greater makes this a min-heap: with moments 7, 3 and 5 queued, 3 is at the front.
    std::push_heap(queue->heap.begin(), queue->heap.end(), std::greater<>{});
}

void TaskScheduler::WakeTimers()
{
    // Clocks move only between frames, so the moments that have come are all known here.
    for (TimerQueue& queue : m_timers) {
        if (queue.heap.empty())
            continue;
        const double now = queue.now();
        while (!queue.heap.empty() && now >= queue.heap.front().until) {
            const Timer timer = queue.heap.front();
            std::pop_heap(queue.heap.begin(), queue.heap.end(), std::greater<>{});
            queue.heap.pop_back();
            if (!timer.IsLive())
                continue; // the task ended meanwhile
            // The task is only flagged here; Tick resumes it in its turn, so start order holds
            // even when a later task's moment came first.
            timer.entry->waiting.due = true;
            --m_sleeping;
        }
    }
}

void TaskScheduler::Tick()
{
    ++m_tickDepth;
    WakeTimers();
    const int64_t frame = Time::FrameCount();
    // Tasks started during the loop are appended past this count and so are not visited. Indexes
    // stay valid because Compact does not run while m_tickDepth is above 0.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (entry.stopped || entry.running || !entry.waiting.leaf)
            continue;
        bool ready = false;
        switch (entry.waiting.kind) {
        case WakeKind::Frame:
            // A wait begun in frame 10 is not ready in another Tick of frame 10, but is in frame
            // 11.
            ready = frame > entry.waiting.frame;
            break;
        case WakeKind::Moment:
            ready = entry.waiting.due;
            break;
        case WakeKind::Condition:
            ready = entry.waiting.condition->IsReady();
            break;
        case WakeKind::None:
            ready = true;
            break;
        }
        if (!ready)
            continue;
        // The leaf may be a nested child rather than the root; when the child finishes, its final
        // awaiter passes control to its parent within this same call.
        Resume(entry, entry.waiting.leaf);
        if (entry.root.IsDone() || entry.stopped) {
            if (!entry.stopped)
                MarkEnded(entry);
            entry.root = FrameTask{};
        }
    }
    --m_tickDepth;
    // This also collects entries stopped between ticks, since Stop itself does not compact.
    if (m_tickDepth == 0 && m_hasEnded)
        Compact();
}

void TaskScheduler::DropStaleTimers()
{
    // Items of ended tasks stay in a queue until their moment; drop them once they outnumber the
    // live ones, so that long waits of stopped tasks do not pile up.
    std::size_t items = 0;
    for (const TimerQueue& queue : m_timers)
        items += queue.heap.size();
    // With 100 items, 40 sleepers lead to a sweep (100 >= 80), while 60 do not (100 < 120).
    if (items < 64 || items < 2 * m_sleeping)
        return;
    for (TimerQueue& queue : m_timers) {
        std::erase_if(queue.heap, [](const Timer& t) { return !t.IsLive(); });
        // Erasing from the middle breaks the heap order, which WakeTimers needs to find the
        // earliest moment at the front.
        std::make_heap(queue.heap.begin(), queue.heap.end(), std::greater<>{});
    }
}

void TaskScheduler::Compact()
{
    // Cleared first, so that a Stop caused by the frames destroyed below sets it again for a later
    // pass.
    m_hasEnded = false;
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
    // A nested Compact may have left its own buffer there; the larger of the two is kept.
    if (dead.capacity() > m_deadScratch.capacity())
        m_deadScratch.swap(dead);
    DropStaleTimers();
}

} // namespace Engine
