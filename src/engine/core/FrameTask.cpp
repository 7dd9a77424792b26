#include "engine/core/FrameTask.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Free lists of frame blocks by size class (multiples of 64 bytes up to 4 KB); larger frames use
// the heap directly. Tasks run on the main thread only, so the pool needs no lock. Blocks are kept
// for reuse and never handed back.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& FreeList(std::size_t sizeClass)
{
    static FreeBlock* lists[kFrameClasses] = {};
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

} // namespace

// Under AddressSanitizer every frame goes to the heap, so that a use after a task ended is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

void* FrameTask::promise_type::operator new(std::size_t size)
{
    const std::size_t sizeClass = SizeClass(size);
    if (!kPoolFrames || sizeClass >= kFrameClasses)
        return ::operator new(size);
    if (FreeBlock* block = FreeList(sizeClass)) {
        FreeList(sizeClass) = block->next;
        return block;
    }
    return ::operator new(sizeClass * kFrameGrain);
}

void FrameTask::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t sizeClass = SizeClass(size);
    if (!kPoolFrames || sizeClass >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = FreeList(sizeClass);
    FreeList(sizeClass) = block;
}

CoroutineHandle<> FrameTask::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    // A child hands control back to the task that awaited it; a root task simply ends.
    if (auto next = finished.promise().continuation)
        return next;
    return NoopCoroutine();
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

} // namespace Engine
