// The script driver against real widgets in this process: taps by name and by reference point reach
// buttons through the pointer path, expectations read what the widgets show.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Button.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Templates.h"

using namespace App;
using namespace Engine;

namespace {

// The button sits 300 units below the centre of the canvas. On a 720x1280 canvas the centre is
// (360, 640), so the button's centre is (360, 940) measured from the top left, the point that the
// tests tap. The label has raycastTarget off so that it does not take the pointer from the button
// under it. The second button is inactive, for the cases where a tap must find nothing.
const char* kScene = R"({ "components": [ { "type": "Canvas" } ], "children": [
    { "name": "m_btnPlay", "components": [
        { "type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300] },
        { "type": "Image" }, { "type": "Button" } ],
      "children": [ { "name": "m_txtPlay", "components": [ { "type": "RectTransform" },
        { "type": "Text", "text": "Play", "raycastTarget": false } ] } ] },
    { "name": "m_btnHidden", "active": false, "components": [
        { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" }, { "type": "Button" } ] } ] })";

// Gives each test a fresh world and clears the process-wide state around it: application, pointer,
// clock and screen. Build has to come before RunScript, because it creates the scene that the
// script acts on.
class ScriptDriverTest : public ::testing::Test {
protected:
    // Registration runs once for the whole suite, before any scene is built, because the JSON
    // names its components by type.
    static void SetUpTestSuite() { RegisterEngineComponents(); }
    void SetUp() override
    {
        // A finished script leaves the application quitting and may leave it paused. That state
        // outlives the world, so it is cleared here and again in TearDown.
        Application::Reset();
        Input::ResetPointer();
        world = std::make_unique<World>();
        world->SetFixedDeltaTime(1.0 / 60.0);
    }
    void TearDown() override
    {
        world.reset();
        Application::Reset();
        WallClock::Reset();
        // Tests change the screen size, which is global too, so the 720x1280 default is put back.
        Screen::Set(720, 1280, 160.0f, {0, 0, 720, 1280});
    }

    // Sets the screen size, creates the scene and counts clicks on m_btnPlay in `clicks`. One
    // frame is stepped before returning, so a script starts on a scene that has already run.
    Button* Build(int width, int height)
    {
        Screen::Set(width, height, 160.0f, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        SceneObject* root = Templates::InstantiateJson(nlohmann::json::parse(kScene), "SceneTest");
        EXPECT_NE(root, nullptr);
        Button* button = root->Find("m_btnPlay")->GetComponent<Button>();
        button->OnClick().Add([this] { ++clicks; });
        world->Step(1.0 / 60.0);
        return button;
    }

    // Runs the script to its end (at most `limit` frames); returns its status.
    int RunScript(const std::string& text, int limit = 600)
    {
        ScriptParse parse = ParseScript(text);
        // The text after << is evaluated only when the check fails, so the error is not
        // dereferenced when there is none.
        EXPECT_FALSE(parse.error) << parse.error->Describe();
        ScriptDriver driver(std::move(parse.commands), "test");
        for (int i = 0; i < limit && !driver.IsFinished(); ++i) {
            driver.BeforeFrame();
            // The script can finish inside BeforeFrame. Leaving here avoids one more world step,
            // which would make the frame count in WaitsAndFramesLetTheirTimePass 34 instead of 33.
            if (driver.IsFinished())
                break;
            world->Step(1.0 / 60.0);
        }
        // Also catches a script that is still running after `limit` frames; 600 frames are 10
        // seconds at 60 a second.
        EXPECT_TRUE(driver.IsFinished());
        failure = driver.GetFailure();
        return driver.GetExitStatus();
    }

    std::unique_ptr<World> world;
    int clicks = 0;
    std::string failure;
};

TEST_F(ScriptDriverTest, TapByNameClicksTheButtonOnceThroughThePointer)
{
    Build(720, 1280);
    EXPECT_EQ(RunScript("tap m_btnPlay\n"), 0) << failure;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application::IsQuitting()) << "a script that ran through quits the application";
}

TEST_F(ScriptDriverTest, TapByReferencePointScalesToEveryScreen)
{
    struct Case {
        int width, height;
        const char* tap; // the button's centre in reference pixels from the top-left
    };
    // Taps are given in reference pixels on a canvas 720 wide. At 1080x1920 the scale is 1.5, so
    // 360 940 lands on pixel 540 1410. At 1080x2400 the canvas is 2400 / 1.5 = 1600 high, and the
    // button's centre moves to 800 + 300 = 1100.
    const Case cases[] = {
        {720, 1280, "tap 360 940"},
        {1080, 1920, "tap 360 940"},
        {1080, 2400, "tap 360 1100"}, // taller than 16:9: the canvas is 1600 reference pixels high
        {450, 800, "tap 360 940"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap + std::string(" on ") + std::to_string(c.width) + "x" + std::to_string(c.height));
        // The fixture is rebuilt by hand so that each size gets its own world, without the buttons
        // of the case before. SetUp does not touch `clicks`, so the counter is cleared separately.
        TearDown();
        SetUp();
        clicks = 0;
        Build(c.width, c.height);
        EXPECT_EQ(RunScript(std::string(c.tap) + "\ntap 20 20\n"), 0) << failure;
        EXPECT_EQ(clicks, 1) << "the button, and not the empty corner";
    }
}

TEST_F(ScriptDriverTest, ExpectationsReadWhatTheWidgetsShow)
{
    Build(720, 1280);
    // An expectation can name an inactive object, as m_btnHidden shows here, while a tap looks
    // only among active ones.
    EXPECT_EQ(RunScript("expect m_txtPlay text Play\n"
                        "expect SceneTest/m_btnPlay/m_txtPlay exists true\n"
                        "expect m_btnHidden active false\n"
                        "expect m_btnPlay interactable true\n"
                        "expect m_btnPlay alpha 1\n"),
        0)
        << failure;
    EXPECT_EQ(RunScript("expect m_txtPlay text Stop\n"), 1);
    EXPECT_EQ(failure, "test line 1: expect m_txtPlay text Stop: expected text Stop, found Play");
}

TEST_F(ScriptDriverTest, TappingWhatIsNotThereFailsTheScript)
{
    Build(720, 1280);
    // The second tap would hit a visible button, so a count of zero proves that the script stopped
    // at the first.
    EXPECT_EQ(RunScript("tap m_btnHidden\ntap m_btnPlay\n"), 1);
    EXPECT_EQ(failure, "test line 1: tap m_btnHidden: no active object whose path ends with m_btnHidden");
    EXPECT_EQ(clicks, 0) << "nothing after the failed step runs";
}

TEST_F(ScriptDriverTest, WaitsAndFramesLetTheirTimePass)
{
    Build(720, 1280);
    const int64_t before = Time::FrameCount();
    EXPECT_EQ(RunScript("wait 0.5\nframes 3\nwait 0\n"), 0);
    // wait 0.5 takes 30 frames at 1/60 s, frames 3 adds three and wait 0 adds none.
    EXPECT_EQ(Time::FrameCount() - before, 33);
}

TEST_F(ScriptDriverTest, PauseResumeBackAndClockReachTheApplication)
{
    Build(720, 1280);
    int backs = 0;
    const EventHandle handle = Input::BackKey().Add([&] { ++backs; });
    EXPECT_EQ(RunScript("pause\n"), 0);
    EXPECT_TRUE(Application::IsPaused());
    // The first script left the application paused and quitting; without this reset the next
    // result would depend on it.
    Application::Reset();
    EXPECT_EQ(RunScript("pause\nresume\nback\nclock 2026-03-01T23:59:50+09:00\n"), 0);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(WallClock::IsSet());
    EXPECT_EQ(WallClock::UtcOffsetMinutes(), 540);
    const auto utc = std::chrono::time_point_cast<std::chrono::seconds>(WallClock::NowUtc());
    // 23:59:50 at +09:00 is 14:59:50 UTC on the same day, and the offset is 9 * 60 = 540 minutes.
    const auto expected = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{14} +
        std::chrono::minutes{59} + std::chrono::seconds{50};
    // The tolerance allows for the time that passes between setting the clock and reading it.
    EXPECT_LE(std::chrono::abs(utc - expected), std::chrono::seconds{5});
    // The handler refers to the local `backs`, so it must be removed before this function returns.
    Input::BackKey().Remove(handle);
}

} // namespace
