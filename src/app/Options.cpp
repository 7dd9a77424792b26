/*
 * Turns the argument list into an Options, or into an error text about the first argument that
 * does not fit. ParseOptions sets the plain flags itself and looks up all other options in the
 * ValuedOptions table, where each entry pairs a reader with the phrase its error message shows.
 * Readers write straight into the Options being built, so after an error it can already hold
 * values from earlier arguments. Rules about combinations are checked after the last argument,
 * which makes the order on the command line irrelevant to them.
 */
#include "app/Options.h"

#include "engine/core/NumberText.h"
#include <functional>
#include <map>
#include <vector>

namespace App {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out)
{
    return Engine::NumberText::Parse(text, out);
}

// Splits "a<sep>b<sep>c" into exactly `count` numbers.
bool ParseList(const std::string& text, char sep, std::size_t count, std::vector<float>& out)
{
    // Whatever the caller had in the list is dropped. After a failure it can hold the numbers read
    // before the bad part.
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        float v = 0.0f;
        if (!ParseNumber(text.substr(start, at == std::string::npos ? std::string::npos : at - start), v))
            return false;
        out.push_back(v);
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    // The count is compared only at the end, so both too few and too many numbers fail: "0,0,450"
    // gives three where --safe-area wants four.
    return out.size() == count;
}

bool ParseWindow(const std::string& text, Options& o)
{
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    // Both sides are read into locals first, so a rejected text such as "450x0" leaves the width
    // and height in the options as they were.
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h) || w <= 0 || h <= 0)
        return false;
    o.width = w;
    o.height = h;
    return true;
}

bool ParseLocale(const std::string& text, Options& o)
{
    // ll, ll_CC, ll_Ssss or ll_Ssss_CC, with "_" or "-" between the parts
    std::vector<std::string> parts;
    // Pushes at least one part even for an empty text, which is what makes parts[0] below valid.
    for (std::size_t from = 0;;) {
        const std::size_t sep = text.find_first_of("_-", from);
        parts.push_back(text.substr(from, sep == std::string::npos ? std::string::npos : sep - from));
        if (sep == std::string::npos)
            break;
        from = sep + 1;
    }
    // Accepts ASCII letters only. The case changes at the end flip a single bit and are correct
    // only for characters that passed this test.
    auto letters = [](const std::string& s, std::size_t n) {
        if (s.size() != n)
            return false;
        for (char c : s)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return false;
        return true;
    };
    std::string script, country;
    std::size_t next = 1;
    // A second part of four letters is the script; any other second part is taken as the country.
    // So "zh-Hant-TW" gives Hant and TW, while "ko_KR" goes straight to the country.
    if (next < parts.size() && letters(parts[next], 4))
        script = parts[next++];
    const bool hasCountry = next < parts.size();
    if (hasCountry)
        country = parts[next++];
    // Checked before anything is stored, so a bad locale changes nothing in the options. Leftover
    // parts fail, and so does "ko_", whose country part is present but empty.
    if (!letters(parts[0], 2) || next != parts.size() || (hasCountry && !letters(country, 2)))
        return false;
    // Each field is cleared before it is filled, so a later --locale replaces an earlier one
    // entirely: "ko" after "zh_Hant_TW" leaves no script or country behind.
    o.language.clear();
    // Setting bit 0x20 makes an ASCII letter lower case and clearing it makes it upper case, so
    // "KO-kr" is stored as "ko" and "KR".
    for (char c : parts[0])
        o.language += static_cast<char>(c | 0x20);
    o.country.clear();
    for (char c : country)
        o.country += static_cast<char>(c & ~0x20);
    o.writingScript.clear();
    // Only the first letter is upper case: "hANT" becomes "Hant".
    for (std::size_t i = 0; i < script.size(); ++i)
        o.writingScript += static_cast<char>(i == 0 ? (script[i] & ~0x20) : (script[i] | 0x20));
    return true;
}

using Reader = std::function<bool(const std::string&, Options&)>;

struct Valued {
    // Completes the sentence "option --x needs ...", so it has to read as a noun phrase.
    const char* expects;
    Reader read;
};

// The table is built on the first call and shared by later ones. A reader returns false to reject
// the value, and ParseOptions then words the error.
const std::map<std::string, Valued>& ValuedOptions()
{
    static const std::map<std::string, Valued> options = {
        {"--window", {"WxH (e.g. 450x800)", ParseWindow}},
        {"--safe-area", {"X,Y,W,H in pixels",
                            [](const std::string& v, Options& o) {
                                std::vector<float> n;
                                // Width and height must be above zero, while X and Y may be any
                                // number.
                                if (!ParseList(v, ',', 4, n) || n[2] <= 0.0f || n[3] <= 0.0f)
                                    return false;
                                o.safeArea = Engine::Rect{n[0], n[1], n[2], n[3]};
                                return true;
                            }}},
        {"--pref-dir", {"a folder", [](const std::string& v, Options& o) { o.prefDir = v; return !v.empty(); }}},
        {"--assets", {"a folder", [](const std::string& v, Options& o) { o.assetsDir = v; return !v.empty(); }}},
        {"--seed", {"a whole number",
                       [](const std::string& v, Options& o) {
                           // Parsed into a local so that a bad number leaves the seed in the
                           // options untouched.
                           std::uint64_t s = 0;
                           if (!ParseNumber(v, s))
                               return false;
                           o.seed = s;
                           return true;
                       }}},
        {"--locale", {"ll_CC (e.g. ko_KR)", ParseLocale}},
        {"--fixed-dt", {"seconds above 0 (e.g. 0.0166667)",
                           [](const std::string& v, Options& o) {
                               // Accepts values above 0 up to and including 1 second. The number
                               // is parsed directly into the options, before the range is checked.
                               return ParseNumber(v, o.fixedDt) && o.fixedDt > 0.0 && o.fixedDt <= 1.0;
                           }}},
        {"--script", {"a file", [](const std::string& v, Options& o) { o.script = v; return !v.empty(); }}},
        {"--autoplay", {"a number of levels above 0",
                           [](const std::string& v, Options& o) { return ParseNumber(v, o.autoplay) && o.autoplay > 0; }}},
        {"--frames", {"a number of frames above 0",
                         [](const std::string& v, Options& o) { return ParseNumber(v, o.frames) && o.frames > 0; }}},
        {"--log", {"a file", [](const std::string& v, Options& o) { o.logFile = v; return !v.empty(); }}},
        {"--export-progress", {"a file", [](const std::string& v, Options& o) { o.exportProgress = v; return !v.empty(); }}},
        {"--import-progress", {"a file", [](const std::string& v, Options& o) { o.importProgress = v; return !v.empty(); }}},
        {"--screenshot-dir", {"a folder", [](const std::string& v, Options& o) { o.screenshotDir = v; return !v.empty(); }}},
    };
    return options;
}

} // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args)
{
    OptionsResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" are split, and at the first equals sign, so
        // "--log=a=b" gives the value "a=b". "-h=1" stays whole and ends up as an unknown option.
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        if (arg == "--headless" || arg == "--dev" || arg == "--gallery" || arg == "--help" || arg == "-h" ||
            arg == "--force") {
            // "--headless=0" is refused rather than read as switching the flag on.
            if (hasValue) {
                result.error = "option " + arg + " takes no value";
                return result;
            }
            (arg == "--headless" ? o.headless
             : arg == "--dev"    ? o.dev
             : arg == "--gallery" ? o.gallery
             : arg == "--force"  ? o.force
                                 : o.help) = true;
            continue;
        }
        const auto& valued = ValuedOptions();
        auto it = valued.find(arg);
        if (it == valued.end()) {
            // Quotes args[i] and not arg, so that the message shows the argument as typed,
            // including any "=value" cut off above.
            result.error = "unknown option " + args[i] + " (see --help)";
            return result;
        }
        // Without an equals sign the next argument is the value, whatever it looks like, and ++i
        // keeps the loop from reading it again as an option. "--log=" does have a value, an empty
        // one, so it takes nothing from the next argument and its reader rejects it.
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs " + it->second.expects;
                return result;
            }
            value = args[++i];
        }
        if (!it->second.read(value, o)) {
            result.error = "option " + arg + " needs " + it->second.expects + ", not \"" + value + "\"";
            return result;
        }
    }
    // Runs after the loop because either option of a pair may come first. The options stay filled
    // in, so a caller has to look at the error to know that they were refused.
    if (!o.exportProgress.empty() && !o.importProgress.empty())
        result.error = "--export-progress and --import-progress cannot be used together";
    else if (o.force && o.importProgress.empty())
        result.error = "--force goes only with --import-progress";
    return result;
}

// This text is written by hand and not built from ValuedOptions, so a new or changed option has to
// be entered here as well. It is a string literal, which the caller must not free.
const char* UsageText()
{
    return "usage: ballpour [options]\n"
           "  --headless            offscreen window, dummy audio\n"
           "  --window WxH          window size in pixels (default 450x800)\n"
           "  --safe-area X,Y,W,H   safe area in pixels, bottom-left origin\n"
           "  --pref-dir DIR        where prefs.json lives\n"
           "  --assets DIR          the asset folder\n"
           "  --seed N              random seed\n"
           "  --locale ll_CC        device language and country\n"
           "  --dev                 development environment\n"
           "  --fixed-dt S          fixed frame time in seconds\n"
           "  --script FILE         run a script of player actions\n"
           "  --autoplay N          play N levels from the title with real taps\n"
           "  --frames N            quit after N frames\n"
           "  --log FILE            also write the log to FILE\n"
           "  --screenshot-dir DIR  where autoplay writes its screenshots\n"
           "  --export-progress FILE  write the progress backup to FILE and exit\n"
           "  --import-progress FILE  replace the progress by the backup in FILE and exit\n"
           "  --force               with --import-progress: replace a profile with cleared levels by one without\n"
           "  --gallery             show the widget gallery instead of the game\n";
}

} // namespace App
