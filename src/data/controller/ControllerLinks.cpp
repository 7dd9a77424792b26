#include "data/controller/ControllerLinks.h"

#include <chrono>

namespace Controller::Links {
namespace {

const auto startTime = std::chrono::steady_clock::now();

} // namespace

float RealtimeSinceStartup()
{
    if (realtimeSinceStartup)
        return realtimeSinceStartup();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startTime).count();
}

} // namespace Controller::Links
