// The Text widget: preferred sizes in reference pixels on any screen, and best fit.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace {

using namespace Engine;

// One label on a canvas, on a screen of the given size, with the text engine running but no render
// backend. Tests set the text and the rect, then ask the widget for its sizes. Only one scene
// should live at a time, because the screen and the text engine are shared by the whole process.
struct TextScene {
    explicit TextScene(int w = 720, int h = 1280)
    {
        Resources::SetRoots({RenderTest::AssetsDir()});
        // EXPECT and not ASSERT, because a fatal gtest check returns from its function with a
        // value, which a constructor cannot do.
        EXPECT_TRUE(TextEngine::Instance().Init());
        Screen::Set(w, h, 160, {0, 0, static_cast<float>(w), static_cast<float>(h)});
        world = std::make_unique<World>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* o = SceneObject::Create("Label", canvas);
        rect = o->AddComponent<RectTransform>();
        text = o->AddComponent<Text>();
        // The checks below count on this size, both as the size kept when nothing shrinks and as
        // the base for line heights.
        text->m_fontSize = 40;
    }
    ~TextScene()
    {
        // The world goes first, while the text engine still runs. Left to the member's own
        // destructor, it would go only after the Shutdown below.
        world.reset();
        TextEngine::Instance().Shutdown();
    }
    std::unique_ptr<World> world;
    // Both pointers refer to components of the label in the world; the scene does not own them.
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST(TextWidget, PreferredSizesAreInReferencePixelsOnEveryScreen)
{
    float widthAtReference = 0, heightAtReference = 0;
    // The reference size has to stay first, since its measurements are what the other screens are
    // compared with.
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{450, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TextScene s(w, h);
        s.text->m_text = "Level 12 cleared!";
        s.rect->SetSizeDelta({200, 100});
        const float width = s.text->GetPreferredWidth();
        const float height = s.text->GetPreferredHeight(); // wrapped into 200
        // Zero means nothing is recorded yet, so only the first screen fills these in.
        if (widthAtReference == 0) {
            widthAtReference = width;
            heightAtReference = height;
        }
        // Hinting differs a little between pixel sizes.
        EXPECT_NEAR(width, widthAtReference, widthAtReference * 0.06f);
        EXPECT_NEAR(height, heightAtReference, heightAtReference * 0.06f);
        EXPECT_GT(width, 200.0f);       // one line is wider than the box...
        EXPECT_GT(height, 1.5f * 40.0f); // ...so it wraps to two lines
    }
}

TEST(TextWidget, BestFitShrinksToTheRect)
{
    struct Case {
        const char* name;
        std::string text;
        bool bestFit;
        int minSize;
        bool shrinks;
    };
    // The second and third cases share one text, so only the best-fit flag can explain the
    // different result.
    const Case cases[] = {
        {"short text keeps its size", "OK", true, 10, false},
        {"long text shrinks", "Die Belohnung wird nach dem Ansehen des Videos gutgeschrieben", true, 10, true},
        {"without best fit it does not", "Die Belohnung wird nach dem Ansehen des Videos gutgeschrieben", false, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        s.rect->SetSizeDelta({300, 100});
        s.text->m_text = c.text;
        s.text->m_bestFit = c.bestFit;
        s.text->m_minFontSize = c.minSize;
        const int size = s.text->GetDrawnFontSize();
        if (c.shrinks) {
            EXPECT_LT(size, 40);
            EXPECT_GE(size, c.minSize);
            // The chosen size fits and one size larger does not.
            TextRequest r;
            r.text = c.text;
            // Repeats the widget's layout by hand. The scene has the reference screen size, so the
            // rect's 300 × 100 serves directly as the box in pixels.
            r.font = s.text->m_font;
            r.boxWidth = 300;
            r.boxHeight = 100;
            r.pixelSize = size;
            EXPECT_LE(TextEngine::Instance().Layout(r)->height, 100.5f);
            r.pixelSize = size + 1;
            // One size up already overflows the height, so the search did not stop at a smaller
            // size than it had to.
            EXPECT_GT(TextEngine::Instance().Layout(r)->height, 100.0f);
        } else {
            EXPECT_EQ(size, 40);
        }
    }
    // Nothing fits: the smallest allowed size.
    TextScene s;
    s.rect->SetSizeDelta({40, 20});
    s.text->m_text = "Far too long for this little box";
    s.text->m_bestFit = true;
    s.text->m_minFontSize = 18;
    // The minimum wins over fitting: the text stays at 18 even though it overflows the rect.
    EXPECT_EQ(s.text->GetDrawnFontSize(), 18);
}

// A word wider than its box is split only when nothing else is possible: best fit shrinks until
// every word stays whole. Thai has no spaces between words: its words are found by dictionary and
// kept whole as well.
TEST(TextWidget, BestFitKeepsWordsWhole)
{
    struct Case {
        const char* name;
        std::string text;
        bool splitCounts;
    };
    const Case cases[] = {
        {"latin word", "Görünümler", true},
        {"two long words", "Überspringen Vibrationen", true},
        {"cyrillic word", "Пропустить", true},
        {"thai word", "การสั่นสะเทือนของโทรศัพท์", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        s.rect->SetSizeDelta({120, 90});
        s.text->m_text = c.text;
        s.text->m_bestFit = true;
        s.text->m_minFontSize = 8;
        TextRequest r;
        r.text = c.text;
        r.font = s.text->m_font;
        r.boxWidth = 120;
        r.boxHeight = 90;
        r.pixelSize = 40;
        const auto atFull = TextEngine::Instance().Layout(r);
        ASSERT_TRUE(atFull);
        EXPECT_EQ(atFull->brokenWords > 0, c.splitCounts); // too wide at 40 px: split
        r.pixelSize = s.text->GetDrawnFontSize();
        const auto drawn = TextEngine::Instance().Layout(r);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->brokenWords, 0);
        EXPECT_LE(drawn->height, 90.5f);
        if (c.splitCounts) {
            EXPECT_LT(r.pixelSize, 40);
        }
    }
}

} // namespace
