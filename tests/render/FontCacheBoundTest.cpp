// Fonts stay few however texts vary: one open font per face whatever the sizes drawn, and never
// more than the library's bound of open faces, however many faces the texts' languages reach.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/backend/FontLibrary.h"
#include "engine/backend/TextEngine.h"

namespace {

struct Sample {
    const char* language;
    const char* text;
};

// Latin, Korean, Japanese, both Chinese, Arabic, Thai and a sign only the last face of a chain has.
constexpr Sample kSamples[] = {{"en", "Level 12"},     {"ko", "레벨 12 클리어"},       {"ja", "レベル12達成"},
                               {"zh-Hans", "第12关完成"}, {"zh-Hant", "第12關完成"},    {"ar", "اكتمل المستوى"},
                               {"th", "ผ่านด่านที่ 12"},  {"en", "Level ☃ 12"}};

TEST(FontCacheBound, OneOpenFontPerFaceWhateverTheSize)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    Engine::TextEngine::Instance().ClearCaches();
    Engine::Text* text = RenderTest::AddCanvasText("Level 1", {600, 200});
    auto frame = [&] {
        h.Frames(1);
        h.backend.Render(*h.world);
    };
    text->SetFontSize(20);
    frame();
    const std::size_t one = Engine::TextEngine::Instance().GetOpenFontCount();
    EXPECT_GE(one, 1u);
    for (int size = 12; size <= 63; ++size) {
        text->SetFontSize(size);
        text->m_text = "Level " + std::to_string(size);
        frame();
    }
    EXPECT_EQ(Engine::TextEngine::Instance().GetOpenFontCount(), one) << "a font was opened per size";

    // Every language in both fonts at many sizes: more faces than the bound.
    for (int round = 0; round < 3; ++round) {
        for (const char* font : {"GodoB", "Pridi-Regular"}) {
            for (const Sample& sample : kSamples) {
                text->SetFont(font);
                text->m_language = sample.language;
                text->m_text = sample.text;
                text->SetFontSize(14 + (round * 7 + static_cast<int>(text->m_text.size())) % 40);
                frame();
                EXPECT_LE(Engine::TextEngine::Instance().GetOpenFontCount(), Engine::FontLibrary::kOpenFaces);
            }
        }
    }
    EXPECT_GT(Engine::TextEngine::Instance().GetOpenFontCount(), one) << "the languages reached other faces";
}

} // namespace
