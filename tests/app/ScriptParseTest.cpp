/*
 * Checks the script language without a world or a driver. ParseScriptLine reads one line and gives
 * a command, an error, or neither for a blank line or comment; ParseScript applies the same
 * language to a whole text and reports the first bad line. Both carry line numbers, which later
 * messages rely on. ParseIsoClock is tested on its own because it has many accepted and refused
 * forms. Most tests are tables whose rows can be extended without new code.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptCommand.h"

using namespace App;

namespace {

TEST(ScriptParseTest, EveryCommandReadsItsArguments)
{
    struct Case {
        const char* line;
        ScriptOp op;
        std::string target;
        double seconds;
        int frames;
    };
    // Fields that a command does not use keep their empty or zero value, and every row checks
    // them. A tap counts as a name unless it starts with a number: "Play Button" keeps its space,
    // and the digit in Bottle3 does not make it a point.
    const Case cases[] = {
        {"wait 1.5", ScriptOp::WAIT, "", 1.5, 0},
        {"  wait 0  ", ScriptOp::WAIT, "", 0.0, 0},
        {"frames 12", ScriptOp::FRAMES, "", 0.0, 12},
        {"tap m_btnPlay", ScriptOp::TAP_NAME, "m_btnPlay", 0.0, 0},
        {"tap UIPopupPause/m_btnClose", ScriptOp::TAP_NAME, "UIPopupPause/m_btnClose", 0.0, 0},
        {"tap Play Button", ScriptOp::TAP_NAME, "Play Button", 0.0, 0},
        {"tap Bottle3", ScriptOp::TAP_NAME, "Bottle3", 0.0, 0},
        {"back", ScriptOp::BACK, "", 0.0, 0},
        {"pause", ScriptOp::PAUSE, "", 0.0, 0},
        {"resume", ScriptOp::RESUME, "", 0.0, 0},
        {"quit", ScriptOp::QUIT, "", 0.0, 0},
        {"screenshot out/title.png", ScriptOp::SCREENSHOT, "out/title.png", 0.0, 0},
        {"dump out/tree.json", ScriptOp::DUMP, "out/tree.json", 0.0, 0},
        {"wait 2 # let the fade end", ScriptOp::WAIT, "", 2.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The 7 is arbitrary; it only has to come back in the command's line field.
        const ScriptLine parsed = ParseScriptLine(c.line, 7);
        // These two assertions stop the test before an empty command is dereferenced below.
        ASSERT_FALSE(parsed.error) << parsed.error->Describe();
        ASSERT_TRUE(parsed.command);
        EXPECT_EQ(parsed.command->op, c.op);
        EXPECT_EQ(parsed.command->target, c.target);
        EXPECT_DOUBLE_EQ(parsed.command->seconds, c.seconds);
        EXPECT_EQ(parsed.command->frames, c.frames);
        EXPECT_EQ(parsed.command->line, 7);
    }
}

TEST(ScriptParseTest, TapWithTwoNumbersIsAPoint)
{
    // Coordinates may have a fraction, so a point between two reference pixels can be tapped.
    const ScriptLine parsed = ParseScriptLine("tap 360 1100.5", 1);
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->op, ScriptOp::TAP_POINT);
    EXPECT_FLOAT_EQ(parsed.command->point.x, 360.0f);
    EXPECT_FLOAT_EQ(parsed.command->point.y, 1100.5f);
}

TEST(ScriptParseTest, ExpectTakesPathPropertyAndTheRestAsValue)
{
    struct Case {
        const char* line;
        const char* path;
        const char* property;
        const char* value;
    };
    // The value is the rest of the line, so "Level 12" needs no quotes. Quotes are needed to keep
    // outer spaces, to give an empty text, or to hold a # that follows a space. Outside quotes a #
    // starts a comment only after white space, so 12#3 stays whole. A position is kept as typed,
    // with its own spacing.
    const Case cases[] = {
        {"expect SceneGame/Canvas/m_txtLevel text Level 12", "SceneGame/Canvas/m_txtLevel", "text", "Level 12"},
        {"expect m_txtLevel text \"  two  spaces \"", "m_txtLevel", "text", "  two  spaces "},
        {"expect m_txtLevel text \"\"", "m_txtLevel", "text", ""},
        {"expect m_txtGem text \"#1 # not a comment\" # a comment", "m_txtGem", "text", "#1 # not a comment"},
        {"expect m_txtGem text 12#3", "m_txtGem", "text", "12#3"},
        {"expect UIPopupPause active false", "UIPopupPause", "active", "false"},
        {"expect UIPopupPause exists true", "UIPopupPause", "exists", "true"},
        {"expect m_btnHint interactable true", "m_btnHint", "interactable", "true"},
        {"expect m_imgBack alpha 0.9", "m_imgBack", "alpha", "0.9"},
        {"expect Bottle1 position 1.5, -2", "Bottle1", "position", "1.5, -2"},
        {"expect Bottle1 position 1.5,-2,0", "Bottle1", "position", "1.5,-2,0"},
        {"expect m_imgIcon sprite ui/icon_gem", "m_imgIcon", "sprite", "ui/icon_gem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptLine parsed = ParseScriptLine(c.line, 1);
        ASSERT_FALSE(parsed.error) << parsed.error->Describe();
        ASSERT_TRUE(parsed.command);
        EXPECT_EQ(parsed.command->op, ScriptOp::EXPECT);
        EXPECT_EQ(parsed.command->target, c.path);
        EXPECT_EQ(parsed.command->property, c.property);
        EXPECT_EQ(parsed.command->value, c.value);
    }
}

TEST(ScriptParseTest, BlankAndCommentLinesGiveNothing)
{
    // The last entry matters for files with CRLF line ends, where an otherwise blank line still
    // holds a carriage return.
    for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\t\r"}) {
        SCOPED_TRACE(line);
        const ScriptLine parsed = ParseScriptLine(line, 1);
        EXPECT_FALSE(parsed.command);
        EXPECT_FALSE(parsed.error);
    }
}

TEST(ScriptParseTest, MalformedLinesNameTheProblem)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    // Command names are case-sensitive, so Wait is unknown. A tap that begins with a number is
    // committed to the X Y form: "tap 100 abc" is an error and not an object name. Values of
    // expect are checked here as well, so "alpha half" is refused at parsing and never reaches a
    // running scene.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait needs seconds (a number, 0 or more)"},
        {"wait soon", "wait needs seconds (a number, 0 or more)"},
        {"wait -1", "wait needs seconds (a number, 0 or more)"},
        {"wait 1 2", "wait needs seconds (a number, 0 or more)"},
        {"frames 1.5", "frames needs a whole number, 0 or more"},
        {"frames", "frames needs a whole number, 0 or more"},
        {"tap", "tap needs an object name or X Y"},
        {"tap 100", "tap X Y needs two numbers"},
        {"tap 100 abc", "tap X Y needs two numbers"},
        {"back now", "back takes nothing after it"},
        {"quit 0", "quit takes nothing after it"},
        {"clock tomorrow", "clock needs a date and time like 2026-03-01T23:59:50 or 2026-03-01T23:59:50+09:00"},
        {"screenshot", "screenshot needs a FILE.png"},
        {"screenshot shot.jpg", "screenshot needs a FILE.png"},
        {"dump", "dump needs a FILE.json"},
        {"expect", "expect needs PATH PROPERTY VALUE"},
        {"expect m_txtLevel", "expect needs PATH PROPERTY VALUE"},
        {"expect m_txtLevel text", "expect needs a VALUE (\"\" for an empty text)"},
        {"expect m_txtLevel colour red", "expect: unknown property \"colour\" (exists, active, position, text, sprite, interactable, alpha)"},
        {"expect A active yes", "expect active needs true or false"},
        {"expect A alpha half", "expect alpha needs a number"},
        {"expect A position 1", "expect position needs x,y or x,y,z"},
        {"expect A position 1,2,3,4", "expect position needs x,y or x,y,z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptLine parsed = ParseScriptLine(c.line, 4);
        // A bad line yields no partial command, so a caller cannot run half of it by mistake.
        EXPECT_FALSE(parsed.command);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->reason, c.reason);
        EXPECT_EQ(parsed.error->line, 4);
    }
    // The description quotes the line without its indentation and its comment, but with its
    // arguments.
    EXPECT_EQ(ParseScriptLine("  jump high # up", 3).error->Describe(), "line 3: unknown command \"jump\": jump high");
}

TEST(ScriptParseTest, AScriptStopsAtItsFirstBadLineCountingEveryLine)
{
    const ScriptParse ok = ParseScript("# journey\n\nwait 1\r\nframes 2\ntap m_btnPlay\n");
    ASSERT_FALSE(ok.error);
    ASSERT_EQ(ok.commands.size(), 3u);
    EXPECT_EQ(ok.commands[0].line, 3);
    EXPECT_EQ(ok.commands[2].line, 5);
    EXPECT_EQ(ok.commands[2].text, "tap m_btnPlay");

    const ScriptParse bad = ParseScript("wait 1\n\n# x\nfly away\nwait 2\n");
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, 4);
    EXPECT_EQ(bad.error->text, "fly away");

    EXPECT_TRUE(ParseScript("").commands.empty());
    EXPECT_FALSE(ParseScript("").error);
    EXPECT_EQ(ParseScript("quit").commands.size(), 1u) << "no newline at the end";
}

TEST(ScriptParseTest, ClockReadsIsoDatesWithAndWithoutOffset)
{
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
        std::optional<int> offset;
    };
    // No offset and a zero offset are different results: a bare time gives nullopt, while Z gives
    // 0. The sign covers hours and minutes together, so -0330 is -(3 * 60 + 30) = -210. Missing
    // seconds or a missing time become 0, and a fraction is dropped and not rounded: 59.750 stays
    // 59.
    const Case cases[] = {
        {"2026-03-01T23:59:50", 2026, 3, 1, 23, 59, 50, std::nullopt},
        {"2026-03-01 08:05", 2026, 3, 1, 8, 5, 0, std::nullopt},
        {"2026-03-01", 2026, 3, 1, 0, 0, 0, std::nullopt},
        {"2024-02-29T12:00:00Z", 2024, 2, 29, 12, 0, 0, 0},
        {"2026-12-31T23:59:59.750+09:00", 2026, 12, 31, 23, 59, 59, 540},
        {"2026-01-01T00:00:00-0330", 2026, 1, 1, 0, 0, 0, -210},
        {"2026-01-01T00:00:00+05", 2026, 1, 1, 0, 0, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto clock = ParseIsoClock(c.text);
        ASSERT_TRUE(clock);
        EXPECT_EQ(clock->year, c.year);
        EXPECT_EQ(clock->month, c.month);
        EXPECT_EQ(clock->day, c.day);
        EXPECT_EQ(clock->hour, c.hour);
        EXPECT_EQ(clock->minute, c.minute);
        EXPECT_EQ(clock->second, c.second);
        // Both sides are optional, so nullopt matches only nullopt and a missing offset cannot
        // pass as 0.
        EXPECT_EQ(clock->offsetMinutes, c.offset);
    }
    // The date must exist in the calendar: 2026 is no leap year and April has 30 days. An hour
    // needs its minutes, a decimal point needs digits after it, and text left over after a valid
    // time, as in Zulu, refuses the whole string.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-04-31T00:00", "2026-03-01T24:00", "2026-03-01T10:60",
             "2026-03-01T10", "2026-03-01T10:00:00+25:00", "2026-03-01T10:00:00 UTC", "26-03-01", "2026/03/01",
             "2026-03-01T10:00:00.", "2026-03-01T10:00Zulu"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseIsoClock(bad));
    }
}

} // namespace
