#include "engine/platform/Application.h"

#include "engine/core/World.h"

namespace Engine::Application {
namespace {

struct AppState {
    int exitStatus = 0;
    int targetFrameRate = 60;
    bool runInBackground = true;
    bool neverSleeps = false;
    bool multiTouch = true;
    bool paused = false;
    bool quitting = false;
};

AppState& State()
{
    static AppState state;
    return state;
}

} // namespace

void SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int GetTargetFrameRate() { return State().targetFrameRate; }
void SetRunInBackground(bool run) { State().runInBackground = run; }
bool GetRunInBackground() { return State().runInBackground; }
void SetScreenNeverSleeps(bool neverSleeps) { State().neverSleeps = neverSleeps; }
bool GetScreenNeverSleeps() { return State().neverSleeps; }
void SetMultiTouch(bool enabled) { State().multiTouch = enabled; }
bool GetMultiTouch() { return State().multiTouch; }

void SetPaused(bool paused)
{
    if (State().paused == paused || State().quitting)
        return;
    State().paused = paused;
    if (World* world = World::TryCurrent())
        world->SendApplicationPause(paused);
}

bool IsPaused() { return State().paused; }

void Quit()
{
    if (State().quitting)
        return;
    State().quitting = true;
    if (World* world = World::TryCurrent())
        world->SendApplicationQuit();
}

bool IsQuitting() { return State().quitting; }

void SetExitStatus(int status) { State().exitStatus = status; }

int GetExitStatus() { return State().exitStatus; }

void Reset()
{
    State().paused = false;
    State().quitting = false;
    State().exitStatus = 0;
}

} // namespace Engine::Application
