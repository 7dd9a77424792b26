#pragma once
// The hop from the ad network's worker thread to the game's frame loop. Slot objects post the
// work that must not run on the worker (listener notifications, calls into the ads manager);
// AdManager runs it at the start of its frame step.
#include "services/worker/MainThreadQueue.h"

namespace Ads {

inline Services::MainThreadQueue mainThread;

} // namespace Ads
