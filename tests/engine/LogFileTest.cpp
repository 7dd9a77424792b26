// The log file: lines reach it, its folder is made when missing, and a path that cannot be
// written is reported instead of silently dropping every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("ballpour_logfile_" + std::to_string(::getpid()));
        // The folder is removed but not made again, so the first test shows that SetFile creates
        // it.
        fs::remove_all(m_dir);
    }
    void TearDown() override
    {
        // The log file is set through a static call, so it is dropped before its folder goes;
        // otherwise later tests would still log to it.
        Engine::Log::SetFile("");
        fs::remove_all(m_dir);
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path m_dir;
};

TEST_F(LogFileTest, WritesLinesIntoAFolderItMakes)
{
    const fs::path file = m_dir / "nested" / "run.log";
    ASSERT_TRUE(Engine::Log::SetFile(file.string()));
    Engine::Log::Warning("first line");
    Engine::Log::Error("second line");
    // Lets go of the file before it is read, so the check does not depend on buffered lines.
    Engine::Log::SetFile("");
    const std::string text = Read(file);
    EXPECT_NE(text.find("first line"), std::string::npos);
    EXPECT_NE(text.find("second line"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritablePathIsReported)
{
    fs::create_directories(m_dir);
    // A plain file where a folder is needed makes SetFile fail whatever rights the user has, even
    // for root.
    std::ofstream(m_dir / "plain") << "a file, not a folder";
    Engine::Log::Capture capture;
    EXPECT_FALSE(Engine::Log::SetFile((m_dir / "plain" / "run.log").string()));
    EXPECT_TRUE(capture.Contains("cannot write the log file"));
}

} // namespace
