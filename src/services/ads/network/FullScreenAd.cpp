/*
 * Keeps the state of one show, from the game's request to the closed event. Show uses up the
 * loaded advertisement and queues the core for the screen, which calls OnPresented, then
 * OnCountdownFinished if the time runs out, then OnDismissed. Each checks and changes the flags
 * under m_stateMutex and posts its event after releasing it, so a repeated call does nothing.
 */
#include "services/ads/network/FullScreenAd.h"

#include <optional>

#include "services/ads/network/Network.h"

namespace LocalAds {

void FullScreenAdCore::Show()
{
    Network& network = Network::Get();
    std::optional<AdError> error;
    {
        std::lock_guard lock(m_stateMutex);
        // Tested first, because the running show has consumed its load: a second call would
        // otherwise report "not ready" or, after a new load, start another show.
        if (m_showing) {
            error = AdError{AdError::AD_ALREADY_SHOWING, "The advertisement is already showing."};
        } else if (!IsLoadedLocked()) {
            error = AdError{AdError::AD_NOT_READY, "The advertisement is not ready."};
        } else {
            // A loaded advertisement is used up by this attempt, whether or not it succeeds.
            ConsumeLoaded();
            if (network.RollShowFail()) {
                error = AdError{AdError::INTERNAL_ERROR, "The advertisement could not be shown."};
            } else {
                m_showing = true;
                m_presented = false;
                m_rewardGiven = false;
            }
        }
    }
    if (error) {
        PostEvent([this, error = *error] { OnAdFailedToShow.Invoke(error); });
        return;
    }
    // m_showing is already set at this point; AdScreen skips a queued advertisement that is not
    // showing.
    network.QueuePresentation(std::static_pointer_cast<FullScreenAdCore>(shared_from_this()));
}

bool FullScreenAdCore::IsShowing() const
{
    std::lock_guard lock(m_stateMutex);
    return m_showing;
}

void FullScreenAdCore::OnPresented()
{
    {
        std::lock_guard lock(m_stateMutex);
        if (!m_showing || m_presented)
            return;
        m_presented = true;
    }
    // One job for all three keeps them in this order, with no other event of this core in between.
    // The paid values are in micros: 20000 is 0.02 USD.
    PostEvent([this] {
        OnAdOpening.Invoke();
        OnAdDidRecordImpression.Invoke();
        OnPaidEvent.Invoke(AdValue{"ESTIMATED", m_kind == FullScreenKind::REWARDED ? 20000 : 10000, "USD"});
    });
}

void FullScreenAdCore::OnCountdownFinished()
{
    {
        std::lock_guard lock(m_stateMutex);
        // An interstitial's countdown ends here without an event; it only unlocks the close
        // button.
        if (m_kind != FullScreenKind::REWARDED || !m_showing || !m_presented || m_rewardGiven)
            return;
        m_rewardGiven = true;
    }
    PostEvent([this] { OnUserEarnedReward.Invoke(Reward{"reward", 1.0}); });
}

void FullScreenAdCore::OnDismissed()
{
    {
        std::lock_guard lock(m_stateMutex);
        if (!m_showing)
            return;
        // m_rewardGiven keeps its value here, and the next successful Show resets it.
        m_showing = false;
        m_presented = false;
    }
    PostEvent([this] { OnAdClosed.Invoke(); });
}

FullScreenAd::FullScreenAd(FullScreenKind kind, std::string unitId)
    : m_core(std::make_shared<FullScreenAdCore>(kind, std::move(unitId)))
{
}

FullScreenAd::~FullScreenAd() { m_core->Destroy(); }

} // namespace LocalAds
