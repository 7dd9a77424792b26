/*
 * Keeps the run settings and the pause and quit state in one static AppState. Being in the
 * background and being covered are separate reasons that combine into a single paused state, and a
 * change of that state reaches the clock first and then the current world's components. Once
 * quitting starts, the pause reasons are frozen until Reset.
 */
#include "engine/platform/Application.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine::Application {
namespace {

struct AppState {
    int exitStatus = 0;
    int targetFrameRate = 60;
    bool runInBackground = true;
    bool neverSleeps = false;
    bool multiTouch = true;
    bool background = false;
    bool covered = false;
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

bool IsPaused() { return State().background || State().covered; }

namespace {

// Changes one reason to be paused; the components hear it only when the application as a whole
// goes from running to paused or back.
void SetPauseReason(bool AppState::*reason, bool value)
{
    if (State().*reason == value || State().quitting)
        return;
    const bool was = IsPaused();
    State().*reason = value;
    const bool paused = IsPaused();
    // If the application is in the background and then also gets covered, nothing is sent; coming
    // back while still covered sends nothing either, and only uncovering it reports the resume.
    if (was == paused)
        return;
    // The clock changes first, so components see the new clock state inside OnApplicationPause.
    CurrentClock().SetApplicationPaused(paused);
    if (World* world = World::TryCurrent())
        world->SendApplicationPause(paused);
}

} // namespace

void SetPaused(bool paused) { SetPauseReason(&AppState::background, paused); }

void SetCovered(bool covered) { SetPauseReason(&AppState::covered, covered); }

void Quit()
{
    if (State().quitting)
        return;
    // Set before the components are told, so a Quit call from inside OnApplicationQuit returns at
    // once.
    State().quitting = true;
    if (World* world = World::TryCurrent())
        world->SendApplicationQuit();
}

bool IsQuitting() { return State().quitting; }

void SetExitStatus(int status) { State().exitStatus = status; }

int GetExitStatus() { return State().exitStatus; }

// Components are not told about the end of a pause here, and run settings such as the target frame
// rate stay as they are.
void Reset()
{
    State().background = false;
    State().covered = false;
    CurrentClock().SetApplicationPaused(false);
    State().quitting = false;
    State().exitStatus = 0;
}

} // namespace Engine::Application
