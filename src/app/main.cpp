// Entry point. The window and the script driver are wired in by the backend.
#include "engine/core/Log.h"

int main()
{
    Engine::Log::Info("ballpour: no backend yet");
    return 0;
}
