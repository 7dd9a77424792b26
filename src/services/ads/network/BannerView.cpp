/*
 * Creating a view registers its core for display; a finished load reports the loaded event and
 * then a small paid event.
 */
#include "services/ads/network/BannerView.h"

#include "services/ads/network/Network.h"

namespace LocalAds {

void BannerCore::ReportLoaded()
{
    OnBannerAdLoaded.Invoke();
    OnAdPaid.Invoke(AdValue{"ESTIMATED", 1000, "USD"});
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : m_core(std::make_shared<BannerCore>(std::move(unitId), size, position))
{
    Network::Get().RegisterBanner(m_core);
}

// Pending jobs may keep the core alive after the view, so its events are shut off here.
BannerView::~BannerView() { m_core->Destroy(); }

} // namespace LocalAds
