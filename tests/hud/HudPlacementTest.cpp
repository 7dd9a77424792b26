// The HUD never covers the board: at every screen the game is played on, no graphic of the two
// bars, the tutorial card or the banner strip overlaps a bottle, a cap (where a completed bottle
// shows it) or a ball lifted out of its bottle.
#include "HudFixture.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "game/scene/UIPopupTutorial.h"
#include "game/view/BallItem.h"

namespace HudTest {
namespace {

// Screen pixels, top-left origin.
struct Box {
    // For HUD parts the path from the collected root, for board pieces the bottle's number and the
    // piece; used only in failure messages.
    std::string name;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Gives the upright box around the four projected corners. For a rotated graphic this is larger
// than the graphic itself, so the check errs towards reporting a cover.
Box BoxOf(std::string name, const std::array<Engine::Vector3, 4>& corners, const Engine::View& view)
{
    // Starts inside out, so the first corner replaces all four edges whatever its position.
    Box box{std::move(name), 1e9f, 1e9f, -1e9f, -1e9f};
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector2 p = view.WorldToScreen(corner);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// The shared width and height must both exceed the tolerance. With one box ending at x = 100,
// another starting at 99.6 shares 0.4 and does not count; one starting at 99 shares 1 and counts
// if the heights overlap too.
bool Overlap(const Box& a, const Box& b)
{
    constexpr float kTouch = 0.5f; // edges that merely meet do not cover
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouch
        && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouch;
}

std::string Describe(const Box& b)
{
    // A longer text is cut to fit, so a very deep path can lose its numbers. Edges are rounded to
    // whole pixels, so a cover of less than a pixel may read as edges that meet.
    char text[160];
    std::snprintf(text, sizeof text, "%s [%.0f,%.0f – %.0f,%.0f]", b.name.c_str(), b.left, b.top, b.right, b.bottom);
    return text;
}

struct ScreenCase {
    const char* name;
    int width, height;
    Engine::Rect safeArea; // pixels, bottom-left origin
};

// One row per bottle, bottom ball first, -1 for an empty place. The extra bottle is not among the
// rows; StartGame adds it. The level also decides whether a tutorial card is expected.
struct BoardCase {
    const char* name;
    int level;
    std::vector<std::array<int, 4>> rows;
    bool extraBottle;
};

// The first three share the 9:16 shape and differ only in pixel size; the tall screen comes with
// two different safe areas, and the last one is wider than it is high.
const ScreenCase kScreens[] = {
    {"450x800", 450, 800, {0, 0, 450, 800}},
    {"720x1280", 720, 1280, {0, 0, 720, 1280}},
    {"1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
    {"1080x2400, top inset", 1080, 2400, {0, 0, 1080, 2300}},
    {"1080x2400, both insets", 1080, 2400, {0, 60, 1080, 2250}},
    {"1280x720", 1280, 720, {0, 0, 1280, 720}},
};

// From 3 bottles up to 15, with 14 rows plus the extra one as the fullest board. The boards from
// level 3 on contain a bottle of a single colour, such as {2, 2, 2, 2}.
const BoardCase kBoards[] = {
    {"level 1, tutorial", 1, {{0, 0, 0, 1}, {1, 1, 1, 0}, {-1, -1, -1, -1}}, false},
    {"level 3, five bottles", 3, {{0, 1, 0, 1}, {1, 0, 1, 0}, {2, 2, 2, 2}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}, false},
    {"14 bottles", 260,
     {{0, 0, 0, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11, 1, 2},
      {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
     false},
    {"14 bottles and the extra one", 260,
     {{0, 0, 0, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 1}, {2, 3, 4, 5}, {6, 7, 8, 9}, {10, 11, 1, 2},
      {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
     true},
};

// Turns the loaded scene into two lists of screen boxes, HUD parts and board pieces, which the
// test then compares pair by pair.
class HudPlacementTest : public HudFixture {
protected:
    // Every graphic drawn under `root` (active, in the hierarchy), skipping `skip`'s subtree.
    void CollectGraphics(Engine::SceneObject& root, const Engine::View& view, std::vector<Box>& out,
                         const Engine::SceneObject* skip = nullptr)
    {
        std::function<void(Engine::SceneObject&, const std::string&)> walk = [&](Engine::SceneObject& object, const std::string& path) {
            // Returning before the children are visited is what leaves out the whole subtree of a
            // hidden or skipped object.
            if (!object.IsActiveInHierarchy() || &object == skip)
                return;
            const std::string here = path.empty() ? object.GetName() : path + "/" + object.GetName();
            auto* graphic = object.GetComponent<Engine::Graphic>();
            auto* rect = object.GetComponent<Engine::RectTransform>();
            // An object without a graphic adds no box, but its children are still walked, so plain
            // containers do not hide what they hold.
            if (graphic && rect)
                out.push_back(BoxOf(here, rect->GetWorldCorners(), view));
            for (const auto& child : object.GetChildren())
                walk(*child, here);
        };
        walk(root, "");
    }

    // The bottles, their caps (shown or not: a completed bottle shows it there) and the top ball
    // of each bottle held where a tap lifts it.
    std::vector<Box> BoardBoxes(GameManager& game, const Engine::View& view)
    {
        std::vector<Box> boxes;
        // Passes over a missing renderer and a sprite that has no corners, so callers need no
        // checks of their own.
        auto add = [&](const std::string& name, const Engine::SpriteRenderer* sprite) {
            if (sprite)
                if (auto corners = sprite->GetWorldCorners())
                    boxes.push_back(BoxOf(name, *corners, view));
        };
        for (std::size_t i = 0; i < game.m_listBottleItem.size(); ++i) {
            BottleItem& bottle = *game.m_listBottleItem[i];
            const std::string name = "bottle " + std::to_string(i);
            add(name, bottle.m_spriteRendererBottle);
            add(name + " cap", bottle.m_spriteRendererCap);
            add(name + " cap top", bottle.m_spriteRendererCapCat);
            // A bottle with no ball gives null here and adds only its own boxes.
            if (BallItem* ball = bottle.GetLastBallItem()) {
                Engine::Transform& transform = ball->GetTransform();
                const Engine::Vector3 kept = transform.GetLocalPosition();
                // The ball is moved by hand to its selected height instead of being tapped, so no
                // animation has to run. The box is taken at once and the old position restored,
                // which leaves the board as it was.
                transform.SetLocalPosition({0.0f, ball->m_arraySelectPosiY[0], 0.0f});
                add(name + " lifted ball", ball->m_spriteRendererBall);
                transform.SetLocalPosition(kept);
            }
        }
        return boxes;
    }
};

TEST_F(HudPlacementTest, NothingOfTheHudCoversTheBoard)
{
    for (const ScreenCase& screen : kScreens) {
        for (const BoardCase& board : kBoards) {
            SCOPED_TRACE(std::string(screen.name) + ", " + board.name);
            // Set before the game starts, so the scene is built for this screen and safe area.
            Engine::Screen::Set(screen.width, screen.height, 320.0f, screen.safeArea);
            GameManager& game = StartGame(board.level, board.rows, board.extraBottle);
            // Makes sure the case is the one intended: 14 rows with the extra bottle must give 15,
            // or the fullest board would go untested.
            ASSERT_EQ(game.m_listBottleItem.size(), board.rows.size() + (board.extraBottle ? 1 : 0));
            // The strip is created and switched on by hand, since no advertisement is running here
            // that would show it.
            Engine::SceneObject* banner = Engine::Templates::Instantiate("AdScreen");
            ASSERT_NE(banner, nullptr);
            if (Engine::SceneObject* strip = banner->FindDeep("m_objBanner"))
                strip->SetActive(true);
            harness.Frames(1);
            const Engine::View view = Engine::View::Current();
            // The canvases are prepared for this same view before any corner is read, so that HUD
            // and board boxes are in the same screen pixels.
            Engine::RenderPass::PrepareCanvases(*harness.world, view);

            std::vector<Box> hud;
            for (const char* bar : {"UIIngameTop", "UIIngameBottom"}) {
                Engine::SceneObject* object = Find(bar);
                // A missing bar has to stop the test: with no boxes to compare, it would pass
                // without checking anything.
                ASSERT_NE(object, nullptr) << bar;
                CollectGraphics(*object, view, hud);
            }
            if (board.level <= 2) {
                Engine::SceneObject* tutorial = Find("UIPopupTutorial");
                ASSERT_NE(tutorial, nullptr) << "the tutorial card is up in level " << board.level;
                // The hand points into the board on purpose; the card must stay clear of it.
                CollectGraphics(*tutorial, view, hud, tutorial->FindDeep("m_imgHand"));
            }
            // Only the strip's own rectangle is taken, whether or not it carries a graphic, so its
            // full area counts as covered.
            if (Engine::SceneObject* strip = banner->FindDeep("m_objBanner"))
                if (auto* rect = strip->GetComponent<Engine::RectTransform>())
                    hud.push_back(BoxOf("banner", rect->GetWorldCorners(), view));

            for (const Box& part : hud) {
                // A HUD part pushed off the screen would overlap nothing and pass the check below,
                // so each must also lie within the screen, give or take half a pixel.
                EXPECT_GE(part.left, -0.5f) << Describe(part);
                EXPECT_GE(part.top, -0.5f) << Describe(part);
                EXPECT_LE(part.right, screen.width + 0.5f) << Describe(part);
                EXPECT_LE(part.bottom, screen.height + 0.5f) << Describe(part);
            }
            for (const Box& piece : BoardBoxes(game, view))
                for (const Box& part : hud)
                    EXPECT_FALSE(Overlap(piece, part)) << Describe(part) << " covers " << Describe(piece);
            // Removed, with a frame for it to go, so the next case does not start with this banner
            // still in the world.
            Engine::SceneObject::Destroy(banner);
            harness.Frames(1);
        }
    }
    // The screen is static state: later tests would otherwise run on the last, landscape one.
    Engine::Screen::Set(720, 1280, 320.0f, Engine::Rect{0, 0, 720, 1280});
}

} // namespace
} // namespace HudTest
