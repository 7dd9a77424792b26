#pragma once
// How the local ad network behaves: how long loads take, how often they fill, how long a
// full-screen advertisement runs. Read from the "network" member of the "AdsSetting" resource.
namespace LocalAds {

struct NetworkSettings {
    double initDelaySeconds = 0.2;  // from Initialize to its completion report
    double loadDelaySeconds = 1.5;  // from a load request to its result
    double fillRate = 0.9;          // chance in [0, 1] that a load gets an advertisement
    double showFailRate = 0.0;      // chance in [0, 1] that showing a loaded advertisement fails
    double expireSeconds = 3600.0;  // a loaded advertisement is no longer loaded after this (0: never)
    float interstitialSeconds = 5.f; // countdown before an interstitial may be closed
    float rewardSeconds = 10.f;      // countdown before a rewarded advertisement grants its reward
};

} // namespace LocalAds
