#pragma once
// A daily popup left open across midnight renews the day's records: once a second of real time
// it runs the day-rollover check, whose change events refresh what the popup shows.
#include "engine/core/FrameTask.h"

namespace DayWatch {

Engine::FrameTask Run();

} // namespace DayWatch
