// Whole-file replacement: the new text or the old file, never a mix; the previous file kept when
// asked; a write that cannot happen leaves the old file and no temporary behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("ballpour-atomic-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsThePreviousOneWhenAsked)
{
    const fs::path file = m_dir / "store.json";
    const fs::path previous = m_dir / "store.json.bak";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "first", error, &previous)) << error;
    EXPECT_FALSE(fs::exists(previous)) << "nothing to keep yet";
    ASSERT_TRUE(AtomicFile::Write(file, "second", error, &previous)) << error;
    EXPECT_EQ(AtomicFile::Read(file), "second");
    EXPECT_EQ(AtomicFile::Read(previous), "first");
    ASSERT_TRUE(AtomicFile::Write(file, "third", error)) << error;
    EXPECT_EQ(AtomicFile::Read(file), "third");
    EXPECT_EQ(AtomicFile::Read(previous), "first") << "kept only when asked";
    EXPECT_FALSE(fs::exists(m_dir / "store.json.tmp"));
}

TEST_F(AtomicFileTest, AWriteThatCannotHappenLeavesTheOldFile)
{
    const fs::path file = m_dir / "store.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "good", error));
    // A folder where the temporary file should go.
    fs::create_directories(m_dir / "store.json.tmp");
    EXPECT_FALSE(AtomicFile::Write(file, "bad", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AtomicFile::Read(file), "good");
    EXPECT_FALSE(AtomicFile::Write(m_dir / "missing" / "store.json", "x", error));
    EXPECT_FALSE(AtomicFile::Read(m_dir / "missing" / "store.json"));
}

} // namespace
