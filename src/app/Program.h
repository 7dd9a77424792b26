#pragma once
// The program: sets the engine up from the options, starts the game (or the gallery) and runs the
// frame loop until the application quits. Returns the exit status:
//   0 the run ended normally (window closed, quit, --frames reached, the script ran through)
//   1 a script step failed (an expectation, a tap on nothing, a file not written)
//   2 the script could not be read, or has an unknown command or a malformed line
//   3 a bad command line
//   4 the program could not start (no assets folder, preferences in use by another instance,
//     no renderer)
#include <memory>
#include <optional>

#include "app/Options.h"

namespace App {

int RunProgram(const Options& options);

// The same run in steps, for hosts that own the frame loop (the browser calls one frame at a time).
class ProgramSession {
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Sets everything up and shows the first scene; the exit status when the program cannot start.
    std::optional<int> Start(const Options& options);
    // One frame; false once the application quits.
    bool Frame();
    // Ends the run (the scene, the backend, the preferences) and returns the exit status.
    int Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace App
