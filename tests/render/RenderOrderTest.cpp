// What the render pass draws and in which order: world renderers and canvases by sorting order,
// UI in child order, tint and canvas-group alpha, missing sprites drawing nothing.
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;

// Sets up assets, a 720 × 1280 screen and a world, and offers short ways to fill it. Tests add
// sprites and canvases, call Draw for the names in drawing order, and read last for the tints and
// bounds of that same pass.
struct Scene {
    Scene()
    {
        Resources::SetRoots({RenderTest::AssetsDir()});
        Screen::Set(720, 1280, 160, {0, 0, 720, 1280});
        world = std::make_unique<World>();
    }
    // Makes a world sprite, drawn outside any canvas. The name is the object's; the sprite is
    // looked up by its own name.
    SpriteRenderer* Sprite(const std::string& name, const std::string& sprite, int order, Vector3 at = {})
    {
        auto* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->m_sortingOrder = order;
        return sr;
    }
    SceneObject* CanvasAt(int order)
    {
        auto* c = SceneObject::Create("Canvas" + std::to_string(order));
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>()->m_sortingOrder = order;
        return c;
    }
    // Static because the parent alone decides where the image goes. An empty sprite name gives a
    // plain rectangle. Siblings draw in the order they are created, so the order of calls matters
    // to the tests.
    static Image* Img(const std::string& sprite, SceneObject* parent, Vector2 size = {100, 100})
    {
        auto* o = SceneObject::Create(sprite.empty() ? "Plain" : sprite, parent);
        o->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* img = o->AddComponent<Image>();
        img->SetSprite(sprite);
        return img;
    }
    std::vector<std::string> Draw()
    {
        // A fresh recording for each pass, and the view is taken anew, so a camera moved since the
        // last call has its effect.
        RenderTest::RecordingContext rec;
        RenderPass::Draw(*world, rec, View::Current());
        // Each clip pushed during the pass must have been popped by its end.
        EXPECT_EQ(rec.clipDepth, 0);
        last = rec.calls;
        return rec.Names();
    }
    // Held by pointer so that it can be made in the constructor body, after the asset roots and
    // the screen are set. A plain member would be built before them.
    std::unique_ptr<World> world;
    std::vector<RenderTest::Recorded> last;
};

// The objects are created in an order unlike the expected one, so drawing in order of creation
// would fail. The box and the front canvas share order 5 to settle the tie.
TEST(RenderOrder, SortingOrderAcrossWorldAndCanvases)
{
    Scene s;
    auto* front = s.CanvasAt(5);
    Scene::Img("gallery/card", front);
    auto* back = s.CanvasAt(-5);
    Scene::Img("gallery/pattern", back);
    s.Sprite("High", "gallery/spark", 10);
    s.Sprite("Low", "gallery/ball", 0);
    s.Sprite("Tie", "gallery/box", 5);
    // Background canvas, ball (0), box (5, world before the canvas at 5), card (canvas 5), spark (10).
    EXPECT_EQ(s.Draw(), (std::vector<std::string>{"gallery/pattern", "gallery/ball", "gallery/box", "gallery/card", "gallery/spark"}));
}

TEST(RenderOrder, ChildrenDrawAfterParentsInSiblingOrder)
{
    Scene s;
    auto* canvas = s.CanvasAt(0);
    auto* panel = Scene::Img("gallery/card", canvas);
    Scene::Img("gallery/ball", &panel->GetGameObject());
    Scene::Img("gallery/box", &panel->GetGameObject());
    Scene::Img("gallery/check", canvas);
    EXPECT_EQ(s.Draw(), (std::vector<std::string>{"gallery/card", "gallery/ball", "gallery/box", "gallery/check"}));
    // Moving the panel behind its sibling in the list takes its two children along, so the check
    // is now drawn first and the panel's subtree stays together.
    panel->GetGameObject().SetAsLastSibling();
    EXPECT_EQ(s.Draw(), (std::vector<std::string>{"gallery/check", "gallery/card", "gallery/ball", "gallery/box"}));
    // Child 0 is the ball: switching it off removes it alone and leaves the box in place.
    panel->GetGameObject().GetChild(0)->SetActive(false);
    EXPECT_EQ(s.Draw(), (std::vector<std::string>{"gallery/check", "gallery/card", "gallery/box"}));
}

TEST(RenderOrder, TintAndGroupAlphaMultiply)
{
    Scene s;
    auto* canvas = s.CanvasAt(0);
    auto* outer = SceneObject::Create("Outer", canvas);
    outer->AddComponent<RectTransform>();
    outer->AddComponent<CanvasGroup>()->m_alpha = 0.5f;
    auto* inner = SceneObject::Create("Inner", outer);
    inner->AddComponent<RectTransform>();
    inner->AddComponent<CanvasGroup>()->m_alpha = 0.5f;
    auto* img = Scene::Img("gallery/ball", inner);
    img->m_color = Color(1, 0.5f, 0.25f, 0.8f);
    s.Draw();
    ASSERT_EQ(s.last.size(), 1u);
    // Both groups and the image's own alpha multiply: 0.5 × 0.5 × 0.8 = 0.2. Green keeps its 0.5,
    // as groups act on alpha only.
    EXPECT_FLOAT_EQ(s.last[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(s.last[0].color.g, 0.5f);
    // A group at alpha 0 hides its whole subtree.
    outer->GetComponent<CanvasGroup>()->m_alpha = 0.0f;
    EXPECT_TRUE(s.Draw().empty());
}

TEST(RenderOrder, WorldSpritesAtOneHundredPixelsPerUnit)
{
    Scene s;
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    // Half the visible height in world units: 1280 pixels over 12.8 units is 100 pixels per unit.
    cam->m_orthographicSize = 6.4f;
    // ball.svg is 100 × 100: one unit, 100 pixels on a 720 × 1280 screen; scaled 2 × 0.5.
    auto* sr = s.Sprite("Ball", "gallery/ball", 0, {1.0f, 2.0f, 0});
    sr->GetTransform().SetLocalScale({2.0f, 0.5f, 1});
    s.Draw();
    ASSERT_EQ(s.last.size(), 1u);
    const Rect r = s.last[0].bounds;
    // One unit right of the screen centre is x 460, less half the 200 width gives 360. Two units
    // up is y 440, as screen y grows downwards, less half the 50 height gives 415.
    EXPECT_NEAR(r.x, 360 + 100 - 100, 0.01f);
    EXPECT_NEAR(r.y, 640 - 200 - 25, 0.01f);
    EXPECT_NEAR(r.width, 200, 0.01f);
    EXPECT_NEAR(r.height, 50, 0.01f);
    // A camera moved right shows the sprite further left.
    cam->GetTransform().SetPosition({1.0f, 0, -10});
    s.Draw();
    // The camera now stands at the sprite's x, so the sprite is centred at 360 and its left edge
    // is at 260.
    EXPECT_NEAR(s.last[0].bounds.x, 260, 0.01f);
}

TEST(RenderOrder, MissingSpriteIsLoggedOnceAndDrawsNothing)
{
    Scene s;
    // Starts before any sprite is set, so a message counts whether it is logged on setting the
    // sprite or on drawing it.
    Log::Capture capture;
    auto* canvas = s.CanvasAt(0);
    Scene::Img("no/such_sprite", canvas);
    Scene::Img("no/such_sprite", canvas);
    Scene::Img("", canvas); // no sprite at all: a plain rectangle
    s.Sprite("World", "no/such_sprite", 0);
    // Only the image with no sprite name draws; the two images and the world sprite whose file
    // can't be found leave no entry.
    EXPECT_EQ(s.Draw(), (std::vector<std::string>{"rect"}));
    int mentions = 0;
    for (const auto& e : capture.Entries())
        mentions += e.message.find("no/such_sprite") != std::string::npos ? 1 : 0;
    // Three objects ask for the same absent sprite, yet its name may appear in just one log entry.
    // Other messages are not counted.
    EXPECT_EQ(mentions, 1);
}

// Fitting uses the smaller of the two side ratios, covering the larger. For a 720 × 1600 rect the
// ratios are 1 and 1.25: fit keeps 720 × 1280, and cover gives 900 × 1600, wider than the rect.
TEST(RenderOrder, ImageAspectModes)
{
    // The 720 × 1280 pattern in rects of other shapes.
    struct Case {
        const char* name;
        // These become m_preserveAspect and m_envelope; with both off the picture takes the rect's
        // own shape.
        bool fit, cover;
        Vector2 rect, drawn;
    };
    const Case cases[] = {
        {"stretched", false, false, {720, 1600}, {720, 1600}},
        {"fit into a taller rect", true, false, {720, 1600}, {720, 1280}},
        {"fit into a wider rect", true, false, {1000, 1280}, {720, 1280}},
        {"cover a taller rect", false, true, {720, 1600}, {900, 1600}},
        {"cover a wider rect", false, true, {1440, 1280}, {1440, 2560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, so the single recorded call belongs to this case's image.
        Scene s;
        auto* img = Scene::Img("gallery/pattern", s.CanvasAt(0), c.rect);
        img->m_preserveAspect = c.fit;
        img->m_envelope = c.cover;
        s.Draw();
        ASSERT_EQ(s.last.size(), 1u);
        EXPECT_NEAR(s.last[0].bounds.width, c.drawn.x, 0.5f);
        EXPECT_NEAR(s.last[0].bounds.height, c.drawn.y, 0.5f);
        // Always centred on the rect.
        EXPECT_NEAR(s.last[0].bounds.x + s.last[0].bounds.width * 0.5f, 360.0f, 0.5f);
    }
}

TEST(RenderOrder, SpriteSizesComeFromTheFiles)
{
    // Nothing is drawn here; the scene is needed for its constructor, which points the resources
    // at the assets before sprites are looked up.
    Scene s;
    struct Case {
        const char* name;
        float w, h;
        bool vector;
    };
    const Case cases[] = {{"gallery/pattern", 720, 1280, true}, {"gallery/button", 240, 96, true}, {"gallery/ball", 100, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprites::Get(c.name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size, (Vector2{c.w, c.h}));
        EXPECT_EQ(sprite->vector, c.vector);
    }
    // The card has a border, for sliced drawing, while the ball has none and must report an empty
    // one.
    EXPECT_FLOAT_EQ(Sprites::Get("gallery/card")->border.left, 40.0f);
    EXPECT_TRUE(Sprites::Get("gallery/ball")->border.IsEmpty());
}

} // namespace
