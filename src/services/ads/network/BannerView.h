#pragma once
// A banner of the local ad network: a strip of the standard banner size at the bottom of the
// screen, drawn by AdScreen while it is loaded and not hidden.
#include <atomic>
#include <memory>
#include <string>

#include "services/ads/network/AdCore.h"
#include "services/ads/network/AdEvent.h"

namespace LocalAds {

class BannerCore : public AdCore {
public:
    BannerCore(std::string unitId, AdSize size, AdPosition position)
        : AdCore(std::move(unitId)), m_size(size), m_position(position)
    {
    }

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    // A tap on the banner opens and closes its page; the strip here has no page to open.
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdValue> OnAdPaid;

    void SetVisible(bool visible) { m_visible.store(visible); }
    bool IsVisible() const { return m_visible.load(); }
    AdSize GetSize() const { return m_size; }
    AdPosition GetPosition() const { return m_position; }

protected:
    // A banner keeps its advertisement for as long as it exists.
    bool Expires() const override { return false; }
    void ReportLoaded() override;
    void ReportLoadFailed(const AdError& error) override { OnBannerAdLoadFailed.Invoke(error); }

private:
    const AdSize m_size;
    const AdPosition m_position;
    std::atomic<bool> m_visible{true};
};

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request) { m_core->Load(request); }
    void Show() { m_core->SetVisible(true); }
    void Hide() { m_core->SetVisible(false); }
    void Destroy() { m_core->Destroy(); }
    bool IsLoaded() const { return m_core->IsLoaded(); }

    AdEvent<>& OnBannerAdLoaded() { return m_core->OnBannerAdLoaded; }
    AdEvent<AdError>& OnBannerAdLoadFailed() { return m_core->OnBannerAdLoadFailed; }
    AdEvent<>& OnAdFullScreenContentOpened() { return m_core->OnAdFullScreenContentOpened; }
    AdEvent<>& OnAdFullScreenContentClosed() { return m_core->OnAdFullScreenContentClosed; }
    AdEvent<AdValue>& OnAdPaid() { return m_core->OnAdPaid; }

private:
    std::shared_ptr<BannerCore> m_core;
};

} // namespace LocalAds
