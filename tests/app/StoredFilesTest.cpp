// The files the program reads, when something else lies at their paths (a FIFO, a device, a
// folder, a symbolic link to nothing, a file over the size limit), and the progress file's export
// and import, all through the real program: each run ends (a hang guard kills one that does not)
// and says the real reason.
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"
#include "../support/ProfileFile.h"

namespace fs = std::filesystem;

namespace {

// Puts an obstacle at one path under `dir`, runs the program through Run, then checks the exit
// code, the text collected in `output` and what is left of the profile. Kinds pairs each obstacle
// with the reason the program should print, and Make puts one in place. WriteLevelTenProfile
// supplies a profile with known values, so a test can tell whether a run changed it. The profile
// has to be written before Make, because Make replaces whatever already lies at its path.
class StoredFilesTest : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        // Set after the base set-up, so that a value given there cannot replace it. Opening a FIFO
        // for reading blocks while it has no writer, and /dev/zero never ends, so a program that
        // read either would not finish by itself.
        hangGuardSeconds = 20;
    }

    // What to put at a path instead of a file.
    enum class Special { FIFO, DEVICE, DIRECTORY, DANGLING_LINK, TOO_LARGE };
    // Returns void because ASSERT_EQ can only be used in a function without a result.
    static void Make(Special kind, const fs::path& path, std::uintmax_t tooLarge)
    {
        fs::create_directories(path.parent_path());
        // mkfifo and create_symlink fail on a path that exists. For a link, remove_all takes away
        // the link and leaves its target alone.
        fs::remove_all(path);
        switch (kind) {
        case Special::FIFO:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Special::DEVICE:
            fs::create_symlink("/dev/zero", path);
            break;
        case Special::DIRECTORY:
            // The inner folder also creates the path itself and keeps it from being empty, so a
            // plain rename of a file over it fails.
            fs::create_directories(path / "inside");
            break;
        case Special::DANGLING_LINK:
            fs::create_symlink(path.parent_path() / "nowhere.json", path);
            break;
        case Special::TOO_LARGE:
            std::ofstream(path) << "{}";
            // resize_file needs an existing file, hence the write before it. The file grows with
            // zero bytes after the "{}".
            fs::resize_file(path, tooLarge);
            break;
        }
    }
    struct Kind {
        Special special;
        const char* name;
        // Null when the reason depends on the size; the tests then take the text from
        // TooLargeSaid.
        const char* said;
    };
    static std::vector<Kind> Kinds(std::uintmax_t tooLarge)
    {
        return {{Special::FIFO, "FIFO", "not a regular file (a FIFO)"},
                {Special::DEVICE, "device", "not a regular file (a character device)"},
                {Special::DIRECTORY, "directory", "not a regular file (a directory)"},
                {Special::DANGLING_LINK, "dangling link", "a symbolic link to a missing file"},
                {Special::TOO_LARGE, "too large", nullptr}};
    }
    static std::string TooLargeSaid(std::uintmax_t size) { return "too large: " + std::to_string(size) + " bytes"; }

    // The 70 gems are the mark the import tests look for: reading 70 back means the profile was
    // kept.
    void WriteLevelTenProfile()
    {
        ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(10)},
                                           {"ingame", ProfileFile::OnePourFromTheEnd(10)},
                                           {"userData", {{"gem", 70}, {"clearLevel", 9}}}});
    }
};

TEST_F(StoredFilesTest, SpecialFilesAsThePreferencesOrTheServiceStoreAreRefusedWithTheirReason)
{
    struct Where {
        const char* path;
        // One byte over the limit, the smallest size to be refused: (64u << 20) + 1 is 67108865,
        // so the expected text is "too large: 67108865 bytes".
        std::uintmax_t tooLarge;
        // Null where no such message is checked, as for the backup.
        const char* logged; // the start-up message that names the file
    };
    const Where places[] = {{"prefs/prefs.json", (64u << 20) + 1, "Preferences: "},
                            {"prefs/prefs.json.bak", (64u << 20) + 1, nullptr},
                            {"prefs/gameservice/store.json", (16u << 20) + 1, "Game service: the store "}};
    for (const Where& place : places)
        for (const Kind& kind : Kinds(place.tooLarge)) {
            SCOPED_TRACE(std::string(place.path) + ": " + kind.name);
            // Clears the obstacle and anything else the previous round left, so each kind starts
            // from the same profile.
            fs::remove_all(dir / "prefs");
            WriteLevelTenProfile();
            if (std::string(place.path).ends_with(".bak")) {
                // The backup is only read when the file is damaged.
                std::ofstream(dir / "prefs/prefs.json") << "{not json";
            }
            Make(kind.special, dir / place.path, place.tooLarge);
            // A refused file does not stop the program: it still starts, takes the commands and
            // exits with 0.
            EXPECT_EQ(Run("wait 2\nquit\n"), 0) << output;
            const std::string said = kind.said ? kind.said : TooLargeSaid(place.tooLarge);
            EXPECT_NE(output.find(said), std::string::npos) << output;
            if (place.logged)
                EXPECT_NE(output.find(place.logged), std::string::npos) << output;
            // Something does lie at the path, even if only a dangling link, so it must not be
            // reported as absent.
            EXPECT_EQ(output.find("is missing"), std::string::npos) << output;
            EXPECT_EQ(output.find("bad_alloc"), std::string::npos) << output;
        }
}

TEST_F(StoredFilesTest, ASpecialFileToImportReplacesNothingAndSaysWhy)
{
    constexpr std::uintmax_t tooLarge = (8u << 20) + 1;
    for (const Kind& kind : Kinds(tooLarge)) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(dir / "prefs");
        WriteLevelTenProfile();
        Make(kind.special, dir / "in" / "progress.bin", tooLarge);
        EXPECT_EQ(Run("", "--import-progress '" + P("in/progress.bin") + "'"), 1) << output;
        EXPECT_NE(output.find(kind.said ? kind.said : TooLargeSaid(tooLarge)), std::string::npos) << output;
        EXPECT_NE(output.find("nothing replaced"), std::string::npos) << output;
        // The refusal must be about the kind or size of the file, not about its contents.
        EXPECT_EQ(output.find("not a progress backup"), std::string::npos) << output;
        // The default of -1 makes a lost gem value fail as well as a changed one.
        EXPECT_EQ(ProfileFile::ReadEntry(dir / "prefs", "userData").value("gem", -1), 70);
    }
}

TEST_F(StoredFilesTest, AnExportWithoutProgressWritesNothingAndMakesNoFolder)
{
    // A mistyped folder is not created.
    EXPECT_EQ(Run("", "--export-progress '" + P("out.bin") + "' --pref-dir '" + P("typo") + "'"), 1) << output;
    EXPECT_FALSE(fs::exists(dir / "typo"));
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
    // A folder with a new profile has nothing to export.
    fs::create_directories(dir / "prefs");
    EXPECT_EQ(Run("", "--export-progress '" + P("out.bin") + "'"), 1) << output;
    EXPECT_NE(output.find("no progress"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "out.bin"));
}

TEST_F(StoredFilesTest, AnImportWithoutAClearedLevelNeedsForceAndEndsTheGameInProgress)
{
    // A profile with gems and no cleared level, exported.
    ProfileFile::Write(dir / "prefs", {{"level", ProfileFile::LevelsClearedBefore(1)}, {"userData", {{"gem", 15}}}});
    // Fatal on failure, since both imports below need this file.
    ASSERT_EQ(Run("", "--export-progress '" + P("fresh.bin") + "'"), 0) << output;

    fs::remove_all(dir / "prefs");
    WriteLevelTenProfile();
    EXPECT_EQ(Run("", "--import-progress '" + P("fresh.bin") + "'"), 1) << output;
    // The 9 matches the levels cleared before level 10 in the profile just written.
    EXPECT_NE(output.find("holds no cleared level while this profile has 9"), std::string::npos) << output;
    EXPECT_EQ(ProfileFile::ReadEntry(dir / "prefs", "userData").value("gem", -1), 70);
    // The refused import leaves the started game as it was. The default is false, so a missing
    // entry fails.
    EXPECT_TRUE(ProfileFile::ReadEntry(dir / "prefs", "ingame").value("m_isPlaying", false));

    EXPECT_EQ(Run("", "--import-progress '" + P("fresh.bin") + "' --force"), 0) << output;
    EXPECT_EQ(ProfileFile::ReadEntry(dir / "prefs", "userData").value("gem", -1), 15);
    const auto ingame = ProfileFile::ReadEntry(dir / "prefs", "ingame");
    // Here the default is true, so the forced import must have stored an explicit false.
    EXPECT_FALSE(ingame.value("m_isPlaying", true)) << ingame.dump();
    // The default array holds one element, so a missing list fails too; only a stored empty list
    // passes.
    EXPECT_TRUE(ingame.value("m_listBottleData", nlohmann::json::array({1})).empty()) << ingame.dump();

    // The title then shows the imported profile, and Play starts its level 1.
    EXPECT_EQ(Run("wait 2.5\nexpect SceneTitle active true\ntap m_btnPlay\nwait 2.5\nexpect m_textLevelValue text 1\nquit\n",
                  "--seed 1 --locale en_US"),
              0)
        << output;
}

} // namespace
