#pragma once
// The hop from the ad network's worker thread to the game's frame loop. Slot objects post the
// work that must not run on the worker (listener notifications, calls into the ads manager);
// AdManager runs it at the start of its frame step. A post is tied to its owner: one posted by an
// object destroyed since is dropped.
#include <functional>
#include <memory>

namespace AdMainThread {

// Any thread.
void Post(std::weak_ptr<const void> owner, std::function<void()> work);
// The game's thread: runs everything posted so far, in posting order (posts made meanwhile wait
// for the next call).
void RunPending();
// Drops everything posted (tests that start over).
void Clear();

} // namespace AdMainThread
