/*
 * Drives the user, setting, level, IQ and item controllers and checks what they leave in the
 * global Save and Data state, which events they raise and what they call through
 * Controller::Links. Tests either load the fixture profile with LoadProfile(), build a plain list
 * of levels with MakeCatalogue(), or set just the few globals they need. Link slots are filled
 * with lambdas that capture locals, and the fixture's teardown empties them; event handlers are
 * removed by the test that added them. The aliases of ProfileTest give each controller its own
 * suite name over one shared fixture.
 */
#include "ProfileFixture.h"

#include "data/controller/ControllerSetting.h"
#include "data/controller/ControllerUser.h"
#include "data/translate/TranslateManager.h"
#include "engine/render/Text.h"
#include "startup/ControllerInit.h"
#include "data/controller/ControllerLevel.h"
#include "data/controller/ControllerIQ.h"
#include "data/runtime/DataIQ.h"
#include "data/controller/ControllerItem.h"
#include "data/runtime/DataItem.h"

namespace {

// Records every mission count the controllers report.
struct MissionLog {
    std::vector<std::pair<DAILY_MISSION_TYPE, int>> counts;
    MissionLog()
    {
        // The slot captures this object's address, so the log must stay in place, uncopied, for as
        // long as a controller may report a count.
        Controller::Links::addMissionCount = [this](DAILY_MISSION_TYPE type, int count) {
            counts.emplace_back(type, count);
        };
    }
};

// A catalogue of `count` levels without maps, the first `cleared` of them cleared.
void MakeCatalogue(int count, int cleared)
{
    // Both lists are emptied together, because the runtime entries refer to the saved records.
    Save::Level::saveLevels.clear();
    Data::Level::levelDatas.clear();
    for (int level = 1; level <= count; ++level) {
        // Asking for a level's record adds it to the emptied list, so asking in ascending order
        // puts level n at index n - 1.
        SaveLevel& record = Save::Level::GetSaveLevel(level);
        // With count 3 and cleared 1, level 1 is COMPLETE, level 2 OPEN and level 3 CLOSE. When
        // every level is cleared, none is OPEN.
        record.state = level <= cleared ? LOCK_STATE::COMPLETE : (level == cleared + 1 ? LOCK_STATE::OPEN : LOCK_STATE::CLOSE);
    }
    // A second loop, run once the saved list has its final size: a runtime entry keeps the address
    // of its record, and a list that is still growing may move its elements.
    for (int level = 1; level <= count; ++level)
        Data::Level::levelDatas.emplace_back(level, Save::Level::saveLevels[static_cast<size_t>(level - 1)]);
}

} // namespace

using UserController = ProfileTest;

TEST_F(UserController, GemsAndPendingGems)
{
    LoadProfile();
    MissionLog missions;
    int events = 0;
    const auto handle = Controller::User::m_eventChangeGem.Add([&] { ++events; });
    Controller::User::AddGem(100);
    // Spending is a negative amount. It is reported to the missions as a positive 30, while the
    // 100 added before is not reported at all.
    Controller::User::AddGem(-30);
    EXPECT_EQ(Save::UserData::userSave.gem, 70);
    ASSERT_EQ(missions.counts.size(), 1u);
    EXPECT_EQ(missions.counts[0], std::make_pair(DAILY_MISSION_TYPE::USE_GEM, 30));
    EXPECT_EQ(events, 2);
    // A pending gem grant is stored apart: the balance stays 70 and no event is raised until
    // CheckPrevGem() adds the 50, clears the pending amount and raises the event once.
    Controller::User::AddPrevGem(50);
    EXPECT_EQ(Save::UserData::userSave.gem, 70);
    EXPECT_EQ(events, 2);
    Controller::User::CheckPrevGem();
    EXPECT_EQ(Save::UserData::userSave.gem, 120);
    EXPECT_EQ(Save::UserData::userSave.prevGem, 0);
    EXPECT_EQ(events, 3);
    Controller::User::m_eventChangeGem.Remove(handle);
}

TEST_F(UserController, DayRollover)
{
    LoadProfile();
    Controller::LinkRewards(); // the daily free reward hears the new day through its slot, as at start-up
    int draws = 0;
    Controller::Links::setNewDateMissions = [&] { ++draws; };
    struct Case {
        int day, hour, minute, second;
        bool rolls;
    };
    // Stored: local midnight of 2026-03-09.
    const Case cases[] = {{9, 23, 59, 59, false}, {10, 0, 0, 0, true}, {10, 23, 0, 0, true}, {9, 0, 0, 0, false},
                          {8, 12, 0, 0, false},   {12, 7, 30, 0, true}};
    // The stored day, reward count, alert and counter are set again for each case, so the cases do
    // not depend on their order.
    for (const auto& c : cases) {
        Save::UserData::userSave.lastLoginDate = Util::DateTime::FromLocal(2026, 3, 9);
        Save::DailyFree::saveDailyFree.rewardCount = 2;
        Data::DailyFree::enableAlert = false;
        draws = 0;
        // The offset of 60 minutes makes the local day differ from the UTC day. Midnight on the
        // 10th is still 23:00 UTC on the 9th, yet it must roll over, so the day is decided in
        // local time.
        SetClock(2026, 3, c.day, c.hour, c.minute, c.second, 60);
        Controller::User::CheckNewDate();
        // A gap of several days draws once, not once per day: going from the 9th to the 12th gives
        // one draw.
        EXPECT_EQ(draws, c.rolls ? 1 : 0) << c.day << " " << c.hour;
        EXPECT_EQ(Save::DailyFree::saveDailyFree.rewardCount, c.rolls ? 0 : 2);
        EXPECT_EQ(Data::DailyFree::enableAlert, c.rolls);
        // A day before the stored one (a clock that was set ahead) sets the stored day back to it.
        const auto expected =
            c.rolls || c.day < 9 ? Util::DateTime::FromLocal(2026, 3, c.day) : Util::DateTime::FromLocal(2026, 3, 9);
        // The stored value is the midnight of the day, not the moment of the check: 07:30 on the
        // 12th is stored as 00:00 on the 12th.
        EXPECT_EQ(Save::UserData::userSave.lastLoginDate.ticks, expected.ticks);
    }
    // A new profile rolls over at its first check.
    Save::UserData::userSave.lastLoginDate = Util::DateTime::MinValue();
    // The clock still stands in the last case, on the 12th, so the smallest possible date lies on
    // an earlier day.
    draws = 0;
    Controller::User::CheckNewDate();
    EXPECT_EQ(draws, 1);
}

TEST_F(UserController, TimeLeftToMidnight)
{
    // Half a second into each second, since the clock runs on from the moment set: the time left
    // is cut to whole seconds, from 23:59:59 in the first second of a day to 00:00:00 in its last.
    struct Case {
        int hour, minute, second;
        const char* expected;
    };
    const Case cases[] = {{0, 0, 0, "23:59:59"}, {0, 0, 1, "23:59:58"},   {12, 34, 56, "11:25:03"},
                          {23, 0, 0, "00:59:59"}, {23, 59, 58, "00:00:01"}, {23, 59, 59, "00:00:00"}};
    for (const auto& c : cases) {
        SetClock(2026, 7, 1, c.hour, c.minute, c.second, -4 * 60);
        // Moves the clock to the middle of the second, so that the time a call takes does not push
        // it into the next one. At 12:34:56.5 the time left is 11:25:03.5, shown as 11:25:03.
        Engine::WallClock::Set(Engine::WallClock::NowUtc() + std::chrono::milliseconds(500), -4 * 60);
        EXPECT_EQ(Controller::User::GetStrRemainNextDay(), c.expected) << c.hour << ":" << c.minute << ":" << c.second;
    }
    // The clock runs on from the moment set, so the span is an hour less the time the call took.
    SetClock(2026, 7, 1, 23, 0, 0, 0);
    const int64_t remain = Controller::User::GetRemainNextDay();
    EXPECT_LE(remain, 3600 * Util::DateTime::TicksPerSecond);
    // Leaves the call up to one second to run; the upper bound includes the full hour.
    EXPECT_GT(remain, 3599 * Util::DateTime::TicksPerSecond);
}

// Each check is true while the terms still have to be shown. The country decides which of the two
// applies, with case ignored and GB counted on the EU side but not CH, and a stored 1 turns that
// check off.
TEST_F(UserController, TermsChecks)
{
    struct Case {
        const char* country;
        bool development;
        int termKR, termEU;
        bool kr, eu;
    };
    const Case cases[] = {
        {"KR", false, 0, 0, true, false},  {"kr", false, 0, 0, true, false}, {"KR", false, 1, 0, false, false},
        {"DE", false, 0, 0, false, true},  {"GB", false, 0, 0, false, true}, {"HU", false, 0, 1, false, false},
        {"US", false, 0, 0, false, false}, {"CH", false, 0, 0, false, false}, {"", false, 0, 0, false, false},
        {"US", true, 0, 0, true, true},    {"US", true, 1, 0, false, true},  {"US", true, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        Engine::Locale::Set("en", c.country);
        // In development mode both checks apply whatever the country, so US gives true for both
        // until each has its own stored flag.
        NativeManager::SetDevelopment(c.development);
        Store().SetInt(Save::TermKRKey, c.termKR);
        Store().SetInt(Save::TermEUKey, c.termEU);
        EXPECT_EQ(Controller::User::IsCheckKRTerm(), c.kr) << c.country << c.development;
        EXPECT_EQ(Controller::User::IsCheckEUTerm(), c.eu) << c.country << c.development;
    }
    Store().DeleteKey(Save::TermKRKey);
    // The development flag is global and would otherwise stay as the last case left it.
    NativeManager::SetDevelopment(false);
}

TEST_F(UserController, InterstitialSpacing)
{
    float now = 0.0f;
    // Replaces the running clock with a local variable, so a spacing of minutes is tested without
    // waiting.
    Controller::Links::realtimeSinceStartup = [&] { return now; };
    struct Case {
        int cleared;
        float gap; // 0: never
    };
    // The cases sit on both sides of each threshold: never below 50 cleared levels, then 180
    // seconds, 120 from 100 levels and 60 from 200.
    const Case cases[] = {{49, 0}, {50, 180}, {99, 180}, {100, 120}, {199, 120}, {200, 60}, {250, 60}};
    for (const auto& c : cases) {
        MakeCatalogue(250, c.cleared);
        // Puts the last advertisement 1005 seconds before now, longer than the longest spacing, so
        // only the number of cleared levels can refuse it.
        Data::User::lastInterstitialAdsTime = -1000.0f;
        now = 5.0f;
        EXPECT_EQ(Controller::User::IsEnableInterstitialTime(), c.gap > 0) << c.cleared;
        if (c.gap == 0)
            continue;
        Controller::User::SetShowInterstitialAdsTime();
        // The spacing must be exceeded, not just reached: with 50 levels cleared and an
        // advertisement at 5, the answer is no at 185 and yes at 185.01.
        now = 5.0f + c.gap;
        EXPECT_FALSE(Controller::User::IsEnableInterstitialTime()) << c.cleared;
        now = 5.0f + c.gap + 0.01f;
        EXPECT_TRUE(Controller::User::IsEnableInterstitialTime()) << c.cleared;
    }
    // A level number beyond the catalogue counts as not cleared.
    MakeCatalogue(60, 60);
    Data::User::lastInterstitialAdsTime = -1000.0f;
    now = 100.0f;
    EXPECT_TRUE(Controller::User::IsEnableInterstitialTime());
    Controller::User::SetShowInterstitialAdsTime();
    // 150 seconds tell the spacings apart: enough for 120 or 60, too short for 180. The refusal
    // shows that levels 100 and 200, absent from this catalogue, were not taken as cleared.
    now = 100.0f + 150.0f;
    EXPECT_FALSE(Controller::User::IsEnableInterstitialTime());
}

TEST_F(UserController, SoundAroundAdvertisements)
{
    LoadProfile();
    std::vector<std::string> calls;
    // The words "on" and "off" refer to the mute, so "bgm on" means the music is silent.
    Controller::Links::muteBGM = [&](bool mute) { calls.push_back(mute ? "bgm on" : "bgm off"); };
    Controller::Links::muteEffect = [&](bool mute) { calls.push_back(mute ? "fx on" : "fx off"); };
    Save::Setting::saveSetting.EnableSound = true;
    Controller::User::SystemPause(true);
    Controller::User::SystemPause(false);
    Save::Setting::saveSetting.EnableSound = false;
    Controller::User::SystemPause(false);
    // The order is part of the check: a pause mutes effects before music, and a resume handles
    // music before effects. Resuming with sound switched off mutes both again instead of letting
    // them play.
    const std::vector<std::string> expected = {"fx on", "bgm on", "bgm off", "fx off", "bgm on", "fx on"};
    EXPECT_EQ(calls, expected);
}

using SettingController = ProfileTest;

namespace {


} // namespace

TEST_F(SettingController, LanguageSteppingAndFonts)
{
    LoadProfile();
    auto& translate = TranslateManager::Instance();
    translate.Init();
    using L = TranslateManager::LANGUAGE_TYPE;
    struct Case {
        L from, to;
    };
    // Together with the steps further down, these cases cover the chain MS, TH, PT, TR, IT, EN,
    // KO.
    const Case cases[] = {{L::EN, L::KO}, {L::IT, L::EN}, {L::TH, L::PT}, {L::MS, L::TH}, {L::TR, L::IT}};
    for (const auto& c : cases) {
        Save::Setting::saveSetting.language = c.from;
        // The saved language and the one held by the manager are set together, so each step starts
        // from a consistent state.
        translate.SetLanguageData(c.from);
        Controller::Setting::ChangeLanguage();
        EXPECT_EQ(Save::Setting::saveSetting.language, c.to);
        EXPECT_EQ(translate.GetCurrent(), c.to);
        EXPECT_FALSE(translate.IsChangeFont());
    }

    // A widget that listens during the steps, and one whose screen was closed and that sets its
    // text again later, both draw the font of the language shown.
    Save::Setting::saveSetting.language = L::MS;
    translate.SetLanguageData(L::MS);
    Engine::Text listening, closed;
    // The handler captures a local widget, so it has to be removed before the test ends.
    const auto handle = Controller::Setting::m_eventChangeLanguage.Add([&] { translate.ChangeFont(listening); });
    Controller::Setting::ChangeLanguage(); // to TH
    // This widget hears no event, so it gets its font only through an explicit call after the
    // step.
    translate.ChangeFont(closed);
    EXPECT_EQ(listening.GetFont(), "Pridi-Bold");
    EXPECT_EQ(closed.GetFont(), "Pridi-Bold");
    Controller::Setting::ChangeLanguage(); // to PT
    EXPECT_EQ(listening.GetFont(), "GodoB");
    translate.ChangeFont(closed);
    EXPECT_EQ(closed.GetFont(), "GodoB");
    Controller::Setting::ChangeLanguage(); // to TR
    EXPECT_EQ(listening.GetFont(), "GodoB");
    Controller::Setting::m_eventChangeLanguage.Remove(handle);
}

TEST_F(SettingController, SoundVibrationAndBuzz)
{
    LoadProfile();
    std::vector<int> buzzes;
    Engine::Haptics::SetHandler([&](int ms) { buzzes.push_back(ms); });
    std::vector<bool> bgm;
    Controller::Links::muteBGM = [&](bool mute) { bgm.push_back(mute); };
    int soundEvents = 0, vibratorEvents = 0;
    const auto h1 = Controller::Setting::m_eventChangeSound.Add([&] { ++soundEvents; });
    const auto h2 = Controller::Setting::m_eventChangeVibrator.Add([&] { ++vibratorEvents; });

    Controller::Setting::Vibrate(100);
    Controller::Setting::ChangeVibrator();
    Controller::Setting::Vibrate(100);
    Controller::Setting::ChangeVibrator();
    Controller::Setting::Vibrate(40);
    // The middle request falls between the two switches, while vibration is off, and is dropped;
    // 100 and 40 pass with their length unchanged.
    EXPECT_EQ(buzzes, (std::vector<int>{100, 40}));
    EXPECT_EQ(vibratorEvents, 2);

    Controller::Setting::ChangeSound();
    Controller::Setting::ChangeSound();
    // The slot receives the mute state, the opposite of the sound setting: switching sound off
    // sends true, switching it on sends false.
    EXPECT_EQ(bgm, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Save::Setting::saveSetting.EnableSound);
    EXPECT_EQ(soundEvents, 2);
    Controller::Setting::m_eventChangeSound.Remove(h1);
    Controller::Setting::m_eventChangeVibrator.Remove(h2);
}

TEST_F(SettingController, CloudDataPairRebuildsOrRefuses)
{
    LoadProfile();
    Save::UserData::userSave.gem = 321;
    // The payload is taken while the balance is 321; the balance and the first level are then
    // altered, so the checks after loading can only pass if the saved state really returns.
    const auto payload = Controller::Setting::SaveCloudData();
    Save::UserData::userSave.gem = 0;
    Save::Level::saveLevels[0].state = LOCK_STATE::COMPLETE;
    ASSERT_TRUE(Controller::Setting::LoadCloudData(payload));
    EXPECT_EQ(Save::UserData::userSave.gem, 321);
    EXPECT_EQ(Data::Level::levelDatas[0].saveData->state, LOCK_STATE::OPEN);
    // Compares addresses: after a load, the runtime entry must point at the record now in the
    // saved list, or later changes would go to a different record.
    EXPECT_EQ(Data::Level::levelDatas[0].saveData, &Save::Level::saveLevels[0]);

    // Half a payload stands for a damaged one. It must be refused before anything is overwritten,
    // so the balance of 9 stays.
    std::vector<uint8_t> broken(payload.begin(), payload.begin() + static_cast<long>(payload.size() / 2));
    Save::UserData::userSave.gem = 9;
    EXPECT_FALSE(Controller::Setting::LoadCloudData(broken));
    EXPECT_EQ(Save::UserData::userSave.gem, 9);
}

using LevelController = ProfileTest;

TEST_F(LevelController, RatingFromTheTables)
{
    LoadProfile();
    // startIQ 150, startTime 30, gapTime 5; scale 150 150 149 146 144 142.
    struct Case {
        bool skip;
        int bottles, time, expectedIQ;
    };
    // The results fit an allowance of 30 seconds for 4 bottles and 5 more for each further one,
    // with the seconds over it as the step in the scale. Six bottles allow 40, so 43 is step 3,
    // which is 146. Times within the allowance give the first step, times past the end give the
    // last, and a skip is rated 142 even after one second.
    const Case cases[] = {{false, 6, 35, 150}, {false, 6, 40, 150}, {false, 6, 43, 146}, {false, 4, 31, 150},
                          {false, 4, 32, 149}, {false, 6, 400, 142}, {true, 6, 1, 142},   {false, 3, 26, 150}};
    for (const auto& c : cases)
        EXPECT_EQ(Controller::IQ::GetIQ(c.skip, c.bottles, c.time).iq, c.expectedIQ) << c.bottles << "/" << c.time;

    struct Stored {
        int iq, character;
    };
    // An IQ above the scale goes to the best character and one below it to the last; values
    // between are grouped, so 149 and 147 share character 1.
    const Stored stored[] = {{200, 0}, {150, 0}, {149, 1}, {147, 1}, {143, 2}, {142, 2}, {10, 2}};
    for (const auto& s : stored)
        EXPECT_EQ(Controller::IQ::GetIQCharacterData(s.iq).characterIndex, s.character) << s.iq;
}

TEST_F(LevelController, ClearRecordsAndFirstClearOpensTheNext)
{
    LoadProfile();
    MissionLog missions;
    // SetLevel() must come before ClearLevel(): it chooses the level and notes whether this would
    // be its first clear.
    Controller::Level::SetLevel(1);
    EXPECT_TRUE(Data::Level::isFirstClearMap);
    Controller::Level::ClearLevel(false, 35, 12); // 4 bottles: allowance 30, over 5 -> last step 142
    // A reference, so the later checks see the record change. It stays valid because the list
    // keeps its three records.
    const SaveLevel& first = Save::Level::saveLevels[0];
    EXPECT_EQ(Data::Level::currentTime, 35);
    EXPECT_EQ(Data::Level::currentMove, 12);
    EXPECT_EQ(Data::Level::currentIQ.iq, 142);
    EXPECT_EQ(first.state, LOCK_STATE::COMPLETE);
    EXPECT_EQ(first.i, 142);
    EXPECT_EQ(first.m, 12);
    EXPECT_EQ(first.t, 35);
    EXPECT_EQ(Save::Level::saveLevels[1].state, LOCK_STATE::OPEN);
    EXPECT_EQ(Save::Level::saveLevels[2].state, LOCK_STATE::CLOSE);
    EXPECT_EQ(Save::UserData::userSave.clearLevel, 1);

    // A second, faster clear: the better IQ is kept, moves and time keep the larger values,
    // nothing opens and the cleared count stays; the mission still counts.
    Controller::Level::SetLevel(1);
    EXPECT_FALSE(Data::Level::isFirstClearMap);
    Controller::Level::ClearLevel(false, 20, 9);
    EXPECT_EQ(first.i, 150);
    EXPECT_EQ(first.m, 12);
    EXPECT_EQ(first.t, 35);
    // Cleared again without a new SetLevel(). Fifty seconds would rate 142, which does not replace
    // the kept 150, while moves and time rise to 30 and 50.
    Controller::Level::ClearLevel(false, 50, 30);
    EXPECT_EQ(first.i, 150);
    EXPECT_EQ(first.m, 30);
    EXPECT_EQ(first.t, 50);
    EXPECT_EQ(Save::UserData::userSave.clearLevel, 1);
    EXPECT_EQ(missions.counts.size(), 3u);
    for (const auto& count : missions.counts)
        EXPECT_EQ(count, std::make_pair(DAILY_MISSION_TYPE::LEVEL_CLEAR, 1));

    // A skip counts as a clear and opens the next level.
    Controller::Level::SetLevel(2);
    Controller::Level::ClearLevel(true, 3, 1);
    EXPECT_EQ(Save::Level::saveLevels[1].state, LOCK_STATE::COMPLETE);
    EXPECT_EQ(Save::Level::saveLevels[2].state, LOCK_STATE::OPEN);
    // Three seconds are well within the allowance, so the 142 comes from the skip.
    EXPECT_EQ(Data::Level::currentIQ.iq, 142);

    // The last level opens nothing further.
    Controller::Level::SetLevel(3);
    Controller::Level::ClearLevel(false, 10, 4);
    // Clearing the last level must not create a fourth record.
    EXPECT_EQ(Save::Level::saveLevels.size(), 3u);
    EXPECT_EQ(Save::UserData::userSave.clearLevel, 3);
}

TEST_F(LevelController, SetLevelKeepsWithinTheCatalogue)
{
    LoadProfile();
    // Numbers below 1 become level 1 and numbers above 3, the size of the fixture catalogue,
    // become level 3.
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {2, 2}, {3, 3}, {4, 3}, {1000, 3}};
    for (const auto& [asked, chosen] : cases) {
        Controller::Level::SetLevel(asked);
        EXPECT_EQ(Data::Level::currentLevel, chosen) << asked;
    }
}

// Each call to IsEnableLevelInterAds() also counts a clear, so asking is not free of effect. With
// 30 levels cleared the answers run no, no, yes, and three rounds show that the count starts again
// after a yes.
TEST_F(LevelController, InterstitialEveryNthClear)
{
    struct Case {
        int cleared, every;
    };
    const Case cases[] = {{0, 5}, {29, 5}, {30, 3}, {49, 3}, {50, 2}, {300, 2}};
    for (const auto& c : cases) {
        MakeCatalogue(300, c.cleared);
        Data::Level::levelClearCount = 0;
        for (int round = 0; round < 3; ++round)
            for (int call = 1; call <= c.every; ++call)
                EXPECT_EQ(Controller::Level::IsEnableLevelInterAds(), call == c.every) << c.cleared << " " << call;
    }
}

using ItemController = ProfileTest;

TEST_F(ItemController, CountsUseAndGrants)
{
    LoadProfile();
    MissionLog missions;
    std::vector<ITEM_TYPE> analytics;
    Controller::Links::useItemAnalytics = [&](ITEM_TYPE type) { analytics.push_back(type); };
    int events = 0;
    const auto handle = Controller::Item::m_eventChangeItemCount.Add([&] { ++events; });
    // The profile starts with 3 hints and 5 undos, which the sums below rely on.
    ItemData& hint = *Data::Item::GetItemData(ITEM_TYPE::HINT);
    ItemData& undo = *Data::Item::GetItemData(ITEM_TYPE::UNDO);

    Controller::Item::UseItem(ITEM_TYPE::HINT, 1);
    EXPECT_EQ(hint.saveData->count, 2);
    // Items can be given by number as well as by type; 1 is UNDO.
    Controller::Item::AddItem(1, 10);
    EXPECT_EQ(undo.saveData->count, 15);
    Controller::Item::UseItem(ITEM_TYPE::UNDO, 1);
    hint.saveData->count = 0;
    Controller::Item::UseItem(ITEM_TYPE::HINT, 1); // nothing owned: no change, no mission
    EXPECT_EQ(hint.saveData->count, 0);
    // The four calls give four events: the use with nothing owned also raises one, though it
    // reaches neither the missions nor the analytics.
    EXPECT_EQ(events, 4);
    ASSERT_EQ(missions.counts.size(), 2u);
    EXPECT_EQ(missions.counts[0].first, DAILY_MISSION_TYPE::USE_HINT);
    EXPECT_EQ(missions.counts[1].first, DAILY_MISSION_TYPE::USE_UNDO);
    EXPECT_EQ(analytics, (std::vector<ITEM_TYPE>{ITEM_TYPE::HINT, ITEM_TYPE::UNDO}));

    Controller::Item::AddPreItem(ITEM_TYPE::HINT, 5);
    Controller::Item::AddPreItem(1, 2);
    EXPECT_EQ(hint.saveData->count, 0);
    // Items granted in advance wait in prevAddCount until this call moves them to the count: 0 + 5
    // hints and 14 + 2 undos. The waiting amount is then zero, so a second call would not grant
    // them again.
    Controller::Item::CheckPrevItem();
    EXPECT_EQ(hint.saveData->count, 5);
    EXPECT_EQ(undo.saveData->count, 16);
    EXPECT_EQ(hint.saveData->prevAddCount, 0);
    Controller::Item::m_eventChangeItemCount.Remove(handle);
}
