// The popup stack: one backdrop directly beneath the topmost popup that sorts it, with that
// popup's alpha; focus and defocus; the cache; the failure logs; animated open and close.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "ScreenTypes.h"
#include "engine/core/SceneObject.h"
#include "ui/UIManager.h"
#include "ui/UIPopupBack.h"

namespace ScreenTest {
namespace {

// Opens test popups over a loaded scene, so the manager has something to defocus beneath the first
// popup. The test types record their callbacks in the shared Calls() list, which the tests compare
// with the expected order. The manager is a singleton, and ui points to it once the harness and
// scene are up.
class PopupStackTest : public ::testing::Test {
protected:
    PopupStackTest() : harness({std::filesystem::path(BALLPOUR_FIXTURES_DIR) / "ui"})
    {
        RegisterTestTypes();
        Calls().clear();
        // A scene under the popups, registered with the manager.
        Engine::Templates::LoadScene("TestSceneA");
        harness.Frames(1);
        ui = &UIManager::Instance();
        // Cleared a second time to drop what the scene recorded while loading; a test then sees
        // only the calls it caused.
        Calls().clear();
    }

    Engine::SceneObject& Back() { return ui->m_popupBack->GetGameObject(); }
    Engine::SceneObject& Catch() { return ui->m_popupCatch->GetGameObject(); }
    // A layer's place relative to a popup: -1 when it sits directly beneath it.
    static int Offset(Engine::SceneObject& layer, PopupBase* popup)
    {
        // Siblings with a higher index are drawn later, on top. With the popup at index 3 and the
        // layer at 2 the result is -1, directly beneath; a positive result means the layer lies
        // above the popup.
        return layer.GetSiblingIndex() - popup->GetGameObject().GetSiblingIndex();
    }
    int BackOffset(PopupBase* popup) { return Offset(Back(), popup); }

    ScreenHarness harness;
    UIManager* ui = nullptr;
};

TEST_F(PopupStackTest, TheBackdropFollowsTheTopSortingPopupAsPopupsStackAndClose)
{
    // Three popups with different demands: the first dims at 0.9, the second sorts the backdrop
    // but has alpha 0, and the third leaves the backdrop alone.
    auto* plain = ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    ASSERT_NE(plain, nullptr);
    auto* other = ui->OpenPopup<TestPopupOther>(0.0f, true, true);
    ASSERT_NE(other, nullptr);
    // A popup that does not sort the backdrop leaves it under the one below.
    auto* quiet = ui->OpenPopup<TestPopupQuiet>(0.5f, false, false);
    ASSERT_NE(quiet, nullptr);

    // The state expected after each close. A null popup in "under" means that no backdrop is left,
    // so its position and alpha are not checked.
    struct Step {
        const char* what;
        bool active;
        PopupBase* under;
        float alpha;
        bool raycast;
        bool catcher;
    };
    // The overlay without dimming leaves the dim beneath the dialog and catches touches itself.
    EXPECT_TRUE(Back().IsActiveSelf());
    // From back to front the order is now dim, first popup, catcher, second popup. Two layers are
    // needed because one backdrop cannot both dim beneath the first and stop touches beneath the
    // second.
    EXPECT_EQ(BackOffset(plain), -1);
    EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), 0.9f);
    EXPECT_TRUE(Catch().IsActiveSelf());
    EXPECT_EQ(Offset(Catch(), other), -1);
    EXPECT_FLOAT_EQ(ui->m_popupCatch->GetAlpha(), 0.0f);
    EXPECT_TRUE(ui->m_popupCatch->IsRaycastTarget());

    const Step steps[] = {
        {"close the quiet popup", true, plain, 0.9f, true, true},
        {"close the second popup", true, plain, 0.9f, true, false},
        {"close the last popup", false, nullptr, 0.0f, false, false},
    };
    // Closed from the top down, in step with the table. The quiet popup changes nothing, the
    // second takes the catcher with it, and the last hides the dim.
    PopupBase* closing[] = {quiet, other, plain};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        ui->ClosePopup(closing[i]);
        EXPECT_FALSE(closing[i]->GetGameObject().IsActiveSelf());
        // Moving a closed popup to index 0 shifts the siblings that lay below it, which is why the
        // backdrop is checked by offset and not by absolute index.
        EXPECT_EQ(closing[i]->GetGameObject().GetSiblingIndex(), 0) << "a closed popup goes behind everything";
        EXPECT_EQ(Back().IsActiveSelf(), steps[i].active);
        EXPECT_EQ(Catch().IsActiveSelf(), steps[i].catcher);
        if (steps[i].under) {
            EXPECT_EQ(BackOffset(steps[i].under), -1);
            EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), steps[i].alpha);
            EXPECT_EQ(ui->m_popupBack->IsRaycastTarget(), steps[i].raycast);
        }
    }
    EXPECT_EQ(ui->GetCurrentOpenPopup(), nullptr);
}

TEST_F(PopupStackTest, AnInvisibleTouchCatchingBackdropTurnsDimWhenADialogOpensOverIt)
{
    // Alone on the stack, a popup with alpha 0 uses the main backdrop, invisible but still
    // catching touches. The catcher is needed only when a dimmed popup lies beneath.
    auto* overlay = ui->OpenPopup<TestPopupPlain>(0.0f, true, true);
    EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), 0.0f);
    EXPECT_TRUE(ui->m_popupBack->IsRaycastTarget());
    auto* dialog = ui->OpenPopup<TestPopupOther>(0.9f, true, true);
    EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), 0.9f);
    EXPECT_EQ(BackOffset(dialog), -1);
    // The backdrop has moved up between the two, so the overlay is now dimmed as well.
    EXPECT_LT(overlay->GetGameObject().GetSiblingIndex(), Back().GetSiblingIndex());
}

TEST_F(PopupStackTest, AnOverlayWithoutDimmingKeepsTheDimOfTheDialogBeneathIt)
{
    ASSERT_NE(ui->m_popupCatch, nullptr);
    struct Case {
        const char* what;
        float lowAlpha, topAlpha;
        // True when the dim and the touch catcher must be separate layers. In the table that is
        // only the pair 0.9 below and 0.0 on top; in the other cases the single backdrop moves up
        // to the top popup.
        bool split;
    };
    const Case cases[] = {
        {"gems fly over a dialog", 0.9f, 0.0f, true},
        {"a dialog over a dialog", 0.9f, 0.5f, false},
        {"a dialog over an overlay", 0.0f, 0.9f, false},
        {"an overlay over an overlay", 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* low = ui->OpenPopup<TestPopupPlain>(c.lowAlpha, true, true);
        auto* top = ui->OpenPopup<TestPopupOther>(c.topAlpha, true, true);
        EXPECT_EQ(Catch().IsActiveSelf(), c.split);
        // Both branches of the conditional need a common type; casting one to the base lets the
        // other convert to it.
        EXPECT_EQ(BackOffset(c.split ? static_cast<PopupBase*>(low) : top), -1);
        EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), c.split ? c.lowAlpha : c.topAlpha);
        if (c.split) {
            EXPECT_EQ(Offset(Catch(), top), -1) << "touches stop at the overlay";
            EXPECT_TRUE(ui->m_popupCatch->IsRaycastTarget());
            EXPECT_FLOAT_EQ(ui->m_popupCatch->GetAlpha(), 0.0f);
        }
        // The overlay closes: the dim stays where it was and the catcher goes.
        ui->ClosePopup(top);
        EXPECT_FALSE(Catch().IsActiveSelf());
        EXPECT_EQ(BackOffset(low), -1);
        EXPECT_FLOAT_EQ(ui->m_popupBack->GetAlpha(), c.lowAlpha);
        // Closing the lower popup too empties the stack, so the next case starts without a
        // backdrop.
        ui->ClosePopup(low);
        EXPECT_FALSE(Back().IsActiveSelf());
    }
}

TEST_F(PopupStackTest, APopupIsMadeOnceAndReopeningBringsItToTheTop)
{
    auto* plain = ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    auto* other = ui->OpenPopup<TestPopupOther>(0.9f, true, true);
    EXPECT_EQ(ui->GetCurrentOpenPopup(), other);
    // Opening a popup that is already open returns the same object and moves its record to the end
    // of the list. The size stays 2 and the other popup is now in front of it in the list.
    EXPECT_EQ(ui->OpenPopup<TestPopupPlain>(0.9f, true, true), plain);
    EXPECT_EQ(ui->GetCurrentOpenPopup(), plain);
    ASSERT_EQ(ui->m_listOpenPopup.size(), 2u);
    EXPECT_EQ(ui->m_listOpenPopup.front().popupBase, other);
    EXPECT_EQ(ui->m_listCachedPopup.size(), 2u);
    EXPECT_EQ(BackOffset(plain), -1);

    ui->CloseAllPopup();
    EXPECT_TRUE(ui->m_listOpenPopup.empty());
    // CloseAllPopup empties the open list but not the cache, so the same object comes back and the
    // cache still holds two entries.
    EXPECT_EQ(ui->OpenPopup<TestPopupOther>(0.9f, true, true), other) << "a cached popup is reused";
    EXPECT_EQ(ui->m_listCachedPopup.size(), 2u);
    EXPECT_EQ(ui->GetOpenPopup<TestPopupOther>(), other);
    EXPECT_EQ(ui->GetOpenPopup<TestPopupPlain>(), nullptr);
    // Popups live under the manager and survive scene changes.
    EXPECT_EQ(other->GetGameObject().GetParent(), ui->m_transRootPopup);
}

TEST_F(PopupStackTest, FocusGoesOnlyToWhatWasCoveredOrUncovered)
{
    ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    ui->OpenPopup<TestPopupOther>(0.9f, true, true);
    ui->ClosePopup<TestPopupOther>();
    ui->ClosePopup<TestPopupPlain>();
    const std::vector<std::string> expected = {
        "TestSceneA.OnDefocus", // the first popup covers the scene
        "Plain.OnDefocus",      // the second covers the first
        "Other.OnDefocus",      // closing starts by defocusing the top
        "Plain.OnFocus",        // and focuses the popup now on top
        "Plain.OnDefocus",
        "TestSceneA.OnFocus",   // the last one closed uncovers the scene
    };
    // Whole-list equality also checks what is absent: a popup that has just opened gets no OnFocus
    // of its own.
    EXPECT_EQ(Calls(), expected);
}

TEST_F(PopupStackTest, FailuresAreLoggedAndChangeNothingElse)
{
    Engine::Log::Capture log;
    // The scene is defocused before the resource is looked up, so that call remains on record even
    // though no popup appears.
    EXPECT_EQ(ui->OpenPopup<TestPopupMissing>(0.9f, true, true), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No Resources = TestPopupMissing"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Open Popup Fail"));
    EXPECT_EQ(Calls(), std::vector<std::string>{"TestSceneA.OnDefocus"}) << "the defocus is not undone";

    EXPECT_EQ(ui->OpenPopup<TestPopupWrongClass>(0.9f, true, true), nullptr);
    // Neither failed open leaves an entry in the cache, so a later attempt cannot get a broken
    // popup from there.
    EXPECT_TRUE(ui->m_listCachedPopup.empty());

    log.Clear();
    // Closing by type looks for an open popup and reports when there is none. Closing by pointer,
    // further down, fails differently: the popup exists but has already left the open list.
    ui->ClosePopup<TestPopupPlain>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No Popup"));

    auto* plain = ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    ui->ClosePopup(plain);
    log.Clear();
    ui->ClosePopup(plain);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Remove Popup Fail(Not In OpenPopupList) : TestPopupPlain"));
    EXPECT_FALSE(Back().IsActiveSelf());
}

TEST_F(PopupStackTest, AnAnimatedPopupWiresItsButtonsOnlyWhenFullyOpenAndLeavesWhenItsCloseEnds)
{
    using State = PopupBaseAnimation::POPUP_ANIMATION_STATE;
    auto* popup = ui->OpenPopup<TestPopupAnimated>(0.9f, true, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupState, State::OPEN_PLAYING_ANIMATION);
    // The open animation is still running at 0.1 s and has ended by 0.4 s in total. The button
    // event must be absent at the first point and recorded exactly once at the second.
    harness.Seconds(0.1);
    EXPECT_EQ(popup->popupState, State::OPEN_PLAYING_ANIMATION);
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "Animated.AddButtonEvent") == Calls().end());
    harness.Seconds(0.3);
    EXPECT_EQ(popup->popupState, State::OPEN_COMPLETE);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Animated.AddButtonEvent"), 1);

    Calls().clear();
    ui->ClosePopup<TestPopupAnimated>();
    EXPECT_EQ(popup->popupState, State::CLOSE_PLAYING_ANIMATION);
    // Closing removes the button events first, before its animation plays, and nothing else is
    // recorded at that moment.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Animated.RemoveButtonEvent"});
    EXPECT_EQ(ui->GetCurrentOpenPopup(), popup) << "it stays open while its close plays";
    harness.Seconds(0.3);
    EXPECT_EQ(ui->GetCurrentOpenPopup(), nullptr);
    EXPECT_EQ(popup->popupState, State::CLOSE_COMPLETE);
    EXPECT_FALSE(popup->GetGameObject().IsActiveSelf());

    // Reopening plays the open again.
    ui->OpenPopup<TestPopupAnimated>(0.9f, true, true);
    EXPECT_EQ(popup->popupState, State::OPEN_PLAYING_ANIMATION);
}

TEST_F(PopupStackTest, CloseAllClosesPlainPopupsAtOnceAndAnimatedOnesAfterTheirAnimation)
{
    ui->OpenPopup<TestPopupAnimated>(0.9f, true, true);
    ui->OpenPopup<TestPopupPlain>(0.9f, true, true);
    // Lets the animated popup finish opening, so CloseAllPopup meets it in its fully open state.
    harness.Seconds(0.4);
    ui->CloseAllPopup();
    // The plain popup is gone at once; the animated one keeps its place in the list until its
    // close animation ends.
    ASSERT_EQ(ui->m_listOpenPopup.size(), 1u);
    EXPECT_NE(ui->GetOpenPopup<TestPopupAnimated>(), nullptr);
    harness.Seconds(0.3);
    EXPECT_TRUE(ui->m_listOpenPopup.empty());
    EXPECT_FALSE(Back().IsActiveSelf());
}

TEST(PopupDataTest, RecordsAreEqualOnlyWhenEveryFieldIs)
{
    // Only their addresses matter here, as two distinct popups to tell records apart.
    TestPopupPlain a, b;
    const PopupData base(&a, 0.9f, true, true);
    EXPECT_EQ(base, PopupData(&a, 0.9f, true, true));
    // The first four records each change a single field of the base, so a comparison that skipped
    // a field would fail on one of them.
    const PopupData differing[] = {PopupData(&b, 0.9f, true, true), PopupData(&a, 0.0f, true, true),
                                   PopupData(&a, 0.9f, false, true), PopupData(&a, 0.9f, true, false), PopupData(true)};
    for (const PopupData& other : differing)
        EXPECT_FALSE(base == other);
    const PopupData empty(false);
    EXPECT_FALSE(empty.isEnable);
    EXPECT_EQ(empty.popupBase, nullptr);
    // The full constructor enables the record even when alpha is 0 and both flags are false; only
    // the one-argument form can leave it disabled.
    EXPECT_TRUE(PopupData(&a, 0, false, false).isEnable);
}

TEST(PopupNameTest, TheResourceNameIsTheBareClassName)
{
    // This name is also the resource that OpenPopup looks for, as the "No Resources =
    // TestPopupMissing" message shows, so a prefix left on it would break loading.
    EXPECT_EQ(UIManager::BareClassName<TestPopupPlain>(), "TestPopupPlain");
    EXPECT_EQ(UIManager::BareClassName<UIPopupBack>(), "UIPopupBack");
}

} // namespace
} // namespace ScreenTest

namespace ScreenTest {
namespace {

// A tap: pressed in one frame, released over the same point in the next.
void Tap(ScreenHarness& harness, const Engine::SceneObject& target)
{
    // Empty when the target has no point on the screen; the assertion stops before it is
    // dereferenced.
    const auto point = Engine::Input::GetScreenPoint(target);
    ASSERT_TRUE(point.has_value());
    Engine::Input::InjectPointer(*point, true);
    harness.Frames(1);
    Engine::Input::InjectPointer(*point, false);
    harness.Frames(1);
}

TEST_F(PopupStackTest, ATapOnAButtonDuringTheOpenAnimationDoesNothingAndWorksOnceOpen)
{
    auto* popup = ui->OpenPopup<TestPopupAnimated>(0.9f, true, true);
    ASSERT_NE(popup, nullptr);
    // A tap lasts two frames, far less than the animation, so it lands while the popup is still
    // opening.
    Tap(harness, popup->m_btnOk->GetGameObject());
    EXPECT_EQ(popup->clicks, 0);
    harness.Seconds(0.4);
    Tap(harness, popup->m_btnOk->GetGameObject());
    EXPECT_EQ(popup->clicks, 1);
    ui->ClosePopup<TestPopupAnimated>();
    // The closing popup is still on screen, so the tap has a point to hit; what has gone is its
    // reaction.
    Tap(harness, popup->m_btnOk->GetGameObject());
    EXPECT_EQ(popup->clicks, 1) << "the buttons stop reacting as soon as the close starts";
}

} // namespace
} // namespace ScreenTest
