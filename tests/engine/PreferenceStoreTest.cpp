/*
 * Exercises a key and value store kept in prefs.json, with an earlier good file beside it as
 * prefs.json.bak. Open takes a lock, reads the main file and falls back to the backup when that
 * file is missing or damaged; entries then change in memory until Save writes them. The damage
 * flag steers the next Save: a file that loaded well becomes the new backup, a damaged one does
 * not. The tests plant files in a fresh folder, run the store, and compare the bytes left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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

// Reads in binary so the comparison is byte for byte. A missing file gives an empty string, not an
// error.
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
        // The process id and test name keep tests that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The owner's rights are restored first, since a folder the owner cannot write to cannot
        // be emptied.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(PreferenceStoreTest, SavesAndReloadsTextAndIntegerEntries)
{
    {
        // The inner scope ends the first store, and its lock with it, before the second one opens
        // the same folder.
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

TEST_F(PreferenceStoreTest, KeepsThePreviousCleanFileAsBackup)
{
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    store.SetString("k", "first");
    ASSERT_TRUE(store.Save());
    store.SetString("k", "second");
    // The first save had no earlier file to keep; this one finds "first" on disk and moves it to
    // the backup.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetBackupString("k"), "first");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));

    // After a start whose reader of "k" found it unreadable and took the backup's, the file
    // loaded is not clean: it does not become the backup, the file written by that save does.
    store.Close();
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.WasDamaged());
    store.MarkDamaged();
    store.SetString("k", "from the backup");
    // The main file held "second", which is marked damaged, so it is overwritten without being
    // kept and the backup stays "first". The next save finds "from the backup", written by this
    // store, and keeps that.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetBackupString("k"), "first");
    store.SetString("k", "third");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetBackupString("k"), "from the backup");
}

TEST_F(PreferenceStoreTest, DamagedFileFallsBackToBackupAndNeverReplacesIt)
{
    struct Case {
        const char* fixture;
        const char* reason; // what the log line says is wrong
    };
    const Case cases[] = {
        {"empty.json", "(empty)"},
        {"truncated.json", "missing closing quote"},
        {"garbage.json", "NUL byte"},
        {"syntax.json", "syntax error"},
        {"overflow.json", "\"TermKR\" is out of range"},
        {"unsigned.json", "\"TermKR\" is out of range"},
        {"nul.json", "NUL byte"},
        {"trailing.json", "expected end of input"},
        {"duplicate.json", "a key twice"},
        {"array.json", "not a JSON object but array"},
        {"null.json", "not a JSON object but null"},
        {"badutf8.json", "invalid string"},
        {"deep.json", "nested too deeply"},
    };
    const std::string good = "{\"level\":\"good\"}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteAll(dir / "prefs.json.bak", good);
        const fs::path fixture = fs::path(BALLPOUR_FIXTURES_DIR) / "prefs" / c.fixture;
        fs::copy_file(fixture, dir / "prefs.json");
        // Taken before the store opens, to show later that opening left every byte as it was.
        const std::string damaged = ReadAll(dir / "prefs.json");

        // Must exist before Open, since the damage is logged while the file is loaded.
        Engine::Log::Capture capture;
        {
            PreferenceStore store;
            ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
            EXPECT_TRUE(store.WasDamaged());
            EXPECT_EQ(store.GetString("level"), "good");
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged")) << "the damage is logged";
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason)) << "with its reason";
            // Releases the lock so the second store below can open the folder.
            store.Close();
        }
        EXPECT_EQ(ReadAll(dir / "prefs.json"), damaged) << "opening never rewrites the damaged file";

        PreferenceStore store;
        // The damaged file is still in place, so this open falls back to the backup again, and the
        // save that follows must leave that backup alone.
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        store.SetString("level", "better");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadAll(dir / "prefs.json.bak"), good) << "the damaged file never replaces a good backup";
        // The file just written loaded nothing damaged: the next save keeps it as the backup.
        store.SetString("level", "best");
        ASSERT_TRUE(store.Save());
        // The disk now holds "best" as the main file and "better" as the backup. The damage flag
        // held back only the first save, after which backups follow as usual.
        EXPECT_EQ(store.GetBackupString("level"), "better");
        store.Close();
        ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
        EXPECT_FALSE(store.WasDamaged());
        EXPECT_EQ(store.GetString("level"), "best");
    }
}

TEST_F(PreferenceStoreTest, FarTooLargeFileIsDamagedWithoutBeingRead)
{
    WriteAll(dir / "prefs.json.bak", "{\"level\":\"good\"}");
    // A sparse file: the size alone refuses it.
    WriteAll(dir / "prefs.json", "{");
    // 200u << 20 is 209715200 bytes (200 MiB). The added part reads as zeros and takes no time to
    // write.
    fs::resize_file(dir / "prefs.json", 200u << 20);
    Engine::Log::Capture capture;
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_TRUE(store.WasDamaged());
    EXPECT_EQ(store.GetString("level"), "good");
    // The reason matters here: reading the zeros could also report damage, so this text shows that
    // the size check refused the file.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "far more than the game ever writes"));
}

TEST_F(PreferenceStoreTest, EntryOfNeitherKindIsDamagedAndKeepsTheBackup)
{
    const std::string good = "{\"level\":\"good\"}";
    WriteAll(dir / "prefs.json.bak", good);
    fs::copy_file(fs::path(BALLPOUR_FIXTURES_DIR) / "prefs" / "wrongtype.json", dir / "prefs.json");
    Engine::Log::Capture capture;
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    // The file parses as a whole, so only this entry is damaged and the rest are still taken from
    // the file, not the backup.
    EXPECT_EQ(store.GetKind("level"), PreferenceStore::EntryKind::OTHER);
    // The store hands back the caller's default and not the backup's value; falling back for a
    // single entry is left to the reader.
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetString("setting"), "{}") << "the other entries are the file's";
    EXPECT_EQ(store.GetBackupString("level"), "good") << "for the reader of the entry to fall back on";
    EXPECT_TRUE(store.WasDamaged());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"level\" is damaged"));
    // One damaged entry is enough to keep the main file from becoming the backup. Leaving that
    // entry out of the new file is what lets the next open succeed without damage.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(dir / "prefs.json.bak"), good);
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{\"setting\":\"{}\"}") << "the damaged value is left out";
    store.Close();
    // Drops the errors of the first open, so the count below covers the second one alone.
    capture.Clear();
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.WasDamaged()) << "the file written loads cleanly";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, UseBackupReplacesEveryEntry)
{
    WriteAll(dir / "prefs.json.bak", "{\"level\":\"good\",\"TermKR\":1}");
    WriteAll(dir / "prefs.json", "{\"foreign\":\"x\"}");
    Engine::Log::Capture capture;
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.WasDamaged()) << "a foreign file is only damaged for a reader who expects entries";
    EXPECT_TRUE(store.BackupHasKey("TermKR"));
    EXPECT_EQ(store.GetBackupInt("TermKR"), 1);
    // A text entry read as an integer gives no value here, whereas GetInt gives the caller's
    // default.
    EXPECT_EQ(store.GetBackupInt("level"), std::nullopt);
    // The entries are swapped as a set, not merged, so "foreign" disappears. The reason passed in
    // ends up in the log line.
    EXPECT_TRUE(store.UseBackup("it holds none of the entries"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged (it holds none of the entries)"));
    EXPECT_FALSE(store.HasKey("foreign"));
    EXPECT_EQ(store.GetInt("TermKR"), 1);
    ASSERT_TRUE(store.Save());
    // UseBackup counts the main file as damaged, so the save did not put the foreign file in the
    // backup's place.
    EXPECT_EQ(ReadAll(dir / "prefs.json.bak"), "{\"level\":\"good\",\"TermKR\":1}");
}

TEST_F(PreferenceStoreTest, MissingFileWithABackupUsesTheBackup)
{
    WriteAll(dir / "prefs.json.bak", "{\"level\":\"good\"}");
    Engine::Log::Capture capture;
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_EQ(store.GetString("level"), "good");
    // A missing file is only a warning and must not be described as damaged, even though the
    // backup is used in both situations.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing"));
    EXPECT_FALSE(capture.Contains("damaged"));
}

TEST_F(PreferenceStoreTest, DamagedFileWithoutBackupStartsFromDefaults)
{
    WriteAll(dir / "prefs.json", "{not json");
    Engine::Log::Capture capture;
    PreferenceStore store;
    // Damage with no backup does not make Open fail; the store starts empty and readers get their
    // defaults.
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
    // A save that died after writing part of its temporary file and before the rename, and one
    // that died after naming the next backup and before renaming it over the old one.
    WriteAll(dir / "prefs.json.tmp", "{\"level\":\"hal");
    WriteAll(dir / "prefs.json.bak.tmp", "{\"level\":\"older\"}");
    PreferenceStore store;
    ASSERT_EQ(store.Open(dir), PreferenceStore::OpenResult::OK);
    EXPECT_FALSE(store.WasDamaged());
    EXPECT_EQ(store.GetString("level"), "kept");
    // The leftovers were not read on opening, and this save must replace both. The backup becomes
    // "kept", from the main file, and not the "older" left in the half-finished one.
    store.SetString("level", "next");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{\"level\":\"next\"}");
    EXPECT_EQ(store.GetBackupString("level"), "kept");
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.tmp"));
}

TEST_F(PreferenceStoreTest, SecondInstanceIsRefused)
{
    PreferenceStore first;
    ASSERT_EQ(first.Open(dir), PreferenceStore::OpenResult::OK);
    // flock locks belong to the open file, so a second process is the honest test.
    const pid_t child = ::fork();
    if (child == 0) {
        PreferenceStore second;
        // Leaves at once, without running the destructors and exit handlers the child inherited
        // from the test program. The verdict travels as the exit code: 0 when the open was refused
        // as locked, 1 otherwise.
        _exit(second.Open(dir) == PreferenceStore::OpenResult::LOCKED ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Both parts are needed, since a child killed by a signal has no exit code to judge.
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
    // The new text goes to the temporary file first, so a failure there leaves the main file with
    // its last saved value.
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{\"level\":\"safe\"}");
}

TEST_F(PreferenceStoreTest, DirectoryThatCannotBeCreatedIsReported)
{
    // A plain file as the parent stops the folder from being made, whatever rights the user has.
    WriteAll(dir / "file", "x");
    Engine::Log::Capture capture;
    PreferenceStore store;
    EXPECT_EQ(store.Open(dir / "file" / "sub"), PreferenceStore::OpenResult::UNWRITABLE);
    EXPECT_FALSE(store.IsOpen());
    // A store that failed to open stays closed, and saving it reports failure.
    EXPECT_FALSE(store.Save());
    EXPECT_GE(capture.Count(LogLevel::Error), 1u);
}
