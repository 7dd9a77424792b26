// The store-review prompt: its texts, OK opening the store page of the configuration through the
// platform's opener without a pause interstitial on return, Later, and the back key only once open.
#include "LevelEndFixture.h"

#include <string>
#include <vector>

#include "data/config/ConstData.h"
#include "data/translate/TranslateManager.h"
#include "engine/platform/Device.h"
#include "engine/render/Text.h"
#include "game/result/UIPopupReview.h"
#include "services/ads/AdManager.h"

namespace LevelEndTest {
namespace {

class ReviewPrompt : public LevelEndFixture {
protected:
    // A phone platform: the desktop has no store page and shows no prompt.
    ReviewPrompt()
    {
        ConstData::SetPlatformName("ios");
        Engine::OpenURL::SetHandler([this](const std::string& address) { opened.push_back(address); });
    }
    ~ReviewPrompt() override
    {
        // The handler captures this fixture, so it is replaced before the list it writes to is
        // destroyed.
        Engine::OpenURL::SetHandler({});
        ConstData::SetPlatformName({});
    }

    UIPopupReview* Review() const { return UIManager::Instance().GetOpenPopup<UIPopupReview>(); }
    UIPopupReview& Open()
    {
        UIPopupReview::Open();
        // Gives the opening at most 60 frames and stops early if there is no popup. The return
        // dereferences it, so this helper is only for platforms whose prompt opens.
        for (int i = 0; i < 60 && Review() && !Review()->IsOpenComplete(); ++i)
            harness.Frames(1);
        return *Review();
    }

    std::vector<std::string> opened;
};

TEST_F(ReviewPrompt, ShowsItsTextsInTheCurrentLanguage)
{
    UIPopupReview& review = Open();
    const TranslateManager& translate = TranslateManager::Instance();
    EXPECT_EQ(review.m_textTitle->GetText(), translate.GetTranslateText("Normal70"));
    EXPECT_EQ(review.m_textExplain->GetText(), translate.GetTranslateText("Normal71"));
    EXPECT_EQ(review.m_textLater->GetText(), translate.GetTranslateText("Normal84"));
    EXPECT_EQ(review.m_textOK->GetText(), translate.GetTranslateText("Normal09"));
}

TEST_F(ReviewPrompt, OKOpensTheStorePageAndKeepsThePauseInterstitialAway)
{
    Open();
    // Raised first, so the check below can only pass if OK lowers the flag again.
    AdManager::Instance().m_donShowPauseAds = true;
    ASSERT_TRUE(Tap("m_btnOK"));
    EXPECT_EQ(opened, std::vector<std::string>{ConstData::GetReviewURL("ios")});
    // rfind with position 0 looks only at the start of the string, so a result of 0 means the
    // address begins with the prefix.
    EXPECT_EQ(UIPopupReview::GetStoreURL().rfind("itms-apps://", 0), 0u);
    EXPECT_FALSE(AdManager::Instance().m_donShowPauseAds);
    harness.Seconds(0.5);
    EXPECT_EQ(Review(), nullptr);
}

TEST_F(ReviewPrompt, EachPlatformOpensItsOwnStorePageAndOneWithoutNoneIsAsked)
{
    struct Case {
        const char* platform;
        const char* prefix; // of the address OK opens; null: the prompt does not open
    };
    for (const Case c : {Case{"android", "market://"}, Case{"ios", "itms-apps://"}, Case{"linux", nullptr}, Case{"web", nullptr},
                         Case{"console", nullptr}}) {
        SCOPED_TRACE(c.platform);
        ConstData::SetPlatformName(c.platform);
        // The list is shared by all the cases; without this the count of one address per tap would
        // fail on the second platform.
        opened.clear();
        UIPopupReview::Open();
        // Waits a fixed time instead of using the fixture's Open(), which needs a popup to return.
        harness.Seconds(0.6);
        if (!c.prefix) {
            EXPECT_EQ(Review(), nullptr);
            continue;
        }
        ASSERT_NE(Review(), nullptr);
        ASSERT_TRUE(Tap("m_btnOK"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind(c.prefix, 0), 0u) << opened[0];
        // Lets the closing popup go, so that the next case, which may expect none, does not find
        // this one.
        harness.Seconds(0.6);
    }
}

TEST_F(ReviewPrompt, LaterClosesWithoutOpeningAnything)
{
    Open();
    ASSERT_TRUE(Tap("m_btnLater"));
    harness.Seconds(0.5);
    EXPECT_EQ(Review(), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ReviewPrompt, TheBackKeyActsOnlyOnceItIsOpen)
{
    UIPopupReview::Open();
    // After two frames the popup exists but is still opening, so the first back key must be
    // ignored. Half a second later it is open, and the same key closes it.
    harness.Frames(2);
    ASSERT_NE(Review(), nullptr);
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(0.5);
    ASSERT_NE(Review(), nullptr);
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(0.5);
    EXPECT_EQ(Review(), nullptr);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace LevelEndTest
