// Which bytes count as a progress backup: the game's own payload, not a cut one, not a dictionary
// of another kind, not random bytes; and a file import that refuses them replaces nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data/save/Save.h"
#include "engine/platform/PreferenceStore.h"
#include "features/gameservice/ProgressBackup.h"
#include "util/Serialization.h"

namespace {

namespace fs = std::filesystem;

// Puts one genuine payload and four impostors through the same check. Each impostor fails for a
// different reason, so no single shortcut, such as testing for empty input, would pass them all.
TEST(ProgressPayload, OnlyTheGamesOwnWholePayloadCounts)
{
    Save::UserData::userSave.gem = 33;
    const std::vector<uint8_t> own = Save::GetCloudSaveData();
    Util::Serialization::Dictionary other;
    const int32_t score = 7;
    other.Add("highScore", score);
    // These bytes are a valid dictionary, so the check has to look at what is in it; being
    // readable is not enough.
    const std::vector<uint8_t> foreign = Util::Serialization::GetSerialize(other);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool counts;
    };
    // The half payload begins exactly like the real one, so a check of its first bytes alone would
    // accept it.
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

TEST(ProgressPayload, AnImportOfAnotherKindOfFileReplacesNothing)
{
    const fs::path dir = fs::temp_directory_path() / ("ballpour-payload-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_EQ(Engine::PreferenceStore::Instance().Open(dir), Engine::PreferenceStore::OpenResult::OK);
    Save::UserData::userSave.gem = 5;
    std::string error;
    // Exported while gem is 5, which makes 5 the sign of a successful import later on.
    ASSERT_TRUE(ProgressBackup::ExportToFile(dir / "mine.bin", error)) << error;

    Util::Serialization::Dictionary other;
    const int32_t gem = 999;
    other.Add("gem", gem);
    const auto foreign = Util::Serialization::GetSerialize(other);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the import reads it.
    std::ofstream(dir / "other.bin", std::ios::binary).write(reinterpret_cast<const char*>(foreign.data()),
                                                             static_cast<std::streamsize>(foreign.size()));
    // Three distinct values tell the outcomes apart: 6 means nothing was replaced, 999 would mean
    // the foreign file got in, and 5 means the real backup was restored.
    Save::UserData::userSave.gem = 6;
    EXPECT_FALSE(ProgressBackup::ImportFromFile(dir / "other.bin", error));
    EXPECT_NE(error.find("nothing replaced"), std::string::npos) << error;
    EXPECT_EQ(Save::UserData::userSave.gem, 6);
    EXPECT_TRUE(ProgressBackup::ImportFromFile(dir / "mine.bin", error)) << error;
    EXPECT_EQ(Save::UserData::userSave.gem, 5);
    Engine::PreferenceStore::Instance().Close();
    fs::remove_all(dir);
}

} // namespace
