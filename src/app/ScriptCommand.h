#pragma once
// One line of a player script, parsed. A script is one command a line; '#' at the start of a line
// or after a space begins a comment (quote a value to keep a '#' in it).
//
//   wait S                 let S seconds of unscaled game time pass
//   frames N               let N frames pass
//   tap NAME               tap the centre of the active object whose path ends with NAME
//   tap X Y                tap a point in reference pixels (720 wide), top-left origin
//   back                   the back key
//   pause | resume         the application goes to / comes back from the background
//   quit                   quit as when the window is closed (the game saves)
//   kill                   end at once as a killed process does: nothing is saved (status 9)
//   clock ISO8601          set the wall clock: 2026-03-01T23:59:50, with Z or +09:00 optional
//   screenshot FILE.png    write the last frame
//   dump FILE.json         write every object of the live tree
//   expect PATH PROPERTY VALUE   check an object; PROPERTY is exists, active, position, text, sprite,
//                          interactable or alpha; VALUE is the rest of the line ("quoted" to keep spaces)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace App {

enum class ScriptOp { WAIT, FRAMES, TAP_NAME, TAP_POINT, BACK, PAUSE, RESUME, QUIT, KILL, CLOCK, SCREENSHOT, DUMP, EXPECT };

// A local date and time as written, with its UTC offset when one was given.
struct ScriptClock {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::optional<std::int32_t> offsetMinutes;
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::WAIT;
    int line = 0;
    std::string text;      // the line as written, without its comment
    double seconds = 0.0;  // wait
    int frames = 0;        // frames
    std::string target;    // tap NAME, expect PATH, screenshot / dump FILE
    Engine::Vector2 point; // tap X Y
    std::string property;  // expect
    std::string value;     // expect
    ScriptClock clock;     // clock
};

struct ScriptError {
    int line = 0;
    std::string text;
    std::string reason;
    // "line 3: unknown command \"jump\": jump high"
    std::string Describe() const;
};

struct ScriptLine {
    std::optional<ScriptCommand> command; // none for blank and comment lines
    std::optional<ScriptError> error;
};

ScriptLine ParseScriptLine(std::string_view line, int lineNumber);

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error; // the first bad line; commands then stop before it
};

ScriptParse ParseScript(std::string_view text);

// "2026-03-01T23:59:50+09:00", "2026-03-01 23:59", "2026-03-01"; none when malformed.
std::optional<ScriptClock> ParseIsoClock(std::string_view text);

} // namespace App
