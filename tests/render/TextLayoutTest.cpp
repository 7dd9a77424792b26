// Text layout: bidi run splitting (Arabic right to left with its digits in order), font and
// script per run, rich-text colours, wrapping, alignment and the layout cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "app/Gallery.h"
#include "engine/backend/RichText.h"
#include "engine/backend/TextEngine.h"
#include "engine/backend/Utf8.h"
#include "engine/core/Log.h"

namespace {

using Engine::TextEngine;
using Engine::TextRequest;

// Drives the shared TextEngine and the rich-text parser directly, without a backend or a world.
// Fixture tests run on the source assets: the roots are set before Init, which reads the font
// table from them, and a TextRequest goes through Layout to give lines of positioned runs, or null
// when the font cannot be used. The FontTable tests write a fonts.json of their own into a
// temporary folder and therefore call Init and Shutdown themselves. Since the engine is one shared
// instance, each test has to shut it down before the next one starts it.
class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, but TearDown still runs, so Shutdown
    // can follow an Init that failed.
    void SetUp() override
    {
        Engine::Resources::SetRoots({RenderTest::AssetsDir()});
        ASSERT_TRUE(TextEngine::Instance().Init());
    }
    void TearDown() override { TextEngine::Instance().Shutdown(); }

    // A box of 0 turns wrapping off, leaving only the text's own newlines to break lines. Rich
    // text stays at the request's default, and the colour test relies on that being on.
    static std::shared_ptr<const Engine::TextLayout> Lay(const std::string& text, float box = 0, const std::string& font = "GodoB")
    {
        TextRequest r;
        r.text = text;
        r.font = font;
        r.pixelSize = 28;
        r.boxWidth = box;
        return TextEngine::Instance().Layout(r);
    }
    // Writes runs in visual order for failure messages, for example "[12|Arab|L]" for digits
    // inside Arabic.
    static std::string Joined(const Engine::TextLine& line)
    {
        std::string s;
        for (const auto& r : line.runs)
            s += "[" + r.text + "|" + r.script + (r.rtl ? "|R]" : "|L]");
        return s;
    }
};

struct RunCase {
    const char* name;
    std::string text;
    // Expected runs in visual order (left to right): text, script, right to left.
    std::vector<std::tuple<std::string, std::string, bool>> runs;
};

// In an Arabic paragraph the last words come first in the expected list, because runs go from left
// to right on screen, while the text inside a run keeps its logical order, spaces included. Digits
// have no script of their own: after Korean they stay in the Hang run, and between Arabic words
// they take Arab but form a left-to-right run, so 12 is not drawn as 21.
TEST_F(TextLayoutTest, SplitsRunsByDirectionScriptAndFont)
{
    const RunCase cases[] = {
        {"latin only", "Level 12 cleared!", {{"Level 12 cleared!", "Latn", false}}},
        {"arabic keeps its digits in order",
         "اكتمل المستوى 12 بنجاح",
         {{" بنجاح", "Arab", true}, {"12", "Arab", false}, {"اكتمل المستوى ", "Arab", true}}},
        {"latin word inside arabic", "مرحبا Play الآن",
         {{" الآن", "Arab", true}, {"Play", "Latn", false}, {"مرحبا ", "Arab", true}}},
        {"arabic inside latin", "Go مرحبا now", {{"Go ", "Latn", false}, {"مرحبا", "Arab", true}, {" now", "Latn", false}}},
        {"thai after latin switches font and script", "Hi ผ่าน", {{"Hi ", "Latn", false}, {"ผ่าน", "Thai", false}}},
        {"korean", "레벨 12", {{"레벨 12", "Hang", false}}},
        {"cyrillic", "Уровень 5", {{"Уровень 5", "Cyrl", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Lay(c.text);
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->lines.size(), 1u);
        const auto& runs = layout->lines[0].runs;
        // Fatal on purpose: the loop below indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << Joined(layout->lines[0]);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, std::get<0>(c.runs[i])) << Joined(layout->lines[0]);
            EXPECT_EQ(runs[i].script, std::get<1>(c.runs[i]));
            EXPECT_EQ(runs[i].rtl, std::get<2>(c.runs[i]));
            // Runs touch without a gap, so the space between words has to be counted in the width
            // of the run that holds it.
            if (i > 0) {
                EXPECT_FLOAT_EQ(runs[i].x, runs[i - 1].x + runs[i - 1].width);
            }
        }
        EXPECT_EQ(layout->missingGlyphs, 0);
    }
}

TEST_F(TextLayoutTest, EveryLanguageSampleHasAllItsGlyphs)
{
    for (const auto& s : App::GallerySamples()) {
        SCOPED_TRACE(std::string(s.code));
        // Each font name has its own chain of faces in the table, so coverage by one says nothing
        // about the other.
        for (const char* font : {"GodoB", "Pridi-Regular"}) {
            auto layout = Lay(std::string(s.text), 0, font);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->missingGlyphs, 0) << font;
            // A layout that came out empty would also report no missing glyphs; the width rules
            // that out.
            EXPECT_GT(layout->width, 50.0f);
        }
    }
    // A character no font has is counted.
    EXPECT_EQ(Lay(Engine::Utf8::Encode(U"a\U0010FFFD"))->missingGlyphs, 1);
}

TEST_F(TextLayoutTest, RichTextColoursSplitRunsAndAreNotDrawn)
{
    auto layout = Lay("Get <color=#FF0000>10</color> gems");
    ASSERT_TRUE(layout);
    const auto& runs = layout->lines.at(0).runs;
    // The three runs share font, script and direction; only the colour change splits them. The
    // tags themselves belong to no run.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "10");
    EXPECT_TRUE(runs[1].colored);
    EXPECT_EQ(runs[1].color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(runs[0].colored);
    EXPECT_EQ(runs[2].text, " gems");
}

TEST(RichText, ParsesTagsAndLeavesTheRestAsText)
{
    struct Case {
        std::string in;
        std::string text;
        int colored;
    };
    // The last number counts the characters that end up with a colour. An unclosed tag colours up
    // to the end, so "open" gives 4, and nested tags leave "abc" fully coloured, which gives 3.
    // Bold, italic and size tags are removed without effect, a "<" that begins no known tag stays,
    // a tab becomes a space and the carriage return is dropped.
    const Case cases[] = {
        {"plain", "plain", 0},
        {"a<color=#00FF00>bc</color>d", "abcd", 2},
        {"<color=#00FF0080>x</color>", "x", 1},
        {"<b>bold</b> <i>it</i> <size=30>big</size>", "bold it big", 0},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x", 0},   // bad colour stays text; stray close dropped
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 0},
        {"<color=#FF0000>open", "open", 4},
        {"<color=#FF0000>a<color=#0000FF>b</color>c</color>", "abc", 3},
        {"tab\there\r\nnext", "tab here\nnext", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const auto styled = Engine::RichText::Parse(Engine::Utf8::Decode(c.in), true);
        EXPECT_EQ(Engine::Utf8::Encode(styled.text), c.text);
        int colored = 0;
        // There is one optional colour per character of the stripped text, not of the input with
        // its tags.
        for (const auto& col : styled.colors)
            colored += col.has_value() ? 1 : 0;
        EXPECT_EQ(colored, c.colored);
    }
    // Colours nest like a stack: b takes the inner blue, and closing that tag gives c the outer
    // red back instead of no colour.
    const auto nested = Engine::RichText::Parse(U"<color=#FF0000>a<color=#0000FF>b</color>c</color>", true);
    EXPECT_EQ(*nested.colors[1], (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(*nested.colors[2], (Engine::Color{1, 0, 0, 1}));
    // Without rich text the tags are text.
    EXPECT_EQ(Engine::Utf8::Encode(Engine::RichText::Parse(U"<b>x</b>", false).text), "<b>x</b>");
}

TEST_F(TextLayoutTest, WrapsToTheBoxWithoutBreakingWordsOrClusters)
{
    struct Case {
        const char* name;
        std::string text;
        float box;
        int minLines;
    };
    // The line counts are lower bounds, as the exact breaks depend on the fonts' widths. The long
    // word is wider than its box and has no break of its own, so it must be split between letters.
    const Case cases[] = {
        {"latin words", "Wrapped text with a coloured word in its box and more words", 200, 3},
        {"chinese without spaces", "第十二關完成做得好第十二關完成做得好", 150, 3},
        {"thai without spaces", "ผ่านด่านที่สิบสองแล้วยินดีด้วยนะครับ", 150, 2},
        {"one long word", "Supercalifragilisticexpialidocious", 120, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Lay(c.text, c.box);
        ASSERT_TRUE(layout);
        EXPECT_GE(static_cast<int>(layout->lines.size()), c.minLines);
        std::string rejoined;
        for (const auto& line : layout->lines) {
            // Half a pixel of slack for rounding in the summed widths.
            EXPECT_LE(line.width, c.box + 0.5f);
            ASSERT_FALSE(line.runs.empty());
            // The front run is the leftmost one, which is where the line starts only because all
            // these texts run left to right.
            const auto first = Engine::Utf8::Decode(line.runs.front().text);
            // No line starts with a space or a combining mark.
            EXPECT_NE(first.front(), U' ');
            // Within the Thai block this rejects the vowel signs and tone marks that sit on the
            // consonant before them, such as U+0E48. The ranges taken out are characters that
            // stand on their own, such as the leading vowel U+0E40, which may well begin a line.
            EXPECT_FALSE(first.front() >= 0x0E31 && first.front() <= 0x0E4E && first.front() != 0x0E32 &&
                         first.front() != 0x0E33 && !(first.front() >= 0x0E3F && first.front() <= 0x0E46));
            for (const auto& r : line.runs)
                rejoined += r.text;
        }
        // Wrapping may drop the spaces at a break, so they are removed from both sides. Anything
        // else lost, doubled or moved by the wrapping still shows up as a difference.
        std::string compact = c.text;
        std::erase(compact, ' ');
        std::erase(rejoined, ' ');
        EXPECT_EQ(rejoined, compact);
        EXPECT_NEAR(layout->height, layout->lineHeight * static_cast<float>(layout->lines.size()), 0.01f);
    }
}

TEST_F(TextLayoutTest, LinesOfOddTexts)
{
    struct Case {
        const char* name;
        std::string text;
        float box;
        std::size_t lines;
    };
    // Newlines separate lines and don't end them, so n of them give n + 1: two make 3 lines, and
    // "end" with a newline makes 2. Text with nothing to draw still has one line. In a box 1 pixel
    // wide a line still takes one letter, otherwise wrapping could not move forward.
    const Case cases[] = {
        {"empty", "", 0, 1},
        {"only spaces", "     ", 100, 1},
        {"blank lines", "\n\n", 0, 3},
        {"two paragraphs", "first\nsecond", 0, 2},
        {"paragraphs wrapped, a word a line", "one two three four\nfive", 90, 5},
        {"trailing newline", "end\n", 300, 2},
        {"narrow box, one letter a line", "abc", 1, 3},
        {"broken utf-8", std::string("ok \xC3 end"), 0, 1},
        {"tags only", "<color=#FF0000></color>", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = Lay(c.text, c.box);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->lines.size(), c.lines);
        EXPECT_GE(layout->height, 0.0f);
    }
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox)
{
    struct Case {
        Engine::TextAnchor anchor;
        float hFrac, vFrac;
    };
    const Case cases[] = {{Engine::TextAnchor::UpperLeft, 0, 0},      {Engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {Engine::TextAnchor::LowerRight, 1, 1},     {Engine::TextAnchor::UpperRight, 1, 0},
                          {Engine::TextAnchor::MiddleLeft, 0, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // The request is built here because Lay sets neither a box height nor an alignment.
        TextRequest r;
        r.text = "Hello";
        r.font = "GodoB";
        r.pixelSize = 28;
        r.boxWidth = 400;
        r.boxHeight = 200;
        r.alignment = c.anchor;
        auto layout = TextEngine::Instance().Layout(r);
        ASSERT_TRUE(layout);
        const auto& line = layout->lines.at(0);
        EXPECT_NEAR(line.runs.at(0).x, (400 - line.width) * c.hFrac, 1.0f);
        // The y of a line is its top, not its baseline: an upper alignment expects 0.
        EXPECT_NEAR(line.y, (200 - layout->height) * c.vFrac, 1.0f);
    }
}

TEST_F(TextLayoutTest, CachesLayoutsAndLogsUnknownFontsOnce)
{
    auto a = Lay("Same line");
    auto b = Lay("Same line");
    // Two separate requests with equal content return the very same object, so the cache goes by
    // the values in the request.
    EXPECT_EQ(a.get(), b.get());
    Engine::Log::Capture capture;
    EXPECT_EQ(Lay("x", 0, "NoSuchFont"), nullptr);
    // The text differs from the call before, so a cached answer for the same request cannot be
    // what keeps the log to one message; the font name itself has to be remembered.
    EXPECT_EQ(Lay("y", 0, "NoSuchFont"), nullptr);
    int mentions = 0;
    for (const auto& e : capture.Entries())
        mentions += e.message.find("NoSuchFont") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mentions, 1);
}

TEST(FontTable, MissingFilesAreLoggedAndTheChainGoesOn)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ballpour_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Three kinds of entry: a chain whose first file is missing but whose second can be used, a
    // chain with no usable file, and a value that is not a list.
    std::ofstream(dir / "fonts.json") << R"({"Chain": [{"file": "/no/such/font.ttf"},
        {"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}], "Empty": [{"file": "/no/such/other.ttf"}],
        "Broken": 12})";
    Engine::Resources::SetRoots({dir});
    Engine::Log::Capture capture;
    // Init succeeds in spite of the bad entries; they cost only their own face or font.
    ASSERT_TRUE(TextEngine::Instance().Init());
    EXPECT_TRUE(capture.Contains("/no/such/font.ttf"));
    EXPECT_TRUE(capture.Contains("Broken"));
    EXPECT_TRUE(TextEngine::Instance().HasFont("Chain"));
    EXPECT_FALSE(TextEngine::Instance().HasFont("Empty"));
    TextRequest r;
    r.text = "Still drawn";
    r.font = "Chain";
    auto layout = TextEngine::Instance().Layout(r);
    ASSERT_TRUE(layout);
    EXPECT_GT(layout->width, 0.0f);
    TextEngine::Instance().Shutdown();
    // A damaged table: logged, and every text draws nothing.
    std::ofstream(dir / "fonts.json") << "{ not json";
    // Without this, a message from the first Init that names the file could satisfy the check
    // below.
    capture.Clear();
    ASSERT_TRUE(TextEngine::Instance().Init());
    EXPECT_TRUE(capture.Contains("fonts.json"));
    r.font = "Chain";
    // The same request was laid out before the restart, so null also shows that neither the old
    // fonts nor the cached layout outlived Shutdown.
    EXPECT_EQ(TextEngine::Instance().Layout(r), nullptr);
    TextEngine::Instance().Shutdown();
    fs::remove_all(dir);
}

// A face that comes later with a package of the page (the CJK fonts on the web): missing at first
// without an error, its languages' texts lack their glyphs meanwhile; loaded again once the file
// is there, they have them.
TEST(FontTable, APackagedFaceWaitsForItsFileAndIsUsedOnceItIsThere)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ballpour_fontpackage_" + std::to_string(::getpid()));
    // A link left by an earlier run that had the same process id would make the face present from
    // the start, and create_symlink would throw on it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path later = dir / "later.ttc";
    // The second face names a file that does not exist yet. Its "package" entry marks it as one
    // that comes later, and "languageFaces" picks face 0 of the collection for Japanese instead of
    // the default 1.
    std::ofstream(dir / "fonts.json") << R"({"Chain": [{"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"file": ")" << later.string() << R"(", "face": 1, "languageFaces": {"ja": 0}, "package": "cjk"}]})";
    Engine::Resources::SetRoots({dir});
    Engine::Log::Capture capture;
    ASSERT_TRUE(TextEngine::Instance().Init());
    EXPECT_FALSE(capture.Contains("missing font file")) << "a face of a package is not missing";
    TextRequest r;
    r.text = "日本語";
    r.font = "Chain";
    r.language = "ja";
    auto before = TextEngine::Instance().Layout(r);
    ASSERT_TRUE(before);
    // One for each of the three characters: the first face has none of them.
    EXPECT_EQ(before->missingGlyphs, 3);

    fs::create_symlink("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", later);
    // The request below is the one already laid out, so reloading has to drop cached layouts along
    // with the fonts, or the result with 3 missing glyphs would come back.
    TextEngine::Instance().ReloadFonts();
    auto after = TextEngine::Instance().Layout(r);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->missingGlyphs, 0);
    EXPECT_GT(after->width, 0.0f);
    TextEngine::Instance().Shutdown();
    // Removes the link but not the system font it points to, as remove_all does not follow
    // symbolic links.
    fs::remove_all(dir);
}

// A face's "ascent" and "descent" (ems) set the room it takes in a line, capped by its own
// metrics; an unusable value is logged and the font's own metrics are kept.
TEST(FontTable, LineRoomOfAFaceComesFromItsEntry)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ballpour_fontroom_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
    const std::string latin = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    // "Own" and "Latin" give the faces' own metrics to compare with; the others set the room by
    // hand: smaller than the font's, far larger, and unusable as a string and a negative number.
    std::ofstream(dir / "fonts.json") << R"({"Own": [{"file": ")" << arabic << R"("}],
        "Tight": [{"file": ")" << latin << R"("}, {"file": ")" << arabic << R"(", "ascent": 1.0, "descent": 0.5}],
        "Huge": [{"file": ")" << latin << R"(", "ascent": 3.5, "descent": 3.5}],
        "Bad": [{"file": ")" << latin << R"(", "ascent": "tall", "descent": -1}],
        "Latin": [{"file": ")" << latin << R"("}]})";
    Engine::Resources::SetRoots({dir});
    Engine::Log::Capture capture;
    ASSERT_TRUE(TextEngine::Instance().Init());
    auto lineHeight = [](const std::string& font, const std::string& text) {
        TextRequest r;
        r.text = text;
        r.font = font;
        r.pixelSize = 40;
        auto layout = TextEngine::Instance().Layout(r);
        // A missing layout gives -1, which no real line height can equal, so a font that failed to
        // load fails the comparisons with measured heights.
        return layout ? layout->lineHeight : -1.0f;
    };
    const std::string sample = "اضغط على زجاجة";
    const float own = lineHeight("Own", sample);
    const float tight = lineHeight("Tight", sample);
    EXPECT_GT(own, 70.0f); // the face reserves more than twice its size
    // The entry's 1.0 + 0.5 ems at 40 pixels: 1.5 * 40 = 60.
    EXPECT_FLOAT_EQ(tight, 60.0f);
    // Capped by the font's own metrics, and the same as no entry when the values are unusable.
    const float latinOwn = lineHeight("Latin", "Level");
    EXPECT_FLOAT_EQ(lineHeight("Huge", "Level"), latinOwn);
    EXPECT_FLOAT_EQ(lineHeight("Bad", "Level"), latinOwn);
    EXPECT_TRUE(capture.Contains("ascent must be a number"));
    EXPECT_TRUE(capture.Contains("descent must be a number"));
    TextEngine::Instance().Shutdown();
    fs::remove_all(dir);
}

} // namespace
