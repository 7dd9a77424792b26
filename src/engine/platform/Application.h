#pragma once
// Application-level state and requests: run settings, pause and resume from the background, and
// quitting. The backend turns window and system events into these calls; the script driver
// calls them directly.
namespace Engine::Application {

void SetTargetFrameRate(int framesPerSecond);
int GetTargetFrameRate();
void SetRunInBackground(bool run);
bool GetRunInBackground();
void SetScreenNeverSleeps(bool neverSleeps);
bool GetScreenNeverSleeps();
void SetMultiTouch(bool enabled);
bool GetMultiTouch();

// The application goes to the background (true) or comes back (false).
void SetPaused(bool paused);
// Another screen is in front of the application (a full-screen advertisement, which on a phone is
// an activity of its own) or has gone again. The application is paused while it is in the
// background or covered: every active component hears OnApplicationPause when that changes, and
// scaled time stands still meanwhile.
void SetCovered(bool covered);
bool IsPaused();

// Every active component hears OnApplicationQuit once; the frame loop then ends.
void Quit();
bool IsQuitting();
// The status the program ends with when no script decides it (0 unless a part of the game, such as
// the autoplay, reports a failure).
void SetExitStatus(int status);
int GetExitStatus();
// Clears the pause, quit and exit status state (tests, a new run).
void Reset();

} // namespace Engine::Application
