/*
 * Checks how NativeManager turns the device's locale into language and country codes, which a new
 * SaveSetting uses to pick its language, and how Vibraion passes its calls to the haptics handler.
 * The locale, the development flag and the handler are shared by the process, so tests set what
 * they need and put the flag and handler back.
 */
#include <gtest/gtest.h>

#include "data/save/SaveSetting.h"
#include "engine/platform/Device.h"
#include "device/NativeManager.h"
#include "device/Vibraion.h"

using L = TranslateManager::LANGUAGE_TYPE;

TEST(NativeManager, DeviceLocaleGivesUpperCaseCodes)
{
    NativeManager::SetDevelopment(false);
    struct Case {
        const char* language;
        const char* country;
        L setting;
    };
    // Unsupported and empty languages fall back to English; the lower-case "kr" must come back as
    // "KR".
    const Case cases[] = {{"ja", "JP", L::JA}, {"ko", "kr", L::KO}, {"zh", "TW", L::TC},
                          {"pt", "BR", L::PT}, {"", "", L::EN},     {"fil", "PH", L::EN}};
    for (const auto& c : cases) {
        Engine::Locale::Set(c.language, c.country);
        std::string upper = c.country;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(NativeManager::GetCountryCode(), upper);
        EXPECT_EQ(SaveSetting().language, c.setting) << c.language;
    }
    EXPECT_TRUE(NativeManager::GetIsEnableNetwork());
}

TEST(NativeManager, DevelopmentEnvironmentIsKorean)
{
    Engine::Locale::Set("de", "DE");
    NativeManager::SetDevelopment(true);
    EXPECT_EQ(NativeManager::GetLanguageCode(), "KO");
    EXPECT_EQ(NativeManager::GetCountryCode(), "KR");
    EXPECT_EQ(SaveSetting().language, L::KO);
    EXPECT_EQ(NativeManager::AddEventChangeNetwork([](bool) {}), 0);
    // Switching back brings the device's own code back at once, without setting the locale again.
    NativeManager::SetDevelopment(false);
    EXPECT_EQ(NativeManager::GetLanguageCode(), "DE");
}

TEST(Vibraion, ForwardsToTheHaptics)
{
    std::vector<int> buzzes;
    Engine::Haptics::SetHandler([&](int ms) { buzzes.push_back(ms); });
    Vibraion::Vibrate(int64_t{100});
    Vibraion::Vibrate(int64_t{0});
    Vibraion::Vibrate(int64_t{1} << 40);
    Vibraion::Vibrate({0, 50, 100, 70}, -1);
    Vibraion::Cancel();
    Engine::Haptics::SetHandler(nullptr);
    Vibraion::Vibrate(int64_t{100}); // no haptics: nothing happens
    // Zero milliseconds gives no buzz, 2^40 is capped at 10000, the pattern's on-times add up to
    // 50 + 70 = 120, and Cancel sends the final 0.
    EXPECT_EQ(buzzes, (std::vector<int>{100, 10000, 120, 0}));
}
