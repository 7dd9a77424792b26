// The gallery driven through the program by scripts, as a player would: taps on buttons and
// toggles by name, the disabled button ignoring taps, and the results read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "app/Program.h"

namespace {

namespace fs = std::filesystem;

// Writes the script into a temporary folder, runs the whole program on it without a window and
// returns the program's exit status. The process id in the folder name keeps test processes
// running side by side apart.
int RunGalleryScript(const std::string& script)
{
    const fs::path dir = fs::temp_directory_path() / ("ballpour_gallery_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "journey.script";
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the program opens it.
    std::ofstream(file) << script;
    App::Options o;
    o.headless = true;
    o.gallery = true;
    o.fixedDt = 1.0 / 60.0;
    o.width = 720;
    o.height = 1280;
    o.assetsDir = RenderTest::AssetsDir();
    // Preferences go into the same temporary folder, so they are deleted with it and don't carry
    // over to the next run.
    o.prefDir = (dir / "prefs").string();
    o.script = file.string();
    const int status = App::RunProgram(o);
    fs::remove_all(dir);
    return status;
}

TEST(GalleryJourney, TapsReachButtonsAndToggles)
{
    // The toggle starts checked, so the first tap clears the checkmark and the second brings it
    // back.
    EXPECT_EQ(RunGalleryScript("wait 0.2\n"
                               "tap m_btnPlay\n"
                               "tap m_btnPlay\n"
                               "expect m_btnPlay/Label text \"Play ×2\"\n"
                               "expect Checkmark active true\n"
                               "tap m_toggleSound\n"
                               "expect Checkmark active false\n"
                               "tap m_toggleSound\n"
                               "expect Checkmark active true\n"
                               "expect m_btnDisabled interactable false\n"
                               "expect FadedGroup alpha 0.4\n"
                               "quit\n"),
              0);
}

TEST(GalleryJourney, AFailedExpectationEndsWithStatusOne)
{
    // Play is never tapped here, so its label can't read ×1. The script has no quit: the failed
    // expectation itself has to end the run.
    EXPECT_EQ(RunGalleryScript("tap m_btnDisabled\n"
                               "tap m_btnDisabled\n"
                               "expect m_btnPlay/Label text \"Play ×1\"\n"),
              1);
}

} // namespace
