#pragma once
// Advertisement configuration: the unit identifiers per kind and platform, the logging and
// test-unit switches, and how the local ad network behaves. Loaded from the resource "AdsSetting".
#include <string>
#include <tuple>
#include <vector>

#include "services/ads/network/NetworkSettings.h"
#include "util/Fields.h"

// One unit identifier per platform.
struct AdsIds {
    std::string ios_ID;
    std::string aos_ID;

    // aos_ID on Android, ios_ID on every other platform.
    const std::string& GetID() const;
    void Copy(const AdsIds& other);
};

struct AdsSetting {
    bool IsEnableLog = false;
    // Use the network's published test units instead of the configured ones. On when the
    // resource is missing or damaged, so such a build never serves its real units.
    bool IsTestAds = true;
    std::string testDeviceID;
    std::vector<AdsIds> bannerID{AdsIds{}};
    std::vector<AdsIds> interstitialID{AdsIds{}};
    std::vector<AdsIds> rewardID{AdsIds{}};
    LocalAds::NetworkSettings network;

    // The resource "AdsSetting"; a missing or damaged one is logged and the defaults are used.
    static AdsSetting Load();
    // Reads a JSON text; logs and returns the defaults when it does not fit.
    static AdsSetting FromText(std::string_view text);
};

bool IsAndroidPlatform();

template <>
struct Util::Fields<AdsIds> {
    static constexpr auto list = std::make_tuple(Field("ios_ID", &AdsIds::ios_ID), Field("aos_ID", &AdsIds::aos_ID));
};

template <>
struct Util::Fields<LocalAds::NetworkSettings> {
    using S = LocalAds::NetworkSettings;
    static constexpr auto list = std::make_tuple(Field("initDelaySeconds", &S::initDelaySeconds),
        Field("loadDelaySeconds", &S::loadDelaySeconds), Field("fillRate", &S::fillRate),
        Field("showFailRate", &S::showFailRate), Field("expireSeconds", &S::expireSeconds),
        Field("interstitialSeconds", &S::interstitialSeconds), Field("rewardSeconds", &S::rewardSeconds));
};

template <>
struct Util::Fields<AdsSetting> {
    static constexpr auto list = std::make_tuple(Field("IsEnableLog", &AdsSetting::IsEnableLog),
        Field("IsTestAds", &AdsSetting::IsTestAds), Field("testDeviceID", &AdsSetting::testDeviceID),
        Field("bannerID", &AdsSetting::bannerID), Field("interstitialID", &AdsSetting::interstitialID),
        Field("rewardID", &AdsSetting::rewardID), Field("network", &AdsSetting::network));
};
