/*
 * Repeats the date check without end, waiting before the first one, so a caller that needs today's
 * data at once must run the check itself before starting this task.
 */
#include "features/daily/DayWatch.h"

#include "data/controller/ControllerUser.h"

namespace DayWatch {

Engine::FrameTask Run()
{
    for (;;) {
        co_await Engine::WaitSecondsRealtime(1.0f);
        Controller::User::CheckNewDate();
    }
}

} // namespace DayWatch
