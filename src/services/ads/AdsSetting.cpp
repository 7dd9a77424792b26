/*
 * Turns resource text into settings whose network numbers are finite and within range. Load
 * fetches the text and hands it to FromText, which parses it and passes the result through
 * Sanitise. A missing resource, an empty parse result or a standard exception ends in a logged
 * error and a default-constructed AdsSetting.
 */
#include "services/ads/AdsSetting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "util/Json.h"

bool IsAndroidPlatform()
{
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

const std::string& AdsIds::GetID() const { return IsAndroidPlatform() ? aos_ID : ios_ID; }

void AdsIds::Copy(const AdsIds& other)
{
    ios_ID = other.ios_ID;
    aos_ID = other.aos_ID;
}

namespace {

// NaN compares false with both bounds and would pass through clamp unchanged, so it gives the
// fallback, as do both infinities. With a range of 0 to 1, 1.7 becomes 1 and -0.2 becomes 0.
double Sane(double value, double low, double high, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Out-of-range numbers are brought into range; the network must never wait forever or divide by
// a negative chance.
void Sanitise(AdsSetting& setting)
{
    // A default-constructed object supplies the fallbacks, so they stay equal to the initial
    // values NetworkSettings gives itself.
    const LocalAds::NetworkSettings defaults;
    auto& n = setting.network;
    n.initDelaySeconds = Sane(n.initDelaySeconds, 0.0, 60.0, defaults.initDelaySeconds);
    n.loadDelaySeconds = Sane(n.loadDelaySeconds, 0.0, 600.0, defaults.loadDelaySeconds);
    n.fillRate = Sane(n.fillRate, 0.0, 1.0, defaults.fillRate);
    n.showFailRate = Sane(n.showFailRate, 0.0, 1.0, defaults.showFailRate);
    n.expireSeconds = Sane(n.expireSeconds, 0.0, 1.0e7, defaults.expireSeconds);
    n.interstitialSeconds = static_cast<float>(Sane(n.interstitialSeconds, 0.0, 120.0, defaults.interstitialSeconds));
    n.rewardSeconds = static_cast<float>(Sane(n.rewardSeconds, 0.0, 120.0, defaults.rewardSeconds));
    // Entry 0 serves the NORMAL slot of each kind, so each list needs one.
    for (auto* ids : {&setting.bannerID, &setting.interstitialID, &setting.rewardID})
        if (ids->empty())
            ids->push_back({});
}

} // namespace

AdsSetting AdsSetting::FromText(std::string_view text)
{
    try {
        auto setting = Util::Json::DeserializeObject<AdsSetting>(text);
        if (!setting) {
            Engine::Log::Error("AdsSetting: the resource holds no settings; defaults used");
            return {};
        }
        Sanitise(*setting);
        return *setting;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("AdsSetting: ") + error.what() + "; defaults used");
        return {};
    }
}

AdsSetting AdsSetting::Load()
{
    const auto text = Engine::Resources::LoadText("AdsSetting");
    if (!text) {
        Engine::Log::Error("No Resources = AdsSetting");
        return {};
    }
    return FromText(*text);
}
