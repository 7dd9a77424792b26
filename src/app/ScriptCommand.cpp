/*
 * Turns the text of a player script into a list of commands and stops at the first bad line.
 * ParseScript cuts the text into numbered lines and hands each to ParseScriptLine, which strips
 * the comment, splits off the command word and checks what follows it. ParseIsoClock reads the
 * date of a clock line. Operands are checked while nothing has run yet, so a malformed line is
 * reported before a command takes effect. The helpers pass views into the caller's text; what a
 * command or an error keeps is copied into strings.
 */
#include "app/ScriptCommand.h"

#include "engine/core/NumberText.h"
#include <cmath>

namespace App {
namespace {

// '\r' counts as a space, so a line that ends in "\r\n" loses its '\r' in Trim.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Cuts a comment: '#' at the start or after a space, outside double quotes.
std::string_view StripComment(std::string_view line)
{
    // A '#' inside a word, as in tap Item#2, stays, and so does one between quotes; in "wait 1 #
    // rest" the line ends before the '#'.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted && (i == 0 || IsSpace(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

// The first word, and the trimmed rest after it.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s)
{
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end]))
        ++end;
    // For an empty text or a single word the rest is an empty view: substr at end == size() is
    // allowed.
    return {s.substr(0, end), Trim(s.substr(end))};
}

template <class T>
bool ParseNumber(std::string_view text, T& out)
{
    if (!Engine::NumberText::Parse(text, out))
        return false;
    // A NaN would slip through the "< 0.0" test of wait, and an infinite wait would not end.
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(out);
    return true;
}

// Reads exactly count digits from position at, with no sign or space: "07" gives 0, then 0 * 10 +
// 7 = 7. The length is tested before a character is read, so a caller may pass a position past the
// end. After a bad digit, out holds a partial value.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& out)
{
    if (at + count > text.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table. February has 29 days in 2024 and 2000 but 28 in
// 1900, which divides by 100 and not by 400.
int DaysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool IsBool(std::string_view v) { return v == "true" || v == "false"; }

// "x,y" or "x,y,z" (spaces allowed around the commas).
bool IsPosition(std::string_view v)
{
    int count = 0;
    while (true) {
        const std::size_t comma = v.find(',');
        double d = 0.0;
        if (!ParseNumber(Trim(v.substr(0, comma)), d))
            return false;
        ++count;
        if (comma == std::string_view::npos)
            break;
        v = v.substr(comma + 1);
    }
    // "1, 2" goes round the loop twice and passes; one number or four parse well but are refused
    // here.
    return count == 2 || count == 3;
}

bool EndsWith(std::string_view s, std::string_view suffix)
{
    // The size test must come first: for a shorter s the subtraction would wrap round and substr
    // would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

std::string ScriptError::Describe() const { return "line " + std::to_string(line) + ": " + reason + ": " + text; }

// Reads from left to right, with at on the next unread character. Seconds, fraction and zone may
// be left out, but a zone needs a time before it, and leftover characters make the whole text
// malformed.
std::optional<ScriptClock> ParseIsoClock(std::string_view text)
{
    text = Trim(text);
    ScriptClock c;
    // The length is tested first because text[4] and text[7] are read directly.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ParseDigits(text, 0, 4, c.year) ||
        !ParseDigits(text, 5, 2, c.month) || !ParseDigits(text, 8, 2, c.day))
        return std::nullopt;
    std::size_t at = 10;
    if (at < text.size()) {
        if (text[at] != 'T' && text[at] != ' ')
            return std::nullopt;
        // With at = 10 the hour is at 11, the colon at 13 and the minute at 14, so at moves on to
        // 16. An hour without minutes is refused.
        if (!ParseDigits(text, at + 1, 2, c.hour) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !ParseDigits(text, at + 4, 2, c.minute))
            return std::nullopt;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            if (!ParseDigits(text, at + 1, 2, c.second))
                return std::nullopt;
            at += 3;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) { // fractions are dropped
                ++at;
                const std::size_t start = at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9')
                    ++at;
                // "23:59:50.75" gives second 50; "23:59:50." has no digit after the point and is
                // refused.
                if (at == start)
                    return std::nullopt;
            }
        }
        if (at < text.size()) {
            if (text[at] == 'Z' && at + 1 == text.size()) {
                c.offsetMinutes = 0;
            } else if (text[at] == '+' || text[at] == '-') {
                int h = 0;
                int m = 0;
                const std::string_view zone = text.substr(at + 1);
                // The length picks the form: "09:00", "0900" or "09", where m stays 0. The bodies
                // are empty because ParseDigits has already filled h and m.
                if (zone.size() == 5 && zone[2] == ':' && ParseDigits(zone, 0, 2, h) && ParseDigits(zone, 3, 2, m)) {
                } else if (zone.size() == 4 && ParseDigits(zone, 0, 2, h) && ParseDigits(zone, 2, 2, m)) {
                } else if (zone.size() == 2 && ParseDigits(zone, 0, 2, h)) {
                } else {
                    return std::nullopt;
                }
                if (h > 14 || m > 59)
                    return std::nullopt;
                // The sign covers the minutes too: "-03:30" gives -1 * (3 * 60 + 30) = -210.
                c.offsetMinutes = (text[at] == '-' ? -1 : 1) * (h * 60 + m);
            } else {
                return std::nullopt;
            }
        }
    }
    // The month is tested before DaysInMonth uses it as an index. A leap second such as 23:59:60
    // is refused.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) || c.hour > 23 ||
        c.minute > 59 || c.second > 59)
        return std::nullopt;
    return c;
}

// A blank or comment line gives neither a command nor an error. Any other line gives one of the
// two: the command is filled in after the last check, so a failed line carries no half-read
// command.
ScriptLine ParseScriptLine(std::string_view raw, int lineNumber)
{
    ScriptLine result;
    const std::string_view line = Trim(StripComment(raw));
    if (line.empty())
        return result;
    ScriptCommand cmd;
    cmd.line = lineNumber;
    cmd.text = std::string(line);
    // Copies cmd.text, so it must not be called after cmd has been moved into the result.
    auto fail = [&](std::string reason) {
        result.error = ScriptError{lineNumber, cmd.text, std::move(reason)};
        return result;
    };
    const auto [word, rest] = SplitWord(line);
    const std::string name(word);

    if (name == "wait") {
        cmd.op = ScriptOp::WAIT;
        if (!ParseNumber(rest, cmd.seconds) || cmd.seconds < 0.0)
            return fail("wait needs seconds (a number, 0 or more)");
    } else if (name == "frames") {
        cmd.op = ScriptOp::FRAMES;
        if (!ParseNumber(rest, cmd.frames) || cmd.frames < 0)
            return fail("frames needs a whole number, 0 or more");
    } else if (name == "tap") {
        if (rest.empty())
            return fail("tap needs an object name or X Y");
        const auto [first, second] = SplitWord(rest);
        float x = 0.0f;
        float y = 0.0f;
        // The first word decides: "tap 360 640" is a point and "tap Play Button" a name with a
        // space, but "tap 3 Stars" fails, since 3 is a number and Stars is not.
        if (ParseNumber(first, x)) {
            if (!ParseNumber(second, y))
                return fail("tap X Y needs two numbers");
            cmd.op = ScriptOp::TAP_POINT;
            cmd.point = {x, y};
        } else {
            cmd.op = ScriptOp::TAP_NAME;
            cmd.target = std::string(rest);
        }
    } else if (name == "back" || name == "pause" || name == "resume" || name == "quit" || name == "kill") {
        // The test above lets five names in, so the last branch stands for "quit" alone.
        cmd.op = name == "back" ? ScriptOp::BACK
            : name == "pause"   ? ScriptOp::PAUSE
            : name == "resume"  ? ScriptOp::RESUME
            : name == "kill"    ? ScriptOp::KILL
                                : ScriptOp::QUIT;
        if (!rest.empty())
            return fail(name + " takes nothing after it");
    } else if (name == "clock") {
        cmd.op = ScriptOp::CLOCK;
        auto clock = ParseIsoClock(rest);
        if (!clock)
            return fail("clock needs a date and time like 2026-03-01T23:59:50 or 2026-03-01T23:59:50+09:00");
        cmd.clock = *clock;
    } else if (name == "screenshot") {
        cmd.op = ScriptOp::SCREENSHOT;
        if (rest.empty() || !EndsWith(rest, ".png"))
            return fail("screenshot needs a FILE.png");
        cmd.target = std::string(rest);
    } else if (name == "dump") {
        cmd.op = ScriptOp::DUMP;
        if (rest.empty())
            return fail("dump needs a FILE.json");
        cmd.target = std::string(rest);
    } else if (name == "expect") {
        cmd.op = ScriptOp::EXPECT;
        const auto [path, afterPath] = SplitWord(rest);
        const auto [property, value] = SplitWord(afterPath);
        if (path.empty() || property.empty())
            return fail("expect needs PATH PROPERTY VALUE");
        cmd.target = std::string(path);
        cmd.property = std::string(property);
        std::string_view v = value;
        // Needs two characters, so that a lone quote is not taken as both the opening and the
        // closing one. A quoted empty text passes here, while a missing value fails below.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        else if (v.empty())
            return fail("expect needs a VALUE (\"\" for an empty text)");
        cmd.value = std::string(v);
        // The value stays text, but its form is checked now, so that "expect A alpha high" fails
        // at parsing and not in the middle of a run. text and sprite take any value.
        if (cmd.property == "exists" || cmd.property == "active" || cmd.property == "interactable") {
            if (!IsBool(cmd.value))
                return fail("expect " + cmd.property + " needs true or false");
        } else if (cmd.property == "alpha") {
            double a = 0.0;
            if (!ParseNumber(std::string_view(cmd.value), a))
                return fail("expect alpha needs a number");
        } else if (cmd.property == "position") {
            if (!IsPosition(cmd.value))
                return fail("expect position needs x,y or x,y,z");
        } else if (cmd.property != "text" && cmd.property != "sprite") {
            return fail("expect: unknown property \"" + cmd.property +
                "\" (exists, active, position, text, sprite, interactable, alpha)");
        }
    } else {
        return fail("unknown command \"" + name + "\"");
    }
    result.command = std::move(cmd);
    return result;
}

ScriptParse ParseScript(std::string_view text)
{
    ScriptParse parse;
    int number = 0;
    // number == 0 lets an empty text through once, as a blank line. "wait 1\n" counts as one line:
    // after the break text is empty and number is 1.
    while (!text.empty() || number == 0) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        ++number;
        ScriptLine parsed = ParseScriptLine(line, number);
        // The commands read so far stay in the result, so a caller has to look at error before it
        // runs them.
        if (parsed.error) {
            parse.error = std::move(parsed.error);
            return parse;
        }
        if (parsed.command)
            parse.commands.push_back(std::move(*parsed.command));
        if (end == std::string_view::npos)
            break;
        text = text.substr(end + 1);
    }
    return parse;
}

} // namespace App
