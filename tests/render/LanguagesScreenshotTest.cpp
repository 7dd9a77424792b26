// Every language renders with no missing glyph: one line per language on screen, each laid out
// with every character found in its font chain and each drawing ink in its own band.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "app/Gallery.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace {

// Height of one language's row. Both the layout and the ink count use it: row i covers 20 + 76i to
// 96 + 76i from the top, so row 2 runs from 172 to 248.
constexpr float kRow = 76.0f;

TEST(LanguagesScreenshot, EveryLanguageDrawsWithAllItsGlyphs)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    auto* canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    auto* back = Engine::SceneObject::Create("Back", canvas);
    auto* brt = back->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no size delta make the white backing fill the canvas. It is
    // created before the texts, so it draws beneath them and gives the ink count a bright ground.
    brt->SetAnchors({0, 0}, {1, 1});
    brt->SetSizeDelta({0, 0});
    back->AddComponent<Engine::Image>()->m_color = Engine::Color::White();
    std::vector<Engine::Text*> texts;
    int row = 0;
    for (const auto& s : App::GallerySamples()) {
        auto* o = Engine::SceneObject::Create(std::string(s.code), canvas);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        // The row stretches across the canvas less 40, leaving 20 at each side. With the pivot at
        // the top, the anchored y is the row's upper edge.
        rt->SetSizeDelta({-40, kRow});
        rt->SetAnchoredPosition({0, -20.0f - kRow * static_cast<float>(row++)});
        auto* t = o->AddComponent<Engine::Text>();
        t->m_text = std::string(s.text);
        t->m_font = std::string(s.font);
        t->m_language = std::string(s.language);
        t->m_fontSize = 40;
        t->m_color = Engine::Color::Black();
        t->m_alignment = Engine::TextAnchor::MiddleCenter;
        texts.push_back(t);
    }
    h.Frames(1);
    h.backend.Render(*h.world);
    ASSERT_TRUE(h.backend.SaveScreenshot(RenderTest::OutputDir() + "/languages.png"));
    std::vector<std::uint32_t> px;
    int w = 0, hgt = 0;
    ASSERT_TRUE(h.backend.ReadPixels(px, w, hgt));
    // Texts were added in sample order, so one index serves both lists.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& s = App::GallerySamples()[i];
        SCOPED_TRACE(std::string(s.code));
        Engine::TextRequest r;
        r.text = texts[i]->m_text;
        r.font = texts[i]->m_font;
        r.language = texts[i]->m_language;
        // Same number as m_fontSize above: this layout and the bands below both take one canvas
        // unit as one pixel.
        r.pixelSize = 40;
        auto layout = Engine::TextEngine::Instance().Layout(r);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->missingGlyphs, 0);
        EXPECT_EQ(layout->lines.size(), 1u);
        // Dark pixels inside this language's band, none spilling past its sides.
        const int top = static_cast<int>(20 + kRow * static_cast<float>(i)), bottom = static_cast<int>(top + kRow);
        int ink = 0;
        // Black text on white makes one channel enough: a pixel counts as ink when its lowest byte
        // is under 128.
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w; ++x)
                ink += (px[static_cast<std::size_t>(y * w + x)] & 0xFF) < 128 ? 1 : 0;
        EXPECT_GT(ink, 400);
        // The upper bound is a 720 wide canvas less the 40 of side margins; the lower one catches
        // a text that came out nearly empty.
        EXPECT_LT(texts[i]->GetPreferredWidth(), 680.0f);
        EXPECT_GT(texts[i]->GetPreferredWidth(), 150.0f);
    }
}

} // namespace
