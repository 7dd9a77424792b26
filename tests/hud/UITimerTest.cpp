// The countdown to the next local midnight: written at once when enabled, refreshed every 0.3 s
// of real time (also while game time is frozen), silent while disabled.
#include <gtest/gtest.h>

#include <chrono>

#include "../ui/ScreenHarness.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Text.h"
#include "game/hud/UITimer.h"

namespace {

// Local midnight of 2026-03-01 in a zone of UTC+9, plus `seconds` and half a second (the clock
// runs on from the moment set, and the countdown cuts to whole seconds).
Engine::WallClock::TimePoint At(int seconds)
{
    constexpr std::time_t kMidnightUtc = 1772323200; // 2026-03-01T00:00:00Z
    return std::chrono::system_clock::from_time_t(kMidnightUtc - 9 * 3600 + seconds) + std::chrono::milliseconds(500);
}
void SetClock(int hour, int minute, int second) { Engine::WallClock::Set(At(hour * 3600 + minute * 60 + second), 9 * 60); }

TEST(UITimerTest, CountsDownInRealTimeWhileEnabled)
{
    ScreenTest::ScreenHarness harness({}, false);
    Engine::SceneObject* object = Engine::SceneObject::Create("Timer");
    object->SetActive(false);
    auto* text = object->AddComponent<Engine::Text>();
    auto* timer = object->AddComponent<UITimer>();
    timer->m_textTime = text;

    SetClock(23, 59, 50);
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "00:00:09");

    // Game time frozen: the countdown still runs, on its 0.3 s step.
    Engine::Time::SetTimeScale(0.0f);
    SetClock(12, 0, 0);
    harness.Frames(16); // 0.25 s
    EXPECT_EQ(text->GetText(), "00:00:09");
    harness.Frames(4); // past 0.3 s
    EXPECT_EQ(text->GetText(), "11:59:59");

    object->SetActive(false);
    SetClock(18, 0, 0);
    harness.Seconds(1.0);
    EXPECT_EQ(text->GetText(), "11:59:59");
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "05:59:59");
    // The first second of a day reads 23:59:59, never 24:00:00.
    object->SetActive(false);
    SetClock(24, 0, 0);
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "23:59:59");
    Engine::Time::SetTimeScale(1.0f);
    Engine::WallClock::Reset();
}

} // namespace
