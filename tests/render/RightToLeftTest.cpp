// Right-to-left paragraphs start at the right: an Arabic paragraph set to the left (its start)
// is flush with the box's right edge and ragged at the left, on screen; a left-to-right one the
// other way round. Mirroring a rect twice gives it back as designed.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "engine/render/Image.h"

namespace {

using namespace Engine;

// Renders a wrapped paragraph in either direction, black on white, reads the pixels back and
// measures how far the ink of its lines stays from the box's sides. InkEdges reduces the image to
// one Edges per inked line, and the alignment test turns these into distances from the start and
// end sides, which swap with the direction. The mirroring test works on world corners alone and
// draws nothing.
struct Edges {
    // Both start outside the image, so the first dark pixel replaces both, and a right still at -1
    // means the band has no ink.
    int left = 1 << 30, right = -1;
};

// Per band of `lineHeight` pixels from `top`: the leftmost and rightmost dark pixel.
std::vector<Edges> InkEdges(const std::vector<std::uint32_t>& px, int width, int top, int bottom, int lineHeight)
{
    std::vector<Edges> bands;
    for (int y0 = top; y0 + lineHeight <= bottom; y0 += lineHeight) {
        Edges e;
        // The low byte is enough for black on white; the limit of 100 leaves out the paler pixels
        // of smoothed glyph edges.
        for (int y = y0; y < y0 + lineHeight; ++y)
            for (int x = 0; x < width; ++x)
                if ((px[static_cast<std::size_t>(y * width + x)] & 0xFF) < 100) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
        // Blank bands are dropped, so an index here matches a line of the layout only if no line
        // is blank; the caller compares the counts to make sure.
        if (e.right >= 0)
            bands.push_back(e);
    }
    return bands;
}

TEST(RightToLeft, ParagraphsAlignToTheirStartEdge)
{
    struct Case {
        const char* name;
        const char* text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"arabic", "لتشغيل اللعبة نحتفظ بتقدمك وإعداداتك على هذا الجهاز. تعرض الإعلانات بواسطة شريك إعلاني يستخدم معرف "
                   "الإعلانات لاختيار الإعلانات وقياسها.",
         true},
        {"english", "To run the game we keep your progress and settings on this device. Ads are shown by an advertising "
                    "partner that uses the advertising identifier.",
         false},
    };
    constexpr int kBoxLeft = 60, kBoxWidth = 600, kLine = 48;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTest::Headless h;
        ASSERT_TRUE(h.ok);
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* back = SceneObject::Create("Back", canvas);
        auto* brt = back->AddComponent<RectTransform>();
        brt->SetAnchors({0, 0}, {1, 1});
        brt->SetSizeDelta({0, 0});
        back->AddComponent<Image>()->m_color = Color::White();
        auto* object = SceneObject::Create("Paragraph", canvas);
        auto* rect = object->AddComponent<RectTransform>();
        // Anchor and pivot are both the top left corner, so -100 puts the box's top 100 pixels
        // down, the row where InkEdges starts.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({static_cast<float>(kBoxLeft), -100});
        rect->SetSizeDelta({static_cast<float>(kBoxWidth), 600});
        auto* text = object->AddComponent<Text>();
        text->m_text = c.text;
        text->m_fontSize = 32;
        text->m_color = Color::Black();
        text->m_alignment = TextAnchor::UpperLeft;
        text->m_lineSpacing = static_cast<float>(kLine) / 32.0f * 0.999f;
        h.Frames(1);
        h.backend.Render(*h.world);
        std::vector<std::uint32_t> px;
        int w = 0, hgt = 0;
        ASSERT_TRUE(h.backend.ReadPixels(px, w, hgt));
        const auto layout = text->GetDrawnLayout();
        ASSERT_TRUE(layout);
        ASSERT_GE(layout->lines.size(), 3u);
        const int line = static_cast<int>(layout->lineHeight);
        const auto bands = InkEdges(px, w, 100, 100 + line * static_cast<int>(layout->lines.size()), line);
        ASSERT_EQ(bands.size(), layout->lines.size());
        // The start edge: every line within a few pixels of it. The end edge: ragged.
        int startSpread = 0, endSpread = 0;
        for (const Edges& e : bands) {
            // The box covers columns 60 to 659. Ink flush left gives 60 - 60 = 0 and ink flush
            // right gives 660 - 659 = 1; an arabic line whose ink ends at 655 has a start distance
            // of 5.
            const int start = c.rightToLeft ? kBoxLeft + kBoxWidth - e.right : e.left - kBoxLeft;
            const int end = c.rightToLeft ? e.left - kBoxLeft : kBoxLeft + kBoxWidth - e.right;
            EXPECT_LE(start, 8) << "a line away from its start edge";
            EXPECT_GE(start, -1) << "a line past the box";
            EXPECT_GE(end, -1) << "a line past the box";
            startSpread = std::max(startSpread, start);
            endSpread = std::max(endSpread, end);
        }
        // At least one line must stop well short of the box. If all of them filled it, the start
        // checks would pass for either alignment.
        EXPECT_GT(endSpread, 30) << "the end edge should be ragged";
    }
}

TEST(RightToLeft, MirroringARectSwapsItsSideAndComesBack)
{
    World world;
    auto* parent = SceneObject::Create("Row");
    parent->AddComponent<RectTransform>()->SetSizeDelta({620, 84});
    auto* box = SceneObject::Create("Box", parent);
    auto* rect = box->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetAnchoredPosition({40, 0});
    rect->SetSizeDelta({60, 60});
    auto centreX = [&] {
        const auto corners = rect->GetWorldCorners();
        return 0.5f * (corners[0].x + corners[1].x);
    };
    const float designed = centreX();
    // The 620 wide parent is centred on the origin, so its left side is at -310 and the box's
    // centre lies 40 inside it, at -270; mirrored, it lies 40 inside the right side, at 270.
    EXPECT_NEAR(designed, -310 + 40, 0.01f);
    rect->SetMirrored(true);
    EXPECT_NEAR(centreX(), 310 - 40, 0.01f);
    rect->SetMirrored(true); // no change: already mirrored
    EXPECT_NEAR(centreX(), 310 - 40, 0.01f);
    rect->SetMirrored(false);
    EXPECT_NEAR(centreX(), designed, 0.01f);
}

} // namespace
