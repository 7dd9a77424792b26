// The announcements after a clear: every skin opened by one clear is announced in turn, caps
// first, each popup's close action opening the next, until the queue is empty and the caller's
// own action runs once.
#include "SkinScreenFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "features/skin/UIPopupNewSKin.h"

namespace SkinTest {
namespace {

class NewSkinPopupTest : public SkinScreenFixture {
protected:
    // The result popup's step: announce the next skin, or go on when none is left.
    void ShowNext()
    {
        if (!UILinks::ShowNextNewSkin([this] { ShowNext(); }))
            ++wentOn;
    }
    static UIPopupNewSKin* Popup() { return UIManager::Instance().GetOpenPopup<UIPopupNewSKin>(); }
    int wentOn = 0;
};

TEST_F(NewSkinPopupTest, SkinsOpenedByOneClearAreAnnouncedInTurnCapsFirst)
{
    StartGame(6, kBoard);
    Controller::Links::unlockSkins(25); // caps 1 and 2 (levels 5, 15), bottles 1 and 2 (10, 25)
    ASSERT_EQ(Data::Skin::newSkinData.size(), 4u);
    ShowNext();
    struct Shown {
        const char* icon;
        const char* title;
        float scale;
    };
    const Shown expected[] = {
        {"cap/cap2", "Cap", 1.5f}, {"cap/cap3", "Cap", 1.5f}, {"bottle/bottle2", "Bottle", 0.7f}, {"bottle/bottle3", "Bottle", 0.7f}};
    for (const Shown& shown : expected) {
        harness.Seconds(0.5);
        UIPopupNewSKin* popup = Popup();
        ASSERT_NE(popup, nullptr) << shown.icon;
        EXPECT_EQ(popup->m_imgIcon->GetSpriteName(), shown.icon);
        EXPECT_EQ(popup->m_textTitle->GetText(), shown.title);
        EXPECT_EQ(popup->m_textExplain->GetText(), "A new skin has been unlocked!");
        EXPECT_FLOAT_EQ(popup->m_imgIcon->GetTransform().GetLocalScale().x, shown.scale);
        EXPECT_EQ(wentOn, 0) << shown.icon;
        ASSERT_TRUE(Tap("m_btnOK")) << shown.icon;
    }
    harness.Seconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(wentOn, 1);
    EXPECT_TRUE(Data::Skin::newSkinData.empty());
    EXPECT_FALSE(UILinks::ShowNextNewSkin([] {})) << "nothing left to announce";
}

TEST_F(NewSkinPopupTest, TheBackKeyClosesOnlyOnceTheAnnouncementHasOpened)
{
    StartGame(6, kBoard);
    Controller::Links::unlockSkins(5);
    ShowNext();
    harness.Frames(1);
    ASSERT_NE(Popup(), nullptr);
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(0.5);
    ASSERT_NE(Popup(), nullptr) << "ignored while opening";
    UIManager::Instance().AndroidBackKey();
    harness.Seconds(0.5);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(wentOn, 1);
}

} // namespace
} // namespace SkinTest
