#pragma once
// Runs a parsed player script against the live game, one step between frames. Taps go through
// Engine::Input::InjectPointer like real clicks (press in one frame, release in the next).
// Exit status: 0 when the script ran through (or reached quit), 1 when a step failed (an
// expectation, a tap on nothing, a file that could not be written).
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace App {

class ScriptDriver {
public:
    // The exit status of the script command `kill`.
    static constexpr int kKillStatus = 9;

    ScriptDriver(std::vector<ScriptCommand> commands, std::string scriptName);

    // Runs the commands due before the next frame; stops at one that needs frames to pass. When
    // the script ends (or fails) it asks the application to quit.
    void BeforeFrame();

    bool IsFinished() const { return m_finished; }
    int GetExitStatus() const { return m_status; }
    const std::string& GetFailure() const { return m_failure; }

    // A point in reference pixels (top-left origin) in screen pixels, by the canvas scale.
    static Engine::Vector2 ReferenceToScreen(Engine::Vector2 reference);

private:
    // True when the command is done; false when it needs another frame first.
    bool Run(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& why);
    void Finish(int status);

    std::vector<ScriptCommand> m_commands;
    std::string m_name;
    std::size_t m_index = 0;
    int m_phase = 0;
    double m_startTime = 0.0;
    std::int64_t m_startFrame = 0;
    Engine::Vector2 m_tapPoint;
    bool m_finished = false;
    int m_status = 0;
    std::string m_failure;
};

} // namespace App
