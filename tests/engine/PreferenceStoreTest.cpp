#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::PreferenceStore;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(PreferenceStoreTest, SavesAndReloadsTextAndIntegerEntries)
{
    {
        PreferenceStore store;
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        store.SetString("level", "[{\"level\":1}]");
        store.SetInt("TermKR", 1);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_EQ(store.GetString("level"), "[{\"level\":1}]");
    EXPECT_EQ(store.GetInt("TermKR"), 1);
    EXPECT_EQ(store.GetInt("TermEU", 7), 7);
    EXPECT_EQ(store.GetInt("level", 3), 3) << "a text entry read as integer gives the default";
    EXPECT_FALSE(store.WasDamaged());
}

TEST_F(PreferenceStoreTest, KeepsThePreviousFileAsBackup)
{
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    store.SetString("k", "first");
    ASSERT_TRUE(store.Save());
    store.SetString("k", "second");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetBackupString("k"), "first");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

TEST_F(PreferenceStoreTest, DamagedFileFallsBackToBackupAndStaysUntilNextSave)
{
    struct Case {
        const char* fixture;
    };
    const Case cases[] = {{"empty.json"}, {"truncated.json"}, {"garbage.json"}, {"wrongtype.json"}, {"overflow.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteAll(dir / "prefs.json.bak", "{\"level\":\"good\"}");
        const fs::path fixture = fs::path(BALLPOUR_FIXTURES_DIR) / "prefs" / c.fixture;
        fs::copy_file(fixture, dir / "prefs.json");
        const std::string damaged = ReadAll(dir / "prefs.json");

        Engine::Log::Capture capture;
        {
            PreferenceStore store;
            ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
            EXPECT_TRUE(store.WasDamaged());
            EXPECT_EQ(store.GetString("level"), "good");
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
            store.Close();
        }
        EXPECT_EQ(ReadAll(dir / "prefs.json"), damaged) << "opening never rewrites the damaged file";

        PreferenceStore store;
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        store.SetString("level", "better");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(store.GetBackupString("level"), "good") << "the damaged file never replaces a good backup";
        store.Close();
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        EXPECT_FALSE(store.WasDamaged());
        EXPECT_EQ(store.GetString("level"), "better");
    }
}

TEST_F(PreferenceStoreTest, DamagedFileWithoutBackupStartsFromDefaults)
{
    WriteAll(dir / "prefs.json", "{not json");
    Engine::Log::Capture capture;
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "defaults"));
}

TEST_F(PreferenceStoreTest, InterruptedSaveLeavesTheOldFileWhole)
{
    {
        PreferenceStore store;
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        store.SetString("level", "kept");
        ASSERT_TRUE(store.Save());
    }
    // A save that died after writing part of its temporary file and before the rename.
    WriteAll(dir / "prefs.json.tmp", "{\"level\":\"hal");
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.WasDamaged());
    EXPECT_EQ(store.GetString("level"), "kept");
    store.SetString("level", "next");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{\"level\":\"next\"}");
}

TEST_F(PreferenceStoreTest, SecondInstanceIsRefused)
{
    PreferenceStore first;
    ASSERT_EQ(first.Open(dir), PreferenceStore::OpenResult::OK);
    // flock locks belong to the open file, so a second process is the honest test.
    const pid_t child = ::fork();
    if (child == 0) {
        PreferenceStore second;
        _exit(second.Open(dir) == PreferenceStore::OpenResult::LOCKED ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    first.Close();
    PreferenceStore again;
    EXPECT_EQ(again.Open(dir), PreferenceStore::OpenResult::OK) << "the lock is released on close";
}

TEST_F(PreferenceStoreTest, FailedWriteIsReportedAndKeepsTheFile)
{
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    store.SetString("level", "safe");
    ASSERT_TRUE(store.Save());
    // A directory in the temporary file's place makes the write fail, even for root.
    fs::create_directories(dir / "prefs.json.tmp");
    Engine::Log::Capture capture;
    store.SetString("level", "lost?");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot write"));
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{\"level\":\"safe\"}");
}

TEST_F(PreferenceStoreTest, DirectoryThatCannotBeCreatedIsReported)
{
    WriteAll(dir / "file", "x");
    Engine::Log::Capture capture;
    PreferenceStore store;
    EXPECT_EQ(store.Open(dir / "file" / "sub"), PreferenceStore::OpenResult::UNWRITABLE);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Save());
    EXPECT_GE(capture.Count(LogLevel::Error), 1u);
}
