/*
 * Passes a capture request to the installed handler and turns a missing handler or a false result
 * into a logged failure; setting an empty handler switches capturing off again.
 */
#include "engine/platform/ScreenCapture.h"

#include "engine/core/Log.h"

namespace Engine::ScreenCapture {
namespace {

std::function<bool(const std::string&)>& Handler()
{
    static std::function<bool(const std::string&)> handler;
    return handler;
}

} // namespace

bool Save(const std::string& pngPath)
{
    if (!Handler()) {
        Log::Error("Screenshot " + pngPath + ": nothing is rendered here");
        return false;
    }
    if (!Handler()(pngPath)) {
        Log::Error("Screenshot " + pngPath + ": could not be written");
        return false;
    }
    return true;
}

void SetHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

} // namespace Engine::ScreenCapture
