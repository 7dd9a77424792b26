/*
 * Checks the command-line parser by handing ParseOptions argument lists directly, without starting
 * the program. Each call returns an error text and an options record; an empty error means the
 * arguments were accepted, so the tests look at it before they trust the values. Locales and
 * refusals are tables of cases, and the last test holds the usage text and the parser to the same
 * set of option names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

using namespace App;

namespace {

TEST(OptionsTest, DefaultsWithoutArguments)
{
    const OptionsResult r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 450);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_FALSE(r.options.safeArea);
    EXPECT_FALSE(r.options.seed);
    // Zero stands for "not given" in fixedDt, frames and autoplay. The parser refuses 0 for these
    // options on the command line, so the default cannot be confused with a player's choice.
    EXPECT_EQ(r.options.fixedDt, 0.0);
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.autoplay, 0);
}

TEST(OptionsTest, EveryOptionIsRead)
{
    // Both ways of giving a value are covered: --assets=/tmp/a joins it with an equals sign, the
    // others pass it as the next argument.
    const OptionsResult r = ParseOptions({"--headless", "--window", "1080x1920", "--safe-area", "0,80,1080,1760",
        "--pref-dir", "/tmp/p", "--assets=/tmp/a", "--seed", "42", "--locale", "ko_KR", "--dev", "--fixed-dt",
        "0.02", "--script", "s.txt", "--autoplay", "3", "--frames", "10", "--log", "l.txt", "--screenshot-dir",
        "shots", "--gallery"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    // Must stop the test when unset, because the next line dereferences it.
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ(*o.safeArea, (Engine::Rect{0, 80, 1080, 1760}));
    EXPECT_EQ(o.prefDir, "/tmp/p");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.language, "ko");
    EXPECT_EQ(o.country, "KR");
    EXPECT_TRUE(o.dev);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.autoplay, 3);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_TRUE(o.gallery);
}

// Either separator and any letter case are accepted; the language comes out in lower case, the
// country in upper case and the script with a capital first letter. ZH_HANT_tw gives zh, Hant and
// TW, while zh_hans gives a script and leaves the country empty.
TEST(OptionsTest, LocalesAreNormalised)
{
    struct Case {
        const char* arg;
        const char* language;
        const char* country;
        // Rows that leave this out still check that no script was reported.
        const char* script = "";
    };
    const Case cases[] = {{"ko_KR", "ko", "KR"},          {"pt-br", "pt", "BR"},
                          {"JA", "ja", ""},               {"en_us", "en", "US"},
                          {"zh-Hant-HK", "zh", "HK", "Hant"}, {"zh_hans", "zh", "", "Hans"},
                          {"ZH_HANT_tw", "zh", "TW", "Hant"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        const OptionsResult r = ParseOptions({"--locale", c.arg});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.language, c.language);
        EXPECT_EQ(r.options.country, c.country);
        EXPECT_EQ(r.options.writingScript, c.script);
    }
    // Refused shapes: nothing after a separator, a three-letter country, a script placed after the
    // country and a one-letter language. Only the presence of an error is checked, not its
    // wording.
    for (const char* bad : {"ko_", "zh-Hant-", "zh_Hant_HKG", "zh-HK-Hant", "k_KR"})
        EXPECT_NE(ParseOptions({"--locale", bad}).error, "") << bad;
}

// Messages are compared whole, so a change of wording in the parser has to be made here too. A
// missing value and a bad one differ: --window alone ends after the example, --window 450 also
// quotes what was given.
TEST(OptionsTest, BadCommandLinesNameTheOption)
{
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen (see --help)"},
        {{"headless"}, "unknown option headless (see --help)"},
        {{"--window"}, "option --window needs WxH (e.g. 450x800)"},
        {{"--window", "450"}, "option --window needs WxH (e.g. 450x800), not \"450\""},
        {{"--window", "0x800"}, "option --window needs WxH (e.g. 450x800), not \"0x800\""},
        {{"--safe-area", "0,0,100"}, "option --safe-area needs X,Y,W,H in pixels, not \"0,0,100\""},
        {{"--seed", "-1"}, "option --seed needs a whole number, not \"-1\""},
        {{"--locale", "korean"}, "option --locale needs ll_CC (e.g. ko_KR), not \"korean\""},
        {{"--fixed-dt", "0"}, "option --fixed-dt needs seconds above 0 (e.g. 0.0166667), not \"0\""},
        {{"--frames", "ten"}, "option --frames needs a number of frames above 0, not \"ten\""},
        {{"--autoplay", "0"}, "option --autoplay needs a number of levels above 0, not \"0\""},
        {{"--headless=yes"}, "option --headless takes no value"},
    };
    for (const auto& c : cases) {
        // Uses the first argument as the label, so a row needs at least one.
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

TEST(OptionsTest, TheUsageListsEveryOption)
{
    const std::string usage = UsageText();
    // Kept by hand: a new option is covered only once its name is added here.
    for (const char* option : {"--headless", "--window", "--safe-area", "--pref-dir", "--assets", "--seed", "--locale",
             "--dev", "--fixed-dt", "--script", "--autoplay", "--frames", "--log", "--screenshot-dir", "--gallery"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
        // Options that need a value still fail when given alone, so only an error that begins with
        // "unknown option" counts against them; rfind from position 0 matches at the start or not
        // at all.
        EXPECT_EQ(ParseOptions({option}).error.rfind("unknown option", 0), std::string::npos) << option;
    }
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

} // namespace
