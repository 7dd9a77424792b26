// Which bytes count as a progress backup: the game's own payload, not a cut one, not a dictionary
// of another kind, not random bytes; and a file import that refuses them replaces nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "data/save/Save.h"
#include "data/save/SaveCheck.h"
#include "engine/resources/Resources.h"
#include "util/Nrbf.h"
#include "engine/platform/PreferenceStore.h"
#include "features/gameservice/ProgressBackup.h"
#include "util/Serialization.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgressPayload, OnlyTheGamesOwnWholePayloadCounts)
{
    Save::UserData::userSave.gem = 33;
    const std::vector<uint8_t> own = Save::GetCloudSaveData();
    // Written by the same serializer as the real payload, so it decodes without trouble and can
    // only be refused for what it holds.
    Util::Serialization::Dictionary other;
    const int32_t score = 7;
    other.Add("highScore", score);
    const std::vector<uint8_t> foreign = Util::Serialization::GetSerialize(other);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool counts;
    };
    // The half payload opens exactly like the real one, so looking at the first bytes would not be
    // enough to refuse it.
    const Case cases[] = {
        {"own", own, true},
        {"cut in half", std::vector<uint8_t>(own.begin(), own.begin() + static_cast<long>(own.size() / 2)), false},
        {"another kind", foreign, false},
        {"empty", {}, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Save::IsCloudPayload(c.bytes), c.counts) << c.name;
}

// Payloads that decode whole but hold values the game never writes are refused before anything is
// replaced, with the entry and the value named.
TEST(ProgressPayload, AValueOutOfRangeRefusesTheWholePayload)
{
    // Sets the global save to a small profile that agrees with itself: three levels as in the
    // fixture game, level 1 cleared and clearLevel 1. Each case then breaks a single thing in it.
    const auto reset = [] {
        Save::Level::saveLevels = {SaveLevel(1, LOCK_STATE::COMPLETE), SaveLevel(2, LOCK_STATE::OPEN), SaveLevel(3)};
        Save::UserData::userSave = SaveUserData{};
        Save::UserData::userSave.gem = 40;
        Save::UserData::userSave.clearLevel = 1;
        Save::UserData::userSave.lastLoginDate = Util::DateTime::FromLocal(2026, 3, 10);
        Save::Item::itemSaves = {SaveItem{}};
        Save::DailyMission::saveDailyMissions = {SaveDailyMission(2)};
        Save::DailyFree::saveDailyFree.rewardCount = 1;
        Save::Skin::saveCapSkins = {SaveSkin(0, true)};
        Save::Pass::savePasses = {SavePass(0)};
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* said;
    };
    // `said` is a part of the expected reason, so a payload refused for some other cause fails the
    // test. For example, clearLevel 2 against one cleared record must be reported as a
    // disagreement, and a fourth level record as beyond the game's three.
    const Case cases[] = {
        {"a level record far below 1", [] { Save::Level::saveLevels[1].level = -2147482459; }, "\"level\" out of range"},
        {"a level out of order", [] { Save::Level::saveLevels[1].level = 3; }, "not level 2"},
        {"a level beyond the game's", [] { Save::Level::saveLevels.emplace_back(4); }, "beyond the game's 3"},
        {"a negative IQ", [] { Save::Level::saveLevels[0].i = -1; }, "below 0"},
        {"level 1 locked", [] { Save::Level::saveLevels[0].state = LOCK_STATE::CLOSE; }, "level 1 locked"},
        {"fewer cleared levels than first clears", [] { Save::UserData::userSave.clearLevel = 2; }, "disagrees"},
        {"negative gems", [] { Save::UserData::userSave.gem = -1; }, "\"userData\" out of range"},
        {"negative pending gems", [] { Save::UserData::userSave.prevGem = -7; }, "the gems below 0"},
        {"a date of no device clock", [] { Save::UserData::userSave.lastLoginDate.ticks = 5; }, "not a date"},
        {"an unknown item", [] { Save::Item::itemSaves[0].index = 1 << 20; }, "item kind"},
        {"a negative item count", [] { Save::Item::itemSaves[0].count = -3; }, "an item count below 0"},
        {"an unknown mission", [] { Save::DailyMission::saveDailyMissions[0].index = 70; }, "mission kind 70"},
        {"four free rewards a day", [] { Save::DailyFree::saveDailyFree.rewardCount = 4; }, "free rewards taken 4"},
        {"a negative skin", [] { Save::Skin::saveCapSkins[0].index = -1; }, "\"skinCap\" out of range"},
        {"a negative milestone", [] { Save::Pass::savePasses[0].index = -2; }, "\"pass\" out of range"},
    };
    // The level count comes from the game's level maps: the fixture game has three.
    Engine::Resources::SetRoots({fs::path(BALLPOUR_FIXTURES_DIR) / "data"});
    reset();
    // The untouched profile must pass first; otherwise every case below would be refused whatever
    // it spoils.
    ASSERT_TRUE(Save::CheckCloudPayload(Save::GetCloudSaveData()).valid) << Save::CheckCloudPayload(Save::GetCloudSaveData()).reason;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.spoil();
        const auto payload = Save::GetCloudSaveData();
        // The spoiled values are in the payload now. The live save is put back in order, so that a
        // change to it can only come from loading.
        reset();
        // 41 differs from the 40 that reset sets and most payloads carry, so even a load that took
        // over just the gems would show.
        Save::UserData::userSave.gem = 41;
        const Save::CloudCheck check = Save::CheckCloudPayload(payload);
        EXPECT_FALSE(check.valid);
        EXPECT_NE(check.reason.find(c.said), std::string::npos) << check.reason;
        // LoadCloud has to refuse by itself as well, for callers that did not ask
        // CheckCloudPayload first.
        EXPECT_THROW(Save::LoadCloud(payload), Util::Nrbf::Error);
        EXPECT_EQ(Save::UserData::userSave.gem, 41) << "nothing replaced";
    }
    // The resource roots are shared by the whole process, so the fixture's are taken out again for
    // the tests that follow.
    Engine::Resources::SetRoots({});
}

// Every single-bit change of an exported payload either is refused or applies values that all
// pass the same checks.
TEST(ProgressPayload, ABitFlippedPayloadThatIsAcceptedHoldsOnlyValuesInRange)
{
    Engine::Resources::SetRoots({fs::path(BALLPOUR_FIXTURES_DIR) / "data"});
    Save::Level::saveLevels = {SaveLevel(1, LOCK_STATE::COMPLETE), SaveLevel(2, LOCK_STATE::COMPLETE), SaveLevel(3)};
    Save::Level::saveLevels[0].i = 142;
    Save::UserData::userSave = SaveUserData{};
    Save::UserData::userSave.gem = 1200;
    Save::UserData::userSave.clearLevel = 2;
    Save::Item::itemSaves = {SaveItem{}};
    // Exported once before the loop: the loads below overwrite the live save, and every flip has
    // to start from the same good bytes.
    const std::vector<uint8_t> good = Save::GetCloudSaveData();
    int accepted = 0;
    // Tries one bit in seven. As 7 and 8 share no factor, the position within the byte keeps
    // moving: bits 0, 7, 14 and 21 are positions 0, 7, 6 and 5, and all eight positions come up
    // within seven bytes.
    for (std::size_t bit = 0; bit < good.size() * 8; bit += 7) {
        std::vector<uint8_t> flipped = good;
        // Bit 14, for example, is bit 6 of byte 1, so the mask is 0x40.
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        if (!Save::CheckCloudPayload(flipped).valid)
            continue;
        ++accepted;
        // Must not throw: what the check accepts, the load has to accept too.
        Save::LoadCloud(flipped);
        // CheckValue gives back its complaint, so empty means that the values are in range.
        EXPECT_TRUE(Save::Check::CheckValue(Save::Level::saveLevels).empty()) << bit;
        EXPECT_TRUE(Save::Check::CheckValue(Save::UserData::userSave).empty()) << bit;
        EXPECT_TRUE(Save::Check::CheckValue(Save::Item::itemSaves).empty()) << bit;
        // A rule between two records, which checking each alone would miss. Two levels are cleared
        // here, so a flip that lowers clearLevel may pass and one that raises it above the cleared
        // records may not.
        EXPECT_GE(Save::CountClearedLevels(), Save::UserData::userSave.clearLevel) << bit;
        EXPECT_LE(Save::Level::saveLevels.size(), 3u) << bit;
    }
    // If every flip were refused, the checks in the loop would never have run and the test would
    // show nothing.
    EXPECT_GT(accepted, 0) << "some flips only change a value within range";
    Engine::Resources::SetRoots({});
}

TEST(ProgressPayload, AnImportOfAnotherKindOfFileReplacesNothing)
{
    const fs::path dir = fs::temp_directory_path() / ("ballpour-payload-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The folder has just been removed and the test does not create it again itself, so the store
    // is opened on it before files are written there.
    ASSERT_EQ(Engine::PreferenceStore::Instance().Open(dir), Engine::PreferenceStore::OpenResult::OK);
    Save::UserData::userSave.gem = 5;
    std::string error;
    ASSERT_TRUE(ProgressBackup::ExportToFile(dir / "mine.bin", error)) << error;

    Util::Serialization::Dictionary other;
    const int32_t gem = 999;
    // The key has the name of a real save field, so an import that went by names alone could take
    // the 999 for the player's gems.
    other.Add("gem", gem);
    const auto foreign = Util::Serialization::GetSerialize(other);
    std::ofstream(dir / "other.bin", std::ios::binary).write(reinterpret_cast<const char*>(foreign.data()),
                                                             static_cast<std::streamsize>(foreign.size()));
    // Three values tell the outcomes apart: 6 is the save left alone, 5 the player's own export
    // and 999 the other file.
    Save::UserData::userSave.gem = 6;
    EXPECT_FALSE(ProgressBackup::ImportFromFile(dir / "other.bin", error));
    EXPECT_NE(error.find("nothing replaced"), std::string::npos) << error;
    EXPECT_EQ(Save::UserData::userSave.gem, 6);
    // The same call with the exported file succeeds, so the refusal above was about the content
    // and not about importing as such.
    EXPECT_TRUE(ProgressBackup::ImportFromFile(dir / "mine.bin", error)) << error;
    EXPECT_EQ(Save::UserData::userSave.gem, 5);
    // Closed before its folder is removed, and so that no later test finds the shared store open
    // on it.
    Engine::PreferenceStore::Instance().Close();
    fs::remove_all(dir);
}

} // namespace
