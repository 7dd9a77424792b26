/*
 * Gives elapsed real seconds, from the slot when one is set, else from the engine's clock.
 */
#include "data/controller/ControllerLinks.h"

#include "engine/core/Time.h"

namespace Controller::Links {

float RealtimeSinceStartup()
{
    if (realtimeSinceStartup)
        return realtimeSinceStartup();
    return static_cast<float>(Engine::Time::RealtimeSinceStartup());
}

} // namespace Controller::Links
