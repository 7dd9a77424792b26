// Line breaking by the Unicode rules of each language: a box just too narrow for a text puts the
// break where a reader of that language expects it, never before closing punctuation, a small
// kana, a prolonged sound mark or an ideographic full stop, and between Thai words.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/backend/LineBreaks.h"
#include "engine/backend/TextEngine.h"
#include "engine/backend/Utf8.h"

namespace {

using Engine::TextEngine;
using Engine::TextRequest;

// Lays out real texts through the shared TextEngine and compares the resulting lines with those
// expected for each language. The fixture starts the engine over the assets folder before each of
// its tests and shuts it down afterwards. Its helpers build a request and turn a laid-out line
// back into a string. Boxes are measured from a prefix of the text rather than written as pixel
// numbers. The locale and break position test at the end calls LineBreaks directly and needs no
// running engine.
class LineBreakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Resources::SetRoots({RenderTest::AssetsDir()});
        // A failure here makes gtest skip the test body, yet TearDown still runs, so Shutdown also
        // follows a failed Init.
        ASSERT_TRUE(TextEngine::Instance().Init());
    }
    void TearDown() override { TextEngine::Instance().Shutdown(); }

    static std::shared_ptr<const Engine::TextLayout> Lay(const std::string& text, const std::string& language, float box)
    {
        TextRequest r;
        r.text = text;
        r.font = "GodoB";
        // Font and size are the same for every call, so a width measured in one layout holds as
        // the box of another.
        r.pixelSize = 28;
        r.boxWidth = box;
        r.language = language;
        return TextEngine::Instance().Layout(r);
    }
    static std::string LineText(const Engine::TextLine& line)
    {
        std::string s;
        // A line may consist of several runs; joining them keeps the comparison independent of
        // where runs are split.
        for (const auto& r : line.runs)
            s += r.text;
        return s;
    }
};

TEST_F(LineBreakTest, BreaksWhereEachLanguageAllows)
{
    struct Case {
        const char* rule;
        const char* language;
        std::string text;
        std::string fits; // the box is one pixel wider than this text on one line
        std::vector<std::string> lines;
        // Counts breaks inside a phrase, not phrases: バイブ / レーショ / ン is one phrase cut twice, so
        // 2.
        int brokenWords;
    };
    const Case cases[] = {
        {"no line starts with an exclamation mark", "ja", "毎日最大3個のジェムを無料でゲット！",
         "毎日最大3個のジェムを無料でゲット", {"毎日最大3個のジェムを無料で", "ゲット！"}, 0},
        {"no line starts with a small kana; the phrase moves whole", "ja", "進行状況をバックアップ", "進行状況をバ",
         {"進行状況を", "バックアップ"}, 0},
        {"a phrase wider than its box counts as split, so best fit shrinks it", "ja", "バイブレーション",
         "バイブレー", {"バイブレー", "ション"}, 1},
        {"no line starts with a prolonged sound mark", "ja", "バイブレーション", "バイブレ",
         {"バイブ", "レーショ", "ン"}, 2},
        {"no line starts with closing brackets", "ja", "無料ジェム（0/3）", "無料ジェム（0/3",
         {"無料ジェム", "（0/3）"}, 0},
        {"no line starts with an ideographic full stop", "zh-Hans", "你必须接受使用条款和隐私政策才能进行游戏。确定要撤回同意吗？",
         "你必须接受使用条款和隐私政策才能进行游戏", {"你必须接受使用条款和隐私政策才能进行游", "戏。确定要撤回同意吗？"}, 0},
        {"thai breaks between words", "th", "ขอบคุณที่เล่นเกม", "ขอบคุณที่เล่นเก", {"ขอบคุณที่เล่น", "เกม"}, 0},
        {"korean breaks between words, not syllables", "ko", "병을 눌러 맨 위의 공을", "병을 눌러 맨 위의 공",
         {"병을 눌러 맨 위의", "공을"}, 0},
        {"latin breaks at spaces, brackets stay with their word", "en", "Free Gems (0/3)", "Free Gems (0/3",
         {"Free Gems", "(0/3)"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.rule);
        const auto one = Lay(c.fits, c.language, 0);
        ASSERT_TRUE(one);
        // The spare pixel lets the measured prefix fit while the next character does not. With
        // "Free Gems (0/3" as prefix, the last bracket overflows and "(0/3)" moves down whole.
        const auto layout = Lay(c.text, c.language, one->width + 1.0f);
        ASSERT_TRUE(layout);
        std::vector<std::string> lines;
        for (const auto& line : layout->lines)
            lines.push_back(LineText(line));
        // The space at a break belongs to neither line: "Free Gems", then "(0/3)".
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(layout->brokenWords, c.brokenWords);
    }
}

TEST(LineBreaks, LocalesOfTheGamesLanguages)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "ja@lw=phrase"}, {"zh-Hans", "zh"}, {"zh-Hant", "zh"}, {"th", "th"}, {"ko", "ko"}, {"pt", "pt"}, {"", ""}};
    for (const auto& [tag, locale] : cases)
        EXPECT_EQ(Engine::LineBreaks::LocaleFor(tag), locale) << tag;
    EXPECT_EQ(Engine::LineBreaks::StrictLocaleFor("ja"), "ja@lb=strict");
    // Positions never at the ends, ascending.
    const auto breaks = Engine::LineBreaks::Find(Engine::Utf8::Decode("Free Gems (0/3)"), "en");
    // Each position is the index of the character that starts the next piece: G is 5 and the
    // bracket is 10, both just after a space.
    EXPECT_EQ(breaks, (std::vector<std::size_t>{5, 10}));
    EXPECT_TRUE(Engine::LineBreaks::Find(Engine::Utf8::Decode("A"), "en").empty());
}

} // namespace
