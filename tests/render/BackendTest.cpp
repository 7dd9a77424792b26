// The offscreen backend: screen size and the safe-area override, SIGTERM quitting the
// application through the same path as closing the window.
#include <gtest/gtest.h>

#include <csignal>

#include "RenderTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"

namespace {

// Counts the calls instead of setting a flag, so a second quit notice would be noticed.
class QuitListener : public Engine::Component {
public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST(Backend, HeadlessScreenAndSafeArea)
{
    struct Case {
        int w, h;
        std::optional<Engine::Rect> safe;
        Engine::Rect expected;
    };
    // Without an override the safe area is the whole screen; with one, the given rectangle comes
    // back unchanged.
    const Case cases[] = {
        {720, 1280, std::nullopt, {0, 0, 720, 1280}},
        {1080, 2400, Engine::Rect{0, 0, 1080, 2300}, {0, 0, 1080, 2300}},
        {450, 800, Engine::Rect{0, 30, 450, 740}, {0, 30, 450, 740}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Engine::Resources::SetRoots({RenderTest::AssetsDir()});
        Engine::Backend backend;
        Engine::BackendOptions o;
        o.headless = true;
        o.width = c.w;
        o.height = c.h;
        o.safeArea = c.safe;
        ASSERT_TRUE(backend.Init(o));
        EXPECT_EQ(Engine::Screen::Width(), c.w);
        EXPECT_EQ(Engine::Screen::Height(), c.h);
        EXPECT_EQ(Engine::Screen::SafeArea(), c.expected);
        // The density depends on the platform, so it is only required to be positive.
        EXPECT_GT(Engine::Screen::Dpi(), 0.0f);
        std::vector<std::uint32_t> px;
        // Both sizes start at 0, so the checks below pass only if ReadPixels fills them in.
        int w = 0, h = 0;
        Engine::World world;
        backend.Render(world);
        ASSERT_TRUE(backend.ReadPixels(px, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        backend.Shutdown();
    }
}

TEST(Backend, SigtermQuitsTheApplicationOnce)
{
    RenderTest::Headless h;
    ASSERT_TRUE(h.ok);
    auto* listener = Engine::SceneObject::Create("Root")->AddComponent<QuitListener>();
    ASSERT_FALSE(Engine::Application::IsQuitting());
    // The backend has to be up before this line, since an unhandled SIGTERM ends the test process.
    // The quit is checked only after PumpEvents has run.
    std::raise(SIGTERM);
    h.backend.PumpEvents();
    EXPECT_TRUE(Engine::Application::IsQuitting());
    EXPECT_EQ(listener->quits, 1);
    // A repeated signal is pumped the same way but must not notify the components again.
    std::raise(SIGTERM);
    h.backend.PumpEvents();
    EXPECT_EQ(listener->quits, 1);
}

} // namespace
