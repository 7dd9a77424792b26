#pragma once
// A test fixture that runs the real program headless (fixed step 0.05 s, its own preference folder)
// with a script, for journeys through the game. Other test folders may include it as
// "../app/ProgramRun.h"; their test program then needs `add_dependencies(test_NAME ballpour)`.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
            ("ballpour-run-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the program with the script text (none when empty) and further options; returns its
    // exit status and keeps what it printed in `output`.
    int Run(const std::string& script, const std::string& extra = "")
    {
        // A hang guard: a run that does not end is killed (status -1).
        std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software timeout -s KILL " +
            std::to_string(hangGuardSeconds) + " '" +
            std::string(BALLPOUR_BINARY_DIR) + "/ballpour' --headless --fixed-dt 0.05 --pref-dir '" + P("prefs") + "'";
        if (!script.empty()) {
            std::ofstream(dir / "script.txt") << script;
            command += " --script '" + P("script.txt") + "'";
        }
        command += " " + extra + " > '" + P("output.txt") + "' 2>&1";
        const int raw = std::system(command.c_str());
        output = ReadAll(P("output.txt"));
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status == 128 + 9 ? -1 : status;
    }

    // Script lines that skip the level on screen by watching the rewarded advertisement to its
    // end, then wait for the next level to be on screen.
    static std::string SkipLevelThroughRewardedAd()
    {
        return "tap m_btnSkip\n"
               "wait 1\n"
               "expect AdScreen/m_objFullScreen active true\n"
               "wait 11\n"
               "tap AdScreen/m_objFullScreen/m_btnClose\n"
               // A skip ends the level: the clear banner and the result follow.
               "wait 7\n"
               "expect UIPopupResult active true\n"
               "tap m_btnNext\n"
               "wait 2\n";
    }

    // A path inside the test's own folder.
    std::string P(const std::string& name) const { return (dir / name).string(); }

    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
    std::string output;
    int hangGuardSeconds = 600;
};
