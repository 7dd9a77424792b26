#include "data/controller/ControllerUser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "data/controller/ControllerLinks.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "data/controller/ControllerLevel.h"
#include "device/NativeManager.h"
#include "util/DateTime.h"

namespace Controller::User {
namespace {

constexpr std::array<std::string_view, 28> euCountries = {
    "GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE", "BG", "SE", "ES", "SK",
    "SI", "IE", "EE", "GB", "AT", "IT", "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

SaveUserData& Profile() { return Save::UserData::userSave; }

// A terms check: false once accepted; in the development environment due until accepted;
// otherwise due exactly for the given countries.
template <class IsDueCountry>
bool IsTermDue(const char* key, IsDueCountry isDueCountry)
{
    // A stored acceptance wins over everything else, the development environment included.
    if (Engine::PreferenceStore::Instance().GetInt(key) != 0)
        return false;
    if (NativeManager::IsDevelopment())
        return true;
    return isDueCountry(NativeManager::GetCountryCode());
}

} // namespace

void AddGem(int gem)
{
    Profile().gem += gem;
    if (gem < 0)
        Links::AddMissionCount(DAILY_MISSION_TYPE::USE_GEM, -gem);
    Save::RequestSave();
    m_eventChangeGem.Invoke();
}

void AddPrevGem(int gem)
{
    // Earned gems on their way to the counter are already the player's.
    Profile().prevGem += gem;
    Save::RequestSave();
}

void CheckPrevGem()
{
    Profile().gem += Profile().prevGem;
    // Cleared so that a second call adds nothing.
    Profile().prevGem = 0;
    m_eventChangeGem.Invoke();
}

void ClearLevel() { Profile().clearLevel += 1; }

void CheckNewDate()
{
    const Util::DateTime now = Util::DateTime::Now();
    // A day change stored on a later day than today came from a clock once set ahead. It is set
    // back to today without a new day: today has had its day change already (on that wrong date),
    // and the next real midnight starts the next one.
    if (Profile().lastLoginDate.Date().ticks > now.Date().ticks) {
        Engine::Log::Warning("The last day change (" + Util::Date::Format(Profile().lastLoginDate) +
                             ") is later than today (" + Util::Date::Format(now.Date()) + "): the clock was set ahead; it is today from now on");
        Profile().lastLoginDate = now.Date();
        return;
    }
    if (now - Profile().lastLoginDate < Util::DateTime::TicksPerDay)
        return;
    Profile().lastLoginDate = now.Date();
    Links::SetNewDateDailyFree();
    Links::SetNewDateMissions();
}

int64_t GetRemainNextDay()
{
    const Util::DateTime now = Util::DateTime::Now();
    return now.Date().ticks + Util::DateTime::TicksPerDay - now.ticks;
}

std::string GetStrRemainNextDay()
{
    // Whole seconds cut, so the countdown runs from 23:59:59 (in the first second of a day) down
    // to 00:00:00 and never reads 24:00:00.
    const int64_t seconds = GetRemainNextDay() / Util::DateTime::TicksPerSecond;
    char text[32];
    // With 21909 seconds left the parts are 6, 365 % 60 = 5 and 9, giving "06:05:09".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

bool IsCheckKRTerm()
{
    return IsTermDue(Save::TermKRKey, [](const std::string& country) { return country == "KR"; });
}

bool IsCheckEUTerm()
{
    return IsTermDue(Save::TermEUKey, [](const std::string& country) {
        return std::find(euCountries.begin(), euCountries.end(), country) != euCountries.end();
    });
}

bool IsEnableInterstitialTime()
{
    float gap;
    // Tested from the highest level down, because a player past 200 would also match 50 and get
    // the longer gap. Below all three no interstitial is due, however long ago the last one was.
    if (Level::IsCompleteLevel(200))
        gap = 60.0f;
    else if (Level::IsCompleteLevel(100))
        gap = 120.0f;
    else if (Level::IsCompleteLevel(50))
        gap = 180.0f;
    else
        return false;
    return Links::RealtimeSinceStartup() - Data::User::lastInterstitialAdsTime > gap;
}

void SetShowInterstitialAdsTime() { Data::User::lastInterstitialAdsTime = Links::RealtimeSinceStartup(); }

void SystemPause(bool isPause)
{
    if (isPause) {
        Links::MuteEffect(true);
        Links::MuteBGM(true);
        return;
    }
    // Sound comes back according to the setting, not to what played before, so a player who had
    // switched it off stays in silence.
    const bool mute = !Save::Setting::saveSetting.EnableSound;
    Links::MuteBGM(mute);
    Links::MuteEffect(mute);
}

} // namespace Controller::User
