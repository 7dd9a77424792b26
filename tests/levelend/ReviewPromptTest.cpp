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
    ReviewPrompt() { Engine::OpenURL::SetHandler([this](const std::string& address) { opened.push_back(address); }); }
    ~ReviewPrompt() override { Engine::OpenURL::SetHandler({}); }

    UIPopupReview* Review() const { return UIManager::Instance().GetOpenPopup<UIPopupReview>(); }
    UIPopupReview& Open()
    {
        UIPopupReview::Open();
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
    AdManager::Instance().m_donShowPauseAds = true;
    ASSERT_TRUE(Tap("m_btnOK"));
    EXPECT_EQ(opened, std::vector<std::string>{ConstData::appleStoreGameURL()});
    EXPECT_EQ(UIPopupReview::GetStoreURL(), ConstData::appleStoreGameURL());
    EXPECT_FALSE(AdManager::Instance().m_donShowPauseAds);
    harness.Seconds(0.5);
    EXPECT_EQ(Review(), nullptr);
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
