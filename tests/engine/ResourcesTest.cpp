/*
 * Checks text and file lookup by extensionless name over two root folders, and the seeded random
 * ranges. The fixture builds a small tree on disk for each resource test and registers both roots;
 * the lookups then go through that shared root list. The random test needs no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include "../support/TextFile.h"

namespace fs = std::filesystem;
namespace Resources = Engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        base = fs::temp_directory_path() / ("res-test-" + std::to_string(::getpid()));
        fs::remove_all(base);
        Write(base / "a/Table/level.json", "[1]");
        Write(base / "a/Table/term_KR.txt", "terms");
        Write(base / "a/Table/Output/level_0001.json", "{}");
        Write(base / "a/Table/Output/level_0002.json", "{}");
        Write(base / "a/Table/Output/notes.txt", "x");
        Write(base / "a/Table/Output/image.png", "x");
        // Also present in root a: counting files instead of names would give 5 texts, not 4.
        Write(base / "b/Table/Output/level_0002.json", "{}");
        Write(base / "b/Table/Output/level_0003.json", "{}");
        Write(base / "b/Sounds/ball_up.wav", "RIFF");
        Resources::SetRoots({base / "a", base / "b"});
    }
    void TearDown() override
    {
        // The root list outlives the fixture, so it is emptied before its folders vanish.
        Resources::SetRoots({});
        fs::remove_all(base);
    }
    static void Write(const fs::path& p, const std::string& text) { TextFile::Write(p, text); }
    fs::path base;
};

} // namespace

TEST_F(ResourcesTest, LoadsTextByNameWithoutExtension)
{
    EXPECT_EQ(Resources::LoadText("Table/level"), "[1]");
    EXPECT_EQ(Resources::LoadText("Table/term_KR"), "terms");
    EXPECT_FALSE(Resources::LoadText("Table/missing").has_value());
}

TEST_F(ResourcesTest, NamesCannotLeaveTheRoots)
{
    // From either root, "../a/Table/level" leads to the existing level.json, so only rejecting the
    // name yields no value.
    for (const char* name : {"../a/Table/level", "/etc/passwd", "Table/../../a/Table/level", "", "Table\\level"})
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
}

TEST_F(ResourcesTest, CountsTextsOnceAcrossRoots)
{
    EXPECT_EQ(Resources::CountTexts("Table/Output"), 4); // level_0001..0003 and notes
    EXPECT_EQ(Resources::CountTexts("Nothing"), 0);
}

TEST_F(ResourcesTest, FindsFilesInLaterRoots)
{
    auto path = Resources::FindFile("Sounds/ball_up", {".wav"});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->filename(), "ball_up.wav");
}

TEST(RandomTest, SeedRepeatsTheSequenceAndRangesHold)
{
    Engine::Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Engine::Random::Range(0, 13));
    Engine::Random::Seed(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Engine::Random::Range(0, 13), first[static_cast<size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 13);
    }
    // An empty integer range gives its lower bound, where a plain modulo by max - min would divide
    // by zero.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Engine::Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        // The float range may return its upper bound; the integer one above must stay below 13.
        EXPECT_LE(f, 1.0f);
    }
}
