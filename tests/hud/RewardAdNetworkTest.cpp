// The item refill over the real ads manager and the local ad network: the reward reaches the
// player once, on the frame loop, only after the countdown; no fill, a load still running or a
// failed show never pays, and a failed show leaves the next press to say that nothing is ready.
#include "../ads/AdsTestSupport.h"
#include "../ui/ScreenHarness.h"

#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "game/hud/HudComponents.h"
#include "game/hud/UIIngameBottom.h"
#include "data/controller/ControllerItem.h"
#include "data/runtime/DataItem.h"
#include "ui/UIManager.h"
#include "ui/popup/UIPopupNotice.h"

namespace {

using AdsTest::Config;
using AdsTest::kFrame;

// Each test builds the bar through StartBar, presses its undo button, steps frames and reads the
// result back from m_saves, so payment is judged by the stored count and not by the label alone.
// Config decides how the network behaves, so it must be filled in before StartBar is called.
class RewardAdNetworkTest : public AdsTest::AdsFixture {
protected:
    void SetUp() override
    {
        ScreenTest::RegisterAllOnce();
        AdsFixture::SetUp();
        Hud::LinkAdManager();
        m_saves = {SaveItem{}, SaveItem{}};
        m_saves[0].index = 0;
        m_saves[1].index = 1;
        Data::Item::items.clear();
        for (SaveItem& save : m_saves) {
            ItemData item;
            item.index = save.index;
            item.type = static_cast<ITEM_TYPE>(save.index);
            // The item keeps a pointer to the fixture's own element, which is why the loop runs by
            // reference: a copy would be gone after each pass.
            item.saveData = &save;
            Data::Item::items.push_back(item);
        }
    }
    void TearDown() override
    {
        // The base is torn down while the item table is still filled; the table is then emptied
        // before m_saves, which it points into, is destroyed with the fixture.
        AdsFixture::TearDown();
        Data::Item::items.clear();
    }

    // The manager started; with waitForLoads false the slots are still loading.
    UIIngameBottom& StartBar(const Config& config, bool waitForLoads = true)
    {
        // Both paths start the manager, but the second runs Init itself and moves on by only 0.5 s
        // and one frame instead of waiting for the slots.
        if (waitForLoads) {
            StartManager(config);
        } else {
            Start(config);
            AdManager::Instance().Init();
            Advance(0.5);
            Frames(1);
        }
        Engine::SceneObject* bar = Engine::Templates::Instantiate("UIIngameBottom");
        EXPECT_NE(bar, nullptr);
        Frames(1);
        return *bar->GetComponent<UIIngameBottom>();
    }
    int Undo() const { return m_saves[1].count; }
    static bool NoticeOpen() { return UIManager::Instance().GetOpenPopup<UIPopupNotice>() != nullptr; }

    // Must not grow or be reassigned to another size once SetUp has handed out pointers to its
    // elements.
    std::vector<SaveItem> m_saves;
};

TEST_F(RewardAdNetworkTest, TheRewardArrivesOnceOnTheFrameLoopAfterTheCountdown)
{
    Config config;
    UIIngameBottom& bar = StartBar(config);
    std::vector<std::thread::id> threads;
    Engine::EventHandle watch = Controller::Item::m_eventChangeItemCount.Add([&] { threads.push_back(std::this_thread::get_id()); });
    bar.m_btnUndo->Click();
    Frames(2);
    ASSERT_NE(Screen().GetCurrent(), nullptr);
    Frames(static_cast<int>(config.rewardSeconds / kFrame) / 2);
    EXPECT_EQ(Undo(), 0) << "nothing before the countdown has run out";
    // The halves are cut to whole frames: a countdown of 301 frames gives 150 twice, one short,
    // and the 3 extra frames make up for it.
    Frames(static_cast<int>(config.rewardSeconds / kFrame) / 2 + 3);
    EXPECT_EQ(Undo(), 10);
    EXPECT_FALSE(NoticeOpen());
    // The reward is already paid here, so closing and ten more frames would expose a second
    // payment as 20.
    Screen().OnClickClose();
    Frames(10);
    EXPECT_EQ(Undo(), 10);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(threads.empty());
    for (const auto& id : threads)
        EXPECT_EQ(id, m_mainThread);
    EXPECT_EQ(bar.m_textUndoCount->GetText(), "+10");
    Controller::Item::m_eventChangeItemCount.Remove(watch);
}

TEST_F(RewardAdNetworkTest, NothingReadyOpensTheNoticeAndPaysNothing)
{
    struct Row {
        const char* name;
        double fillRate;
        bool loaded;
    };
    // Both rows share one SetUp, so the saves carry over from the first to the second.
    for (const Row& row : {Row{"no fill", 0.0, true}, Row{"still loading", 1.0, false}}) {
        SCOPED_TRACE(row.name);
        Config config;
        config.fillRate = row.fillRate;
        UIIngameBottom& bar = StartBar(config, row.loaded);
        ASSERT_NE(AdManager::Instance().GetRewardState(REWARD_AD_TYPE::NORMAL), REWARD_AD_STATE::LOAD_SUCCESS);
        bar.m_btnUndo->Click();
        // Waiting out a whole countdown gives a wrongly started reward time to show up in the
        // count.
        Frames(static_cast<int>(config.rewardSeconds / kFrame) + 5);
        EXPECT_TRUE(NoticeOpen());
        EXPECT_EQ(Screen().GetCurrent(), nullptr);
        EXPECT_EQ(Undo(), 0);
    }
}

TEST_F(RewardAdNetworkTest, AFailedShowPaysNothingAndTheNextPressSaysNothingIsReady)
{
    Config config;
    config.showFailRate = 1.0;
    UIIngameBottom& bar = StartBar(config);
    bar.m_btnUndo->Click();
    Frames(static_cast<int>(config.rewardSeconds / kFrame) + 5);
    EXPECT_EQ(Screen().GetCurrent(), nullptr);
    EXPECT_EQ(Undo(), 0);
    // Checked before the second press, so that the notice found later can only come from that
    // press.
    EXPECT_FALSE(NoticeOpen());
    // The slot failed: asking starts a new load, so the next press is answered by the notice.
    bar.m_btnUndo->Click();
    Frames(2);
    EXPECT_TRUE(NoticeOpen());
    EXPECT_EQ(Undo(), 0);
}

TEST_F(RewardAdNetworkTest, ClosingTheAdvertisementEarlyPaysNothing)
{
    Config config;
    UIIngameBottom& bar = StartBar(config);
    bar.m_btnUndo->Click();
    Frames(2 + static_cast<int>(config.rewardSeconds / kFrame) / 2);
    // The advertisement must still be showing halfway through, or the close below would test
    // nothing.
    ASSERT_NE(Screen().GetCurrent(), nullptr);
    Screen().OnClickClose();
    // Half the countdown has already run, so one that went on after the close would end within
    // this wait.
    Frames(static_cast<int>(config.rewardSeconds / kFrame) + 5);
    EXPECT_EQ(Undo(), 0);
}

} // namespace
