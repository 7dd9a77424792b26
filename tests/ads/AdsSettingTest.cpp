// The AdsSetting resource: bad data never stops advertising, it falls back to safe values.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "services/ads/AdsSetting.h"

namespace {

// Every member of the text differs from what a fallback would give, for example two reward units
// instead of one and IsTestAds false instead of true, so a silent return to defaults cannot pass
// here.
TEST(AdsSettingTest, TheShippedResourceReads)
{
    // The capture has to exist before FromText runs, since it is what counts the errors logged
    // while reading.
    Engine::Log::Capture log;
    const std::string text = R"({"IsEnableLog":false,"IsTestAds":false,"testDeviceID":"AB",
        "bannerID":[{"ios_ID":"i-b","aos_ID":"a-b"}],"interstitialID":[{"ios_ID":"i-i","aos_ID":"a-i"}],
        "rewardID":[{"ios_ID":"i-r0","aos_ID":"a-r0"},{"ios_ID":"i-r1","aos_ID":"a-r1"}],
        "network":{"loadDelaySeconds":2.5,"fillRate":0.4,"rewardSeconds":7}})";
    const AdsSetting s = AdsSetting::FromText(text);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_FALSE(s.IsEnableLog);
    EXPECT_FALSE(s.IsTestAds);
    ASSERT_EQ(s.rewardID.size(), 2u);
    // Not Android: the iOS identifier serves every other platform.
    EXPECT_EQ(s.rewardID[1].GetID(), "i-r1");
    EXPECT_DOUBLE_EQ(s.network.loadDelaySeconds, 2.5);
    EXPECT_DOUBLE_EQ(s.network.fillRate, 0.4);
    EXPECT_FLOAT_EQ(s.network.rewardSeconds, 7.f);
    // Absent members keep their defaults.
    EXPECT_FLOAT_EQ(s.network.interstitialSeconds, LocalAds::NetworkSettings{}.interstitialSeconds);
}

TEST(AdsSettingTest, DamagedTextsGiveTheDefaultsWithTestUnits)
{
    // In order: no text, a cut-off object, a root that is an array, a string where a bool belongs,
    // an object where a list belongs, and valid JSON that is null.
    for (const char* text : {"", "{", "[1,2]", R"({"IsTestAds":"no"})", R"({"bannerID":{"ios_ID":"x"}})", "null"}) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps one text's error from satisfying the check for the
        // next.
        Engine::Log::Capture log;
        const AdsSetting s = AdsSetting::FromText(text);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "AdsSetting: "));
        EXPECT_TRUE(s.IsTestAds);
        // Each list still holds one entry, although none of these texts supplies a usable one.
        EXPECT_EQ(s.bannerID.size(), 1u);
        EXPECT_EQ(s.interstitialID.size(), 1u);
        EXPECT_EQ(s.rewardID.size(), 1u);
    }
}

TEST(AdsSettingTest, OutOfRangeNumbersAreBroughtIntoRange)
{
    // Numbers out of range are clamped one by one: 7 becomes 1, -1 and -3 become 0, and 1e9
    // seconds becomes 120.
    const AdsSetting s = AdsSetting::FromText(
        R"({"bannerID":[],"rewardID":[],"network":{"fillRate":7,"showFailRate":-1,"loadDelaySeconds":-3,"rewardSeconds":1e9}})");
    EXPECT_DOUBLE_EQ(s.network.fillRate, 1.0);
    EXPECT_DOUBLE_EQ(s.network.showFailRate, 0.0);
    EXPECT_DOUBLE_EQ(s.network.loadDelaySeconds, 0.0);
    EXPECT_FLOAT_EQ(s.network.rewardSeconds, 120.f);
    // Entry 0 serves the NORMAL slot, so an empty list gets one.
    EXPECT_EQ(s.bannerID.size(), 1u);
    EXPECT_EQ(s.rewardID.size(), 1u);
}

TEST(AdsIdsTest, CopyTakesBothIdentifiers)
{
    AdsIds a{"ios", "aos"};
    AdsIds b;
    b.Copy(a);
    EXPECT_EQ(b.ios_ID, "ios");
    EXPECT_EQ(b.aos_ID, "aos");
}

} // namespace
