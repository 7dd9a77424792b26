// Han characters take the forms of the language they are written in: both font chains open the
// Japanese, Korean, Simplified or Traditional Chinese face of the CJK collection by the text's
// language, and the game's current language decides it for every text that names none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RenderTestSupport.h"
#include "data/translate/TranslateManager.h"

namespace {

// Characters drawn differently in the four CJK faces (Japanese texts of the game use them).
constexpr const char* kHan = "達所評終視追者消";

// The face of the collection the text's Han characters were laid out with ("...CJK-Bold.ttc#0").
std::string HanFace(const Engine::TextLayout& layout)
{
    for (const auto& line : layout.lines)
        for (const auto& run : line.runs)
            if (run.script == "Hani")
                return Engine::TextEngine::Instance().DescribeFace(run.face);
    return "no Han run";
}

struct Case {
    const char* language;
    const char* face; // index in the collection
};

const Case kCases[] = {
    {"ja", "#0"},      {"ko", "#1"},      {"zh-Hans", "#2"}, {"zh-Hant", "#3"},
    {"zh-Hant-TW", "#3"}, {"zh", "#1"},   {"en", "#1"},      {"", "#1"},
};

TEST(CjkFace, EachChainOpensTheFaceOfTheTextsLanguage)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    for (const char* font : {"GodoB", "Pridi-Regular"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(font) + " " + c.language);
            Engine::TextRequest r;
            r.text = kHan;
            r.font = font;
            r.pixelSize = 32;
            r.language = c.language;
            auto layout = Engine::TextEngine::Instance().Layout(r);
            ASSERT_TRUE(layout);
            EXPECT_EQ(layout->missingGlyphs, 0);
            const std::string face = HanFace(*layout);
            EXPECT_NE(face.find("NotoSansCJK"), std::string::npos) << face;
            EXPECT_TRUE(face.ends_with(c.face)) << face;
        }
    }
}

// The same characters draw different pixels in Japanese and Korean (the faces are not the same
// outlines under two names).
TEST(CjkFace, JapaneseAndKoreanFormsDrawDifferently)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::Text* text = RenderTest::AddCanvasText(kHan);
    text->m_fontSize = 72;
    text->m_color = Engine::Color::White();
    std::vector<std::uint32_t> pixels[2];
    const char* languages[2] = {"ja", "ko"};
    for (int i = 0; i < 2; ++i) {
        text->m_language = languages[i];
        h.Frames(1);
        h.backend.Render(*h.world);
        int w = 0, hgt = 0;
        ASSERT_TRUE(h.backend.ReadPixels(pixels[i], w, hgt));
    }
    int differing = 0;
    for (std::size_t i = 0; i < pixels[0].size(); ++i)
        differing += pixels[0][i] != pixels[1][i] ? 1 : 0;
    EXPECT_GT(differing, 1000);
    std::printf("pixels differing between the Japanese and Korean forms: %d\n", differing);
}

// Texts that name no language follow the game's: each of the 16 languages shows its own forms.
TEST(CjkFace, TheGamesLanguageChoosesTheFaceOfEveryText)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    using L = TranslateManager::LANGUAGE_TYPE;
    const std::pair<L, const char*> cases[] = {
        {L::JA, "#0"}, {L::KO, "#1"}, {L::SC, "#2"}, {L::TC, "#3"}, {L::EN, "#1"}, {L::TH, "#1"},
    };
    Engine::Text* text = RenderTest::AddCanvasText(kHan, {600, 80});
    for (const auto& [language, face] : cases) {
        SCOPED_TRACE(TranslateManager::GetLanguageName(language));
        TranslateManager::Instance().SetLanguageData(language);
        auto layout = text->GetDrawnLayout();
        ASSERT_TRUE(layout);
        EXPECT_TRUE(HanFace(*layout).ends_with(face)) << HanFace(*layout);
    }
    TranslateManager::Instance().SetLanguageData(L::EN);
}

} // namespace
