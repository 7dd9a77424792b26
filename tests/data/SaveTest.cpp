/*
 * Checks the saved profile: its exact text, how it is read back, how damaged entries are replaced,
 * and the cloud payload. Most tests fill the static Save records, write them through the
 * preference store, alter the text or the files, and load again. The file tests depend on the
 * store's rotation, in which a save turns the previous good file into the backup, so two saves
 * leave an older profile beside a newer one. Captured logs show whether a fallback was reported.
 * The Save records are static, so tests set or clear what they rely on.
 */
#include "ProfileFixture.h"

#include "data/save/SaveFields.h"
#include "engine/core/Log.h"
#include "util/Json.h"
#include "util/Nrbf.h"

#include <nlohmann/json.hpp>

namespace {

// The entries that hold a record as JSON text. Whole-number entries such as TermKR are stored
// differently and are not in this list.
const char* const allKeys[] = {"dailyFree", "dailyMission", "ingame", "item", "level", "pass",
                               "setting", "skinBottle", "skinBG", "skinCap", "userData", "localUserData"};

BallRef Ball(int color, bool hide, int index) { return std::make_shared<BallData>(color, hide, index); }

// The profile that tests/fixtures/data/save/*.json hold, as written at +09:00.
void FillProfile()
{
    Save::DailyFree::saveDailyFree.rewardCount = 2;
    Save::DailyMission::saveDailyMissions = {SaveDailyMission(0), SaveDailyMission(6)};
    Save::DailyMission::saveDailyMissions[0].complete = 3;
    Save::DailyMission::saveDailyMissions[0].state = LOCK_STATE::OPEN;
    Save::DailyMission::saveDailyMissions[1].complete = 12;

    SaveIngame& ingame = Save::Ingame::saveIngame;
    // The record is static, so it is reset first; fields not set below then hold their defaults
    // and not values from another test.
    ingame = SaveIngame{};
    ingame.m_level = 7;
    ingame.m_isPlaying = true;
    ingame.m_isAddBottle = true;
    // 12.3 has no exact binary form, so the fixture also fixes how a float is turned into text.
    ingame.m_playTime = 12.3f;
    // Null slots are empty places in a bottle. The three bottles cover a partly filled one, a full
    // one and an empty one, so the written form of a null slot is tested too.
    ingame.m_listBottleData.push_back(BottleData({Ball(2, true, 0), Ball(3, false, 1), nullptr, nullptr}));
    ingame.m_listBottleData.push_back(
        BottleData({Ball(1, false, 0), Ball(1, false, 1), Ball(1, false, 2), Ball(1, false, 3)}));
    ingame.m_listBottleData.push_back(BottleData({nullptr, nullptr, nullptr, nullptr}));
    ingame.m_listMoveData = {MoveData(0, 2, 1)};

    Save::Item::itemSaves.clear();
    Save::Item::itemSaves.emplace_back().index = 0;
    Save::Item::itemSaves[0].count = 4;
    Save::Item::itemSaves[0].prevAddCount = 5;
    // The second item keeps its default counts, which shows that default values are written out
    // and not left out.
    Save::Item::itemSaves.emplace_back().index = 1;

    Save::Level::saveLevels = {SaveLevel(1, LOCK_STATE::COMPLETE), SaveLevel(2, LOCK_STATE::OPEN), SaveLevel(3)};
    Save::Level::saveLevels[0].i = 142;
    Save::Level::saveLevels[0].m = 17;
    Save::Level::saveLevels[0].t = 95;

    Save::Pass::savePasses = {SavePass(0)};
    Save::Pass::savePasses[0].getPremium = true;

    Save::Setting::saveSetting.EnableSound = false;
    Save::Setting::saveSetting.EnableVibrator = true;
    Save::Setting::saveSetting.EnablePush = false;
    Save::Setting::saveSetting.language = TranslateManager::LANGUAGE_TYPE::TH;

    Save::Skin::saveBottleSkins = {SaveSkin(0, true), SaveSkin(1)};
    // Left empty on purpose of the fixture: an empty list has its own written form, unlike a
    // missing entry.
    Save::Skin::saveBGSkins.clear();
    Save::Skin::saveCapSkins = {SaveSkin(0, true)};

    SaveUserData& user = Save::UserData::userSave;
    user = SaveUserData{};
    user.lastLoginDate = Util::DateTime::FromLocal(2026, 3, 10);
    user.gem = 1200;
    user.prevGem = 30;
    user.clearLevel = 1;
    user.bottleSkinIndex = 1;
    user.bgSkinIndex = 2;

    SaveLocalUserData& local = Save::UserData::localUserData;
    local = SaveLocalUserData{};
    // The last argument counts steps of 100 nanoseconds: 2,500,000 of them are a quarter of a
    // second, written as 15.25 without trailing zeros.
    local.shopAdsRewardTime = Util::DateTime::FromLocal(2026, 3, 9, 18, 30, 15, 2'500'000);
    local.isShowReviewPopup = true;
    local.isFirstPlay = false;
}

} // namespace

using SaveStore = ProfileTest;

TEST_F(SaveStore, WrittenFormMatchesFixturesByteForByte)
{
    // The dates are written with the offset of the current zone, so the clock must stand at +09:00
    // before WriteData to match the fixtures.
    SetClock(2026, 3, 10, 12, 0, 0, 9 * 60);
    FillProfile();
    Save::WriteData();
    for (const char* key : allKeys)
        EXPECT_EQ(Store().GetString(key), ReadFixture(std::string(key) + ".json")) << key;
}

TEST_F(SaveStore, ReadInAnotherZoneKeepsInstantsAndEverythingElse)
{
    // From +09:00 to -05:00 is 14 hours back. Dates keep their instant and change their local
    // reading, so midnight on 10 March becomes 10:00 on 9 March.
    SetClock(2026, 3, 10, 12, 0, 0, -5 * 60);
    for (const char* key : allKeys)
        Store().SetString(key, ReadFixture(std::string(key) + ".json"));
    Engine::Log::Capture log;
    Save::LoadData();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // 2026-03-10T00:00+09:00 is 2026-03-09T10:00 at -05:00.
    EXPECT_EQ(Save::UserData::userSave.lastLoginDate, Util::DateTime::FromLocal(2026, 3, 9, 10, 0, 0));
    Save::WriteData();
    // Only the two entries with dates may differ from the fixtures. The old and new date texts
    // have equal length, 25 and 28 characters, and a fixture without the expected date makes
    // replace throw instead of passing unnoticed.
    for (const char* key : allKeys) {
        std::string expected = ReadFixture(std::string(key) + ".json");
        if (std::string(key) == "userData")
            expected.replace(expected.find("2026-03-10T00:00:00+09:00"), 25, "2026-03-09T10:00:00-05:00");
        if (std::string(key) == "localUserData")
            expected.replace(expected.find("2026-03-09T18:30:15.25+09:00"), 28, "2026-03-09T04:30:15.25-05:00");
        EXPECT_EQ(Store().GetString(key), expected) << key;
    }
    const auto& ingame = Save::Ingame::saveIngame;
    ASSERT_EQ(ingame.m_listBottleData.size(), 3u);
    EXPECT_TRUE(ingame.m_listBottleData[0].m_arrayBall[0]->isHide);
    EXPECT_FALSE(ingame.m_listBottleData[0].m_arrayBall[2]);
    EXPECT_EQ(Save::Setting::saveSetting.language, TranslateManager::LANGUAGE_TYPE::TH);
}

TEST_F(SaveStore, AbsentEmptyAndNullEntriesGiveDefaults)
{
    Engine::Locale::Set("ja", "JP");
    // The empty text stands for a missing entry, so the key is deleted and not set to an empty
    // string. The other round stores the word null.
    for (const char* text : {"", "null"}) {
        for (const char* key : allKeys)
            if (*text)
                Store().SetString(key, text);
            else
                Store().DeleteKey(key);
        // A leftover record, so that an empty list afterwards proves the load replaced the old
        // state and did not just leave it alone.
        Save::Level::saveLevels = {SaveLevel(1)};
        Engine::Log::Capture log;
        Save::LoadData();
        // Missing and null entries are normal for a new player, so not even a warning is expected.
        EXPECT_EQ(log.Entries().size(), 0u) << text;
        EXPECT_TRUE(Save::Level::saveLevels.empty());
        EXPECT_TRUE(Save::Setting::saveSetting.EnableSound);
        EXPECT_TRUE(Save::Setting::saveSetting.EnableVibrator);
        EXPECT_FALSE(Save::Setting::saveSetting.EnablePush);
        // The default language comes from the device locale set at the top of the test.
        EXPECT_EQ(Save::Setting::saveSetting.language, TranslateManager::LANGUAGE_TYPE::JA);
        EXPECT_EQ(Save::UserData::userSave.lastLoginDate, Util::DateTime::MinValue());
        EXPECT_EQ(Save::UserData::userSave.gem, 0);
        EXPECT_TRUE(Save::UserData::localUserData.isFirstPlay);
        EXPECT_FALSE(Save::Ingame::saveIngame.m_isPlaying);
    }
}

TEST_F(SaveStore, AbsentMembersTakeTheConstructorValues)
{
    struct Case {
        const char* locale;
        TranslateManager::LANGUAGE_TYPE expected;
    };
    // Without a stored language the locale decides. Chinese and an empty locale both end in
    // English, so an unsupported locale needs no entry of its own.
    const Case cases[] = {{"ko", TranslateManager::LANGUAGE_TYPE::KO},
                          {"zh", TranslateManager::LANGUAGE_TYPE::EN},
                          {"th", TranslateManager::LANGUAGE_TYPE::TH},
                          {"", TranslateManager::LANGUAGE_TYPE::EN}};
    for (const auto& c : cases) {
        Engine::Locale::Set(c.locale, "");
        // Just one member is present in each text. The stored value is taken, and each missing
        // member keeps what the constructor gave it, such as isFirstPlay being true.
        Store().SetString("setting", R"({"EnableSound":false})");
        Store().SetString("localUserData", R"({"isShowReviewPopup":true})");
        Save::LoadData();
        EXPECT_FALSE(Save::Setting::saveSetting.EnableSound);
        EXPECT_EQ(Save::Setting::saveSetting.language, c.expected) << c.locale;
        EXPECT_TRUE(Save::UserData::localUserData.isFirstPlay);
        EXPECT_TRUE(Save::UserData::localUserData.isShowReviewPopup);
    }
}

TEST_F(SaveStore, DamagedEntryFallsBackToTheBackupThenTheDefault)
{
    // A saved profile becomes the backup once a second save is made.
    Store().SetString("userData", R"({"gem":777})");
    ASSERT_TRUE(Store().Save());
    Store().SetString("userData", R"({"gem":778})");
    ASSERT_TRUE(Store().Save());
    ASSERT_EQ(Store().GetBackupString("userData").value_or(""), R"({"gem":777})");

    // In order: a text where a number belongs, a record cut short, an array instead of an object,
    // a date that cannot be read, and a number too large for 32 bits.
    const char* damaged[] = {R"({"gem":"many"})", R"({"gem":)", R"([1,2])", R"({"lastLoginDate":"yesterday"})",
                             R"({"gem":99999999999})"};
    for (const char* text : damaged) {
        // The text is set only in memory. Store().Save() is not called in the loop, so the backup
        // keeps 777 for each case.
        Store().SetString("userData", text);
        Engine::Log::Capture log;
        Save::LoadData();
        EXPECT_EQ(Save::UserData::userSave.gem, 777) << text;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "userData")) << text;
    }

    // With no readable backup either, the default is used and said so.
    Store().SetString("level", R"([{"level":1,"state":9}])");
    Engine::Log::Capture log;
    Save::Level::saveLevels = {SaveLevel(5)};
    Save::LoadData();
    EXPECT_TRUE(Save::Level::saveLevels.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no readable \"level\""));
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as they are, so results can be compared byte by byte. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // store can read the complete file as soon as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Searches by level number, not by position. A level that is not found gives -1, which equals no
// real state, so a comparison with an expected state fails instead of matching by accident.
LOCK_STATE LevelState(int level)
{
    for (const SaveLevel& record : Save::Level::saveLevels)
        if (record.level == level)
            return record.state;
    return static_cast<LOCK_STATE>(-1);
}

TEST_F(SaveStore, DamagedFilesAndEntriesKeepTheBackupsProgress)
{
    // The backup holds profile A; prefs.json profile B (more gems, level 2 cleared), then damaged.
    FillProfile();
    // Set before the first save, so both files hold the flag. Each case can then expect 1,
    // whichever file the value comes from.
    Store().SetInt(Save::TermKRKey, 1);
    Save::SaveData();
    Save::UserData::userSave.gem = 1300;
    Save::Level::saveLevels[1].state = LOCK_STATE::COMPLETE;
    // This second save moves profile A to the backup and writes profile B, which gives the two
    // sources that the cases tell apart.
    Save::SaveData();
    const std::filesystem::path file = m_dir / "prefs.json", backupFile = m_dir / "prefs.json.bak";
    const std::string backup = ReadFile(backupFile);
    const std::string good = ReadFile(file);
    using Json = nlohmann::json;
    const Json entries = Json::parse(good);
    // Copies the good entries and changes one of them, so everything else in the file still
    // belongs to profile B.
    const auto with = [&](const char* key, const Json& value) {
        Json changed = entries;
        changed[key] = value;
        return changed.dump();
    };
    const std::string close = "}";
    // The good text without its closing brace. Members are appended to it as raw text, because a
    // Json object holds a key only once and could not produce the duplicate.
    const std::string tail = good.substr(0, good.size() - 1);

    // Gems and the state of level 2 differ between the profiles, so the two together show where
    // userData and level were taken from, independently of each other.
    constexpr int A = 1200, B = 1300;
    constexpr LOCK_STATE fromA = LOCK_STATE::OPEN, fromB = LOCK_STATE::COMPLETE;
    struct Case {
        const char* name;
        std::string text;
        int gem;
        LOCK_STATE level2;
        const char* logged;
    };
    // The file is a valid object with all the known keys, yet none of them holds record text. That
    // counts as damage to the whole file and not as twelve separate fallbacks.
    Json numbers = entries;
    for (const char* key : allKeys)
        numbers[key] = 5;
    // Two of the numbers sit just past a limit: 4294967296 is 2 to the power 32 and would become 0
    // if cut to 32 bits, and 18446744073709551615 does not fit a signed 64-bit integer. Texts with
    // a NUL are built with an explicit length, since a plain literal would end at the NUL.
    const Case cases[] = {
        // Damaged as a whole: everything comes from the backup.
        {"no entries", "{}", A, fromA, "none of the game's entries"},
        {"byte order mark and no entries", "\xEF\xBB\xBF{}", A, fromA, "none of the game's entries"},
        {"foreign entries only", R"({"volume":"7"})", A, fromA, "none of the game's entries"},
        {"an array", "[]", A, fromA, "not a JSON object"},
        {"null", "null", A, fromA, "not a JSON object"},
        {"cut short", good.substr(0, good.size() / 2), A, fromA, "parse error"},
        {"a NUL and garbage after the value", good + std::string("\0garbage", 8), A, fromA, "NUL byte"},
        {"bytes after the value", good + "x", A, fromA, "expected end of input"},
        {"a key twice", tail + R"(,"userData":"{\"gem\":5}"})", A, fromA, "a key twice"},
        {"an unsigned integer beyond range", tail + R"(,"TermEU":18446744073709551615})", A, fromA, "out of range"},
        {"every entry a number", numbers.dump(), A, fromA, "a number where the record text belongs"},
        // One entry damaged: that entry comes from the backup, the others from the file.
        {"level a number", with("level", 5), B, fromA, "\"level\" is damaged (a number"},
        {"level an array", with("level", Json::array({1, 2})), B, fromA, "\"level\" is damaged (not a text)"},
        {"level a key twice", with("level", R"([{"level":2,"state":2,"level":1}])"), B, fromA, "a key twice"},
        {"level a NUL inside", with("level", std::string("[]\0[]", 5)), B, fromA, "NUL byte"},
        {"userData bytes after the record", with("userData", R"({"gem":5} {"gem":6})"), A, fromB, "\"userData\" is damaged"},
        {"userData a member of the wrong kind", with("userData", R"({"gem":"many"})"), A, fromB, "expected an integer"},
        {"userData an integer beyond range", with("userData", R"({"gem":4294967296})"), A, fromB, "integer out of range"},
        {"userData an object", with("userData", Json{{"gem", 5}}), A, fromB, "\"userData\" is damaged (not a text)"},
        {"TermKR a text", with("TermKR", "1"), B, fromB, "\"TermKR\" is damaged (not an integer)"},
        {"a foreign entry of neither kind", with("volume", Json::array({7})), B, fromB, "\"volume\" is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.text);
        // Checks the starting point: each case needs profile A as its backup, which the end of the
        // previous round has put back.
        ASSERT_EQ(ReadFile(backupFile), backup);
        {
            Engine::Log::Capture log;
            // Closing and opening makes the store read the files again. Without it the load would
            // see the entries still in memory and not the damaged text.
            Store().Close();
            // Open reports OK even for a damaged file, because the backup makes up for it. The
            // damage shows only in the log.
            ASSERT_EQ(Store().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
            Save::LoadData();
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "damaged")) << "every damaged case says so";
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        }
        EXPECT_EQ(Save::UserData::userSave.gem, c.gem);
        EXPECT_EQ(LevelState(1), LOCK_STATE::COMPLETE);
        EXPECT_EQ(LevelState(2), c.level2);
        EXPECT_EQ(Save::Level::saveLevels.size(), 3u);
        EXPECT_EQ(Store().GetInt(Save::TermKRKey), 1);

        // The save of this session writes what the player kept and leaves the good backup.
        Save::SaveData();
        // After a damaged load the save must not move the damaged file to the backup, or the last
        // good copy would be lost.
        EXPECT_EQ(ReadFile(backupFile), backup);
        const std::string kept = ReadFile(file);
        {
            Engine::Log::Capture log;
            Store().Close();
            ASSERT_EQ(Store().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
            Save::LoadData();
            // The file may now mix entries from A and B, and such a mix has to load without an
            // error.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the file written loads cleanly";
        }
        EXPECT_EQ(Save::UserData::userSave.gem, c.gem);
        // A clean save after that makes it the backup; then the good profile B is put back.
        Save::SaveData();
        // The reload found nothing wrong, so this save rotates as usual and the file written
        // before becomes the backup.
        EXPECT_EQ(ReadFile(backupFile), kept);
        WriteFile(backupFile, backup);
    }
}

// Saving, loading and saving again must give the same texts. A value that changed slightly on the
// way, such as a float or a date, would show up here.
TEST_F(SaveStore, SavingTwiceWritesIdenticalTexts)
{
    FillProfile();
    Save::SaveData();
    std::vector<std::string> first;
    for (const char* key : allKeys)
        first.push_back(Store().GetString(key));
    Save::LoadData();
    Save::SaveData();
    for (size_t i = 0; i < std::size(allKeys); ++i)
        EXPECT_EQ(Store().GetString(allKeys[i]), first[i]) << allKeys[i];
    // The flag was never set in this test, so 0 is what a missing whole-number entry gives.
    EXPECT_EQ(Store().GetInt(Save::TermKRKey), 0);
}

TEST_F(SaveStore, FindOrCreateLookups)
{
    Save::Pass::savePasses.clear();
    SavePass& made = Save::Pass::GetSavePass(3);
    EXPECT_EQ(made.index, 3);
    EXPECT_FALSE(made.getFree || made.getPremium);
    // The change goes through the returned reference. Finding it again by index, with still one
    // record in the list, shows that the lookup returns the stored record and not a copy.
    made.getFree = true;
    EXPECT_TRUE(Save::Pass::GetSavePass(3).getFree);
    EXPECT_EQ(Save::Pass::savePasses.size(), 1u);

    Save::Skin::saveCapSkins.clear();
    // A new record opens at once when the open level is 0, as for skin 4. Skin 5 has open level 12
    // and starts closed.
    EXPECT_TRUE(Save::Skin::GetSaveCapSkin({4, 0, 0}).open);
    EXPECT_FALSE(Save::Skin::GetSaveCapSkin({5, 12, 100}).open);
    Save::Skin::saveCapSkins[1].open = true;
    // The existing record decides on later lookups: skin 5 stays open although its open level of
    // 12 would have created it closed.
    EXPECT_TRUE(Save::Skin::GetSaveCapSkin({5, 12, 100}).open);
    EXPECT_EQ(Save::Skin::saveCapSkins.size(), 2u);
    EXPECT_TRUE(Save::Skin::saveBottleSkins.empty() || &Save::Skin::saveBottleSkins != &Save::Skin::saveCapSkins);
}

TEST_F(SaveStore, CloudPayloadCarriesProgressRecordsOnly)
{
    FillProfile();
    // The payload is taken before the changes below, so it holds the filled profile.
    const auto payload = Save::GetCloudSaveData();
    const auto fromFixture = [&](const char* key) { return ReadFixture(std::string(key) + ".json"); };

    // Change everything, then apply the payload: the cloud records come back, the device ones stay.
    Save::UserData::userSave.gem = 1;
    Save::Level::saveLevels.clear();
    Save::Skin::saveBottleSkins.clear();
    Save::Setting::saveSetting.EnableSound = true;
    Save::Ingame::saveIngame.m_level = 99;
    Save::UserData::localUserData.isFirstPlay = true;
    Save::LoadCloud(payload);
    // The serialised dates carry the current offset, so the clock is set to +09:00 before the
    // comparison with the fixtures.
    SetClock(2026, 3, 10, 12, 0, 0, 9 * 60);
    EXPECT_EQ(Util::Json::SerializeObject(Save::Level::saveLevels), fromFixture("level"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::UserData::userSave), fromFixture("userData"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::Skin::saveBottleSkins), fromFixture("skinBottle"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::DailyMission::saveDailyMissions), fromFixture("dailyMission"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::Item::itemSaves), fromFixture("item"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::Pass::savePasses), fromFixture("pass"));
    EXPECT_EQ(Util::Json::SerializeObject(Save::DailyFree::saveDailyFree), fromFixture("dailyFree"));
    // Settings, the running game and the local user data belong to the device, so the values set
    // above must still be there.
    EXPECT_TRUE(Save::Setting::saveSetting.EnableSound);
    EXPECT_EQ(Save::Ingame::saveIngame.m_level, 99);
    EXPECT_TRUE(Save::UserData::localUserData.isFirstPlay);
}

TEST_F(SaveStore, BadPayloadReplacesNothing)
{
    FillProfile();
    auto payload = Save::GetCloudSaveData();
    // The payload holds 1200 gems. A value of 5 afterwards shows that nothing from it was applied.
    Save::UserData::userSave.gem = 5;
    // Cut inside the last records: the first keys would decode, yet nothing may change.
    for (size_t cut : {payload.size() - 1, payload.size() - 20, payload.size() / 2, size_t{3}}) {
        EXPECT_THROW(Save::LoadCloud(std::span(payload.data(), cut)), Util::Nrbf::Error) << cut;
        EXPECT_EQ(Save::UserData::userSave.gem, 5);
        EXPECT_EQ(Save::Level::saveLevels.size(), 3u);
    }
    // A level record with an impossible state is refused as a whole.
    Save::Level::saveLevels[1].state = static_cast<LOCK_STATE>(7);
    const auto bad = Save::GetCloudSaveData();
    Save::Level::saveLevels[1].state = LOCK_STATE::OPEN;
    // The bad payload carries 5 gems, so 6 is needed to see whether userData was applied before
    // the level record was refused.
    Save::UserData::userSave.gem = 6;
    EXPECT_THROW(Save::LoadCloud(bad), Util::Nrbf::Error);
    EXPECT_EQ(Save::UserData::userSave.gem, 6);
}

// Entries that decode yet are not ones the game writes, with a good backup beside them. Backup A:
// 1200 gems, levels 1-2 cleared, 4 hints, bottle skin 1 locked, the game of level 7 in progress.
// File B: 1300 gems, levels 1-3 cleared, 6 hints, bottle skin 1 open, the game of level 8.
TEST_F(SaveStore, PlausibleButWrongEntriesAreDamagedAndTheBackupsEntryIsUsed)
{
    FillProfile();
    Save::Level::saveLevels[1].state = LOCK_STATE::COMPLETE;
    // clearLevel has to agree with the number of COMPLETE levels, because loading compares the
    // two. It is 2 for profile A and 3 for profile B.
    Save::UserData::userSave.clearLevel = 2;
    Save::SaveData();
    Save::UserData::userSave.gem = 1300;
    Save::Level::saveLevels[2].state = LOCK_STATE::COMPLETE;
    Save::UserData::userSave.clearLevel = 3;
    Save::Item::itemSaves[0].count = 6;
    Save::Skin::saveBottleSkins[1].open = true;
    Save::Ingame::saveIngame.m_level = 8;
    Save::SaveData();
    const std::filesystem::path file = m_dir / "prefs.json", backupFile = m_dir / "prefs.json.bak";
    const std::string backup = ReadFile(backupFile);
    using Json = nlohmann::json;
    const Json entries = Json::parse(ReadFile(file));
    const auto with = [&](const char* key, const std::string& text) {
        Json changed = entries;
        changed[key] = text;
        return changed.dump();
    };
    // Removes the key entirely, which is a different case from an entry that is present but empty.
    const auto without = [&](const char* key) {
        Json changed = entries;
        changed.erase(key);
        return changed.dump();
    };
    // Numbers the levels from 1 in the order of the states given, so levels({1, 0, 0}) makes level
    // 1 open and levels 2 and 3 locked, none of them cleared.
    const auto levels = [](std::initializer_list<int> states) {
        Json list = Json::array();
        int level = 0;
        for (int state : states)
            list.push_back({{"level", ++level}, {"i", 0}, {"m", 0}, {"t", 0}, {"state", state}});
        return list.dump();
    };

    // Where each part of the profile must come from.
    enum From { A, B };
    struct Case {
        std::string name;
        std::string text;
        // One source for each part, so a case shows that only the damaged entry falls back while
        // its neighbours still come from the file.
        From gem, level3, item, skin, ingame;
        const char* logged; // the key and reason in the error
    };
    std::vector<Case> cases;
    // With a backup that holds progress, an empty level list is damage and not a new player. The
    // same texts raise no message when there is nothing to fall back on.
    for (const char* text : {"", "null", "[]", " [] ", "[{}]"})
        cases.push_back({std::string("level ") + text, with("level", text), B, A, B, B, B, "\"level\" is damaged"});
    for (const char* text : {"", "null", "{}", "[{}]"}) {
        cases.push_back({std::string("userData ") + text, with("userData", text), A, B, B, B, B, "\"userData\" is damaged"});
        cases.push_back({std::string("ingame ") + text, with("ingame", text), B, B, B, B, A, "\"ingame\" is damaged"});
        cases.push_back({std::string("item ") + text, with("item", text), B, B, A, B, B, "\"item\" is damaged"});
        cases.push_back({std::string("skinBottle ") + text, with("skinBottle", text), B, B, B, A, B, "\"skinBottle\" is damaged"});
    }
    // The texts here parse without trouble, and the content is what gives them away. In the
    // cleared-levels case the list has 0 cleared levels while userData counts 3. In the last three
    // the file has valid entries but no progress, so the whole file gives way to the backup.
    const Case more[] = {
        {"level records without a state", with("level", R"([{"level":1},{"level":2},{"level":3}])"), B, A, B, B, B, "has no \"state\""},
        {"level records out of order", with("level", R"([{"level":2,"state":2},{"level":1,"state":2},{"level":3,"state":2}])"), B, A, B, B, B,
         "record 0 is level 2, not level 1"},
        {"level list with a gap", with("level", R"([{"level":1,"state":2},{"level":3,"state":2}])"), B, A, B, B, B, "not level 2"},
        {"every level locked", with("level", levels({0, 0, 0})), B, A, B, B, B, "level 1 locked"},
        {"fewer cleared levels than the profile counts", with("level", levels({1, 0, 0})), B, A, B, B, B,
         "0 cleared levels while the profile counts 3"},
        {"a negative IQ", with("level", R"([{"level":1,"i":-2147482459,"state":2}])"), B, A, B, B, B, "below 0"},
        {"negative gems", with("userData", R"({"gem":-5})"), A, B, B, B, B, "the gems below 0"},
        {"an unknown item", with("item", R"([{"index":9,"count":1}])"), B, B, A, B, B, "item kind 9"},
        {"no level entry", without("level"), B, A, B, B, B, "\"level\" is damaged (missing"},
        // Damaged as a whole: everything comes from the backup.
        {"the terms flag only", R"({"TermKR":1})", A, A, A, A, A, "no progress while the backup does"},
        {"the settings only", Json{{"setting", entries["setting"]}}.dump(), A, A, A, A, A, "no progress while the backup does"},
        {"two game keys only", Json{{"setting", entries["setting"]}, {"TermKR", 1}}.dump(), A, A, A, A, A,
         "no progress while the backup does"},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.text);
        {
            Engine::Log::Capture log;
            Store().Close();
            ASSERT_EQ(Store().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
            Save::LoadData();
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "damaged"));
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        }
        EXPECT_EQ(Save::UserData::userSave.gem, c.gem == A ? 1200 : 1300);
        // Level 2 is cleared in both profiles, so it must be COMPLETE whichever source was used.
        // Level 3 is the one that tells them apart.
        EXPECT_EQ(LevelState(2), LOCK_STATE::COMPLETE);
        EXPECT_EQ(LevelState(3), c.level3 == A ? LOCK_STATE::CLOSE : LOCK_STATE::COMPLETE);
        ASSERT_FALSE(Save::Item::itemSaves.empty());
        EXPECT_EQ(Save::Item::itemSaves[0].count, c.item == A ? 4 : 6);
        // Stops the test here if the list is short, because the next line reads position 1.
        ASSERT_EQ(Save::Skin::saveBottleSkins.size(), 2u);
        EXPECT_EQ(Save::Skin::saveBottleSkins[1].open, c.skin == B);
        EXPECT_EQ(Save::Ingame::saveIngame.m_level, c.ingame == A ? 7 : 8);
        // What this session saves loads cleanly, and the good backup stays as it was.
        Save::SaveData();
        // The session started from a damaged file, so its save leaves profile A as the backup.
        EXPECT_EQ(ReadFile(backupFile), backup);
        {
            Engine::Log::Capture log;
            Store().Close();
            ASSERT_EQ(Store().Open(m_dir), Engine::PreferenceStore::OpenResult::OK);
            Save::LoadData();
            // In some cases the levels come from A with two cleared while userData comes from B
            // and counts three. The file saved from such a mix must still pass the checks on
            // loading.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "the file written loads cleanly";
        }
        WriteFile(backupFile, backup);
    }
}

TEST_F(SaveStore, LevelRecordsBeyondTheGameAreDroppedOnceAndTheRestKept)
{
    // The fixture game has 3 levels; a file with 50,000 records keeps the first 3.
    nlohmann::json list = nlohmann::json::array();
    // All 50,000 records are well formed and in order, so their number alone is what is wrong with
    // the list.
    for (int level = 1; level <= 50'000; ++level)
        list.push_back({{"level", level}, {"i", 100}, {"m", 3}, {"t", 9}, {"state", 2}});
    Store().SetString("level", list.dump());
    // clearLevel is 3, the same as the cleared levels that remain after the cut, so the comparison
    // of the two finds no conflict.
    Store().SetString("userData", R"({"gem":3,"clearLevel":3})");
    Engine::Log::Capture log;
    Save::LoadData();
    EXPECT_EQ(Save::Level::saveLevels.size(), 3u);
    EXPECT_EQ(LevelState(3), LOCK_STATE::COMPLETE);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // One warning for the whole list, with the total in it: 50,000 - 3 = 49,997. A message for
    // each record would flood the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "49997 level records beyond the game's 3 levels dropped"));
}
