/*
 * Runs the ad overlay one frame at a time. Update first moves the network's clock on, then
 * refreshes the banner strip, and then either takes a waiting full-screen advertisement or
 * advances the one on screen. m_current decides which: Open sets it and Close clears it, so one
 * advertisement is up at a time. The advertisement hears of its progress through OnPresented,
 * OnCountdownFinished and OnDismissed, in that order; a rewarded one closed early skips the middle
 * call.
 */
#include "services/ads/network/AdScreen.h"

#include "data/translate/TranslateManager.h"

#include <cmath>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "services/ads/network/FullScreenAd.h"
#include "services/ads/network/Network.h"
#include "util/SceneSingleton.h"

namespace LocalAds {
namespace {

AdScreen* CreateScreen() { return Game::InstantiateSingleton<AdScreen>("AdScreen", "advertisements run without a picture"); }

// The ad's own words in the game's language, in the font that language draws with.
void SetText(Engine::Text* text, std::string value)
{
    if (text) {
        text->SetText(std::move(value));
        TranslateManager::Instance().ChangeFont(*text);
    }
}

std::string Translate(std::string_view key) { return TranslateManager::Instance().GetTranslateText(key); }

void SetActive(Engine::SceneObject* object, bool active)
{
    // Update comes through here every frame, so the object is touched only when its state really
    // changes.
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

} // namespace

AdScreen& AdScreen::Instance() { return Game::FindOrCreateSingleton<AdScreen>(CreateScreen); }

void AdScreen::BindFields(Engine::FieldBinder& binder)
{
    binder.Bind("m_objBanner", m_objBanner);
    binder.Bind("m_txtBanner", m_txtBanner);
    binder.Bind("m_objFullScreen", m_objFullScreen);
    binder.Bind("m_txtTitle", m_txtTitle);
    binder.Bind("m_txtUnit", m_txtUnit);
    binder.Bind("m_txtCountdown", m_txtCountdown);
    binder.Bind("m_imgProgress", m_imgProgress);
    binder.Bind("m_btnClose", m_btnClose);
}

void AdScreen::OnCreate()
{
    GetGameObject().SetSurviveSceneChange(true);
    SetActive(m_objBanner, false);
    SetActive(m_objFullScreen, false);
}

void AdScreen::OnEnable()
{
    // The handle is kept so that OnDisable removes exactly this handler; otherwise a second enable
    // would leave two, and one tap would run OnClickClose twice.
    if (m_btnClose)
        m_closeHandle = m_btnClose->OnClick().Add([this] { OnClickClose(); });
}

void AdScreen::OnDisable()
{
    if (m_btnClose)
        m_btnClose->OnClick().Remove(m_closeHandle);
    m_closeHandle = 0;
}

void AdScreen::Update()
{
    // A fixed frame time is for repeatable runs: each frame then sees every event already due.
    Network::Get().FollowFrameTime(Engine::Time::RealtimeSinceStartup(), Engine::CurrentClock().GetFixedDeltaTime() > 0.0);
    UpdateBanner();
    // At most one advertisement is taken per frame. Returning here leaves the first Tick to the
    // next frame, so the frame that opened the overlay is not charged to the countdown. If Open
    // skips a dead one, m_current stays null and the next frame tries again.
    if (!m_current) {
        if (auto next = Network::Get().TakePresentation())
            Open(std::move(next));
        return;
    }
    Tick();
}

void AdScreen::UpdateBanner()
{
    const auto banner = Network::Get().GetVisibleBanner();
    SetActive(m_objBanner, banner.has_value());
    // The text is rebuilt only when the unit changes. m_bannerUnit survives hiding, so the same
    // banner coming back keeps the text it had.
    if (!banner || banner->unitId == m_bannerUnit)
        return;
    m_bannerUnit = banner->unitId;
    SetText(m_txtBanner, Translate(banner->isTest ? "Ads_TestAd" : "Ads_Ad") + "  ·  " + banner->unitId);
}

void AdScreen::Open(std::shared_ptr<FullScreenAdCore> ad)
{
    // An advertisement destroyed or closed while it waited for the screen is skipped.
    if (ad->IsDestroyed() || !ad->IsShowing())
        return;
    m_current = std::move(ad);
    const NetworkSettings settings = Network::Get().GetSettings();
    const bool rewarded = m_current->GetKind() == FullScreenKind::REWARDED;
    // The length is fixed here for the whole show; a later Configure affects only advertisements
    // opened afterwards.
    m_duration = rewarded ? settings.rewardSeconds : settings.interstitialSeconds;
    m_remaining = m_duration;
    m_countdownDone = false;
    SetText(m_txtTitle, Translate(m_current->IsTest() ? "Ads_TestAd" : "Ads_Ad") + (rewarded ? "  ·  " + Translate("Ads_Rewarded") : ""));
    SetText(m_txtUnit, m_current->GetUnitId());
    SetActive(m_objFullScreen, true);
    // As on a phone, where the advertisement is an activity of its own: the game is paused (it
    // saves, its scaled time and play clock stand still) until the advertisement is closed.
    Engine::Application::SetCovered(true);
    m_current->OnPresented();
    Refresh();
}

void AdScreen::Tick()
{
    // The advertisement can end by itself while on screen. The overlay is then taken down without
    // OnDismissed, which is kept for a close by the player.
    if (m_current->IsDestroyed() || !m_current->IsShowing()) {
        Close();
        return;
    }
    if (!m_countdownDone) {
        // Clamped at zero: with 0.01 s left, a 0.016 s frame gives 0, not -0.006. m_countdownDone
        // then keeps OnCountdownFinished to one call per opening.
        m_remaining = std::max(0.f, m_remaining - Engine::Time::UnscaledDeltaTime());
        if (m_remaining <= 0.f) {
            m_countdownDone = true;
            m_current->OnCountdownFinished();
        }
    }
    Refresh();
}

bool AdScreen::IsCloseEnabled() const
{
    return m_current && (m_countdownDone || m_current->GetKind() == FullScreenKind::REWARDED);
}

// Needs m_current, so it must not run after Close. The bar's right anchor is the elapsed share:
// with 4 of 10 seconds left it is 1 - 0.4 = 0.6. A zero duration would divide by zero and shows a
// full bar instead.
void AdScreen::Refresh()
{
    const bool rewarded = m_current->GetKind() == FullScreenKind::REWARDED;
    // Rounded up, so 4.2 s reads as 5 and the number stays at 1 or more until the countdown has
    // really run out.
    const int seconds = static_cast<int>(std::ceil(m_remaining));
    if (rewarded)
        SetText(m_txtCountdown, m_countdownDone ? Translate("Ads_RewardEarned")
                                                : TranslateManager::Instance().GetTranslateText("Ads_RewardIn", std::to_string(seconds)));
    else
        SetText(m_txtCountdown, m_countdownDone ? ""
                                                : TranslateManager::Instance().GetTranslateText("Ads_CloseIn", std::to_string(seconds)));
    // The bar grows from the left as the countdown runs.
    if (auto* bar = m_imgProgress ? m_imgProgress->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr)
        bar->m_anchorMax.x = m_duration > 0.f ? 1.f - m_remaining / m_duration : 1.f;
    if (m_btnClose)
        m_btnClose->SetInteractable(IsCloseEnabled());
}

void AdScreen::OnClickClose()
{
    // Checked again because callers other than the button can get here; it also guarantees that
    // m_current is set below.
    if (!IsCloseEnabled())
        return;
    // Close drops the screen's reference, so this copy keeps the advertisement alive for
    // OnDismissed, which runs once the overlay is gone and the application uncovered.
    auto ad = m_current;
    Close();
    ad->OnDismissed();
}

void AdScreen::Close()
{
    m_current = nullptr;
    SetActive(m_objFullScreen, false);
    Engine::Application::SetCovered(false);
}

} // namespace LocalAds
