/*
 * Plays a parsed script inside the frame loop and ends the run with a status. BeforeFrame is
 * called ahead of the world step and runs commands until one needs more frames; Run carries out
 * one command and returns true when it is done. m_index marks the current command and m_phase
 * counts the calls it has had, so a command can spread over several frames. A failure and the end
 * of the list both go through Finish, which keeps the status and asks the application to quit.
 */
#include "app/ScriptDriver.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ObjectQuery.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Canvas.h"

namespace App {
namespace {

using namespace Engine;

// A bare file name has no parent and needs no folder. An error here is dropped; the write that
// follows is what reports the failure.
void MakeParent(const std::string& file)
{
    const auto parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
}

// The UTC moment of a written local time: by its own offset, else by the system's time zone.
void SetClock(const ScriptClock& c)
{
    using namespace std::chrono;
    const sys_days day = year_month_day{year{c.year}, month{static_cast<unsigned>(c.month)},
        std::chrono::day{static_cast<unsigned>(c.day)}};
    // The written time read as if it were UTC. 23:59:50 with +09:00 is then 540 minutes too late,
    // and the subtraction gives 14:59:50 UTC.
    const sys_seconds asIfUtc = day + hours{c.hour} + minutes{c.minute} + seconds{c.second};
    if (c.offsetMinutes) {
        // In microseconds: a year up to 9999 is beyond what a nanosecond time point holds.
        const auto utc = asIfUtc - minutes{*c.offsetMinutes};
        WallClock::SetMicroseconds(duration_cast<microseconds>(utc.time_since_epoch()).count(), *c.offsetMinutes);
        return;
    }
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    // Negative: mktime finds out by itself whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t utc = std::mktime(&local);
    // The offset is what the local reading is ahead of UTC: noon in a zone one hour ahead is 11:00
    // UTC, which gives 60.
    const auto offset = duration_cast<minutes>(asIfUtc.time_since_epoch() - seconds{utc});
    WallClock::SetMicroseconds(static_cast<std::int64_t>(utc) * 1'000'000, static_cast<std::int32_t>(offset.count()));
}

} // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, std::string scriptName)
    : m_commands(std::move(commands)), m_name(std::move(scriptName))
{
}

Vector2 ScriptDriver::ReferenceToScreen(Vector2 reference)
{
    const float scale =
        Canvas::ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return reference * scale;
}

void ScriptDriver::BeforeFrame()
{
    // Commands that are done at once, such as clock or expect, run one after another in the same
    // frame. m_phase goes back to 0 so that the next command starts with its first step.
    while (!m_finished && m_index < m_commands.size()) {
        if (!Run(m_commands[m_index]))
            return;
        ++m_index;
        m_phase = 0;
    }
    // The test keeps a later call from replacing a failure's status 1 by 0.
    if (!m_finished)
        Finish(0);
}

// Run must return false after this, so that BeforeFrame does not go on to the next command.
void ScriptDriver::Fail(const ScriptCommand& command, const std::string& why)
{
    m_failure = m_name + " line " + std::to_string(command.line) + ": " + command.text + ": " + why;
    Log::Error("Script failed: " + m_failure);
    Finish(1);
}

void ScriptDriver::Finish(int status)
{
    m_finished = true;
    m_status = status;
    Application::Quit();
}

bool ScriptDriver::Run(const ScriptCommand& c)
{
    World& world = World::Current();
    const int phase = m_phase++;
    switch (c.op) {
    case ScriptOp::WAIT:
        if (phase == 0)
            m_startTime = Time::UnscaledTimePrecise();
        // The margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0 and would
        // cost "wait 1" an extra frame. "wait 0" is done on its first call.
        return Time::UnscaledTimePrecise() - m_startTime >= c.seconds - 1e-9;
    case ScriptOp::FRAMES:
        if (phase == 0)
            m_startFrame = Time::FrameCount();
        return Time::FrameCount() - m_startFrame >= c.frames;
    case ScriptOp::TAP_NAME:
    case ScriptOp::TAP_POINT:
        if (phase == 0) {
            if (c.op == ScriptOp::TAP_POINT) {
                m_tapPoint = ReferenceToScreen(c.point);
            } else {
                SceneObject* object = FindScriptObject(world, c.target, true);
                if (!object) {
                    Fail(c, "no active object whose path ends with " + c.target);
                    return false;
                }
                const auto point = Input::GetScreenPoint(*object);
                if (!point) {
                    Fail(c, object->GetPath() + " shows nothing that can be tapped");
                    return false;
                }
                m_tapPoint = *point;
            }
            // Press, release and completion fall in three successive calls, so a world step runs
            // between them and the next command sees the effect of the tap. The point is kept, so
            // the release lands where the press did even if the object has moved.
            Input::InjectPointer(m_tapPoint, true);
            return false;
        }
        if (phase == 1) {
            Input::InjectPointer(m_tapPoint, false);
            return false;
        }
        return true;
    case ScriptOp::BACK:
        if (phase == 0) {
            Input::RaiseBackKey();
            // Waits one frame, so that the world has stepped before the next command.
            return false;
        }
        return true;
    case ScriptOp::PAUSE:
    case ScriptOp::RESUME:
        Application::SetPaused(c.op == ScriptOp::PAUSE);
        return true;
    case ScriptOp::QUIT:
        Finish(0);
        return false;
    case ScriptOp::KILL:
        // No quit event, no save, no flush: what is on disk now is what a killed process leaves.
        Log::Info("Script: killed");
        std::_Exit(kKillStatus);
    case ScriptOp::CLOCK:
        SetClock(c.clock);
        return true;
    case ScriptOp::SCREENSHOT:
        // This runs before the frame is drawn, so the picture is the previous frame's; on the
        // first frame the command is tried again later.
        if (Time::FrameCount() == 0)
            return false; // nothing drawn yet
        MakeParent(c.target);
        if (!ScreenCapture::Save(c.target))
            Fail(c, "the screenshot could not be written");
        return !m_finished;
    case ScriptOp::DUMP: {
        MakeParent(c.target);
        std::ofstream out(c.target, std::ios::binary | std::ios::trunc);
        out << DumpWorld(world).dump(1) << '\n';
        // A file that could not be opened leaves the stream failed, so this test catches that as
        // well.
        if (!out)
            Fail(c, "the dump could not be written");
        return !m_finished;
    }
    case ScriptOp::EXPECT: {
        // Inactive objects are searched too, unlike for a tap. A null result is not refused here
        // but handed to MatchProperty.
        SceneObject* object = FindScriptObject(world, c.target, false);
        std::string actual;
        if (!MatchProperty(object, c.property, c.value, actual))
            Fail(c, "expected " + c.property + " " + c.value + ", found " + actual);
        return !m_finished;
    }
    }
    return true;
}

} // namespace App
