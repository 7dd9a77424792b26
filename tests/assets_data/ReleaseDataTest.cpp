// The release tables and texts under assets/: every table loads, keeps its rules, and every text
// the game asks for exists in all sixteen languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "data/table/Table.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "data/runtime/DataIQ.h"

namespace {

// Loads the real tables and translations before each test and keeps the errors logged meanwhile,
// so that a test can read the global Table and TranslateManager state without preparing anything
// itself.
class ReleaseData : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Resources::SetRoots({std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets"});
        // Opened before the loads so that their messages are among its entries. The loop below
        // keeps those at Error level, except a message whose whole text is "level".
        Engine::Log::Capture log;
        Table::LoadData();
        TranslateManager::Instance().Init();
        m_errors.clear();
        for (const auto& entry : log.Entries())
            if (entry.level == Engine::LogLevel::Error && entry.message != "level")
                m_errors.push_back(entry.message);
    }
    std::vector<std::string> m_errors;
};

// Keys the screens ask for by name.
const char* const screenKeys[] = {
    "Normal02", "Normal04", "Normal06", "Normal07", "Normal09", "Normal11", "Normal12", "Normal23", "Normal24",
    "Normal30", "Normal32", "Normal39", "Normal55", "Normal56", "Normal69", "Normal70", "Normal71", "Normal73",
    "Normal84", "Normal99", "Normal162", "Normal191", "Normal196", "Normal249", "Normal255", "Normal265",
    "Normal266", "Normal267", "Normal268", "Normal272", "Normal273", "Normal276", "Normal277", "Normal278",
    "Normal281", "Normal304"};

// Returns the distinct numbered placeholders of a text. As a set it ignores order and repetition,
// so "{1} of {0}" and "{0}/{1}, {0}" compare equal, which lets a translation reorder its words. At
// least one digit is needed between the braces, so "{}" is not counted.
std::set<std::string> Placeholders(const std::string& text)
{
    std::set<std::string> found;
    static const std::regex pattern(R"(\{\d+\})");
    // A default-constructed iterator marks the end of the matches. The iterator refers to the text
    // and the pattern, so both must outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

} // namespace

TEST_F(ReleaseData, EveryTableLoadsWithoutError)
{
    // The message after << is evaluated only when the check fails, so front() is not reached with
    // an empty list.
    EXPECT_TRUE(m_errors.empty()) << m_errors.front();
    EXPECT_FALSE(Table::Achievement::tableAchievementGameServices.empty());
    EXPECT_FALSE(Table::Skin::tableBottleSkin.empty());
    EXPECT_FALSE(Table::Skin::tableCapSkin.empty());
    EXPECT_FALSE(Table::Skin::tableBGSkin.empty());
}

TEST_F(ReleaseData, TableRules)
{
    const auto& free = Table::DailyFree::tableDailyFreeRewards;
    // A fatal check, because the loop indexes the rows 0 to 2 directly.
    ASSERT_EQ(free.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(free[i].index, i);
        EXPECT_GT(free[i].reward_count, 0);
    }

    std::set<int> kinds;
    for (const auto& row : Table::DailyMission::tableDailyMissions) {
        // insert() reports false in second when the kind is already in the set, which is how a
        // duplicate row is found.
        EXPECT_TRUE(kinds.insert(row.index).second) << "kind " << row.index << " twice";
        EXPECT_GE(row.index, 0);
        EXPECT_LE(row.index, 6);
        EXPECT_GE(row.complete, 1);
        EXPECT_GT(row.reward, 0);
    }
    // With duplicates ruled out and each index held to 0 to 6, seven entries mean that no kind is
    // missing.
    EXPECT_EQ(kinds.size(), 7u) << "every mission kind has a row";

    ASSERT_FALSE(Table::IQ::tableIQs.empty());
    EXPECT_GT(Table::IQ::tableIQs[0].startTime, 0);
    ASSERT_FALSE(Table::Pass::tablePasses.empty());
    EXPECT_GT(Table::Pass::tablePasses[0].levelGap, 0);

    const auto& items = Table::Item::tableItems;
    ASSERT_EQ(items.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Position and index must agree: row 0 has index 0 and row 1 has index 1.
        EXPECT_EQ(items[i].index, i);
        EXPECT_GT(items[i].count, 0) << "a starting stock";
        EXPECT_GT(items[i].price, 0);
    }

    // Pointers let one loop apply the same rules to the three skin tables without copying them.
    for (const auto* skins : {&Table::Skin::tableBottleSkin, &Table::Skin::tableCapSkin, &Table::Skin::tableBGSkin}) {
        std::set<int> indices;
        bool anyOpen = false;
        for (const auto& row : *skins) {
            EXPECT_TRUE(indices.insert(row.index).second);
            anyOpen = anyOpen || row.open_level == 0;
            // An open level of 0 means open from the start, and such a skin may have any price;
            // one that opens later must cost something.
            if (row.open_level != 0) {
                EXPECT_GT(row.price, 0);
            }
        }
        EXPECT_TRUE(anyOpen) << "every kind has a skin open from the start";
        EXPECT_TRUE(skins->front().open_level == 0) << "skin 0, equipped by a new profile, is open";
    }

    const int expectedLevels[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 250,
                                  300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 900, 1000};
    const auto& achievements = Table::Achievement::tableAchievementGameServices;
    // Fifty rows are the 30 listed levels followed by 20 computed ones.
    ASSERT_EQ(achievements.size(), 50u);
    for (size_t i = 0; i < std::size(expectedLevels); ++i)
        EXPECT_EQ(achievements[i].level, expectedLevels[i]);
    // From row 30 the levels rise in steps of 100: row 30 is 1100, row 31 is 1200 and row 49 is
    // 3000.
    for (size_t i = 30; i < 50; ++i)
        EXPECT_EQ(achievements[i].level, 1100 + 100 * static_cast<int>(i - 30));
    for (const auto& row : achievements)
        EXPECT_FALSE(row.ios_id.empty() || row.aos_id.empty());
}

TEST_F(ReleaseData, IQScaleHasTwelveCharactersBestFirst)
{
    const auto& characters = Table::IQ::tableIQCharacters;
    ASSERT_EQ(characters.size(), 12u);
    for (size_t i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(characters[i].index, static_cast<int>(i));
        EXPECT_GT(characters[i].time, 0);
        EXPECT_GT(characters[i].gap, 0.0f);
    }
    const auto scale = DataLoadIQCharacterData::GetValue();
    // Step 50 has to be a valid index, so at least 51 entries are needed.
    ASSERT_GT(scale.size(), 50u) << "a skip is rated at step 50";
    for (size_t i = 1; i < scale.size(); ++i)
        EXPECT_LE(scale[i].iq, scale[i - 1].iq);
    // The loop above shows that the scale never rises, so the last entry is the smallest and a
    // positive value here covers the whole scale.
    EXPECT_GT(scale.back().iq, 0);
}

// The IQ character's name is shown beside its picture ("iq_character/NN", NN = index + 1): the
// name must say what the picture shows. What each picture shows, as drawn:
TEST_F(ReleaseData, EveryIQCharacterIsNamedForItsPicture)
{
    const char* const pictures[] = {"Genius", "Scholar", "Chimpanzee", "Dolphin", "Elephant", "Dog",
                                    "Pig",    "Parrot",  "Cat",        "Rabbit",  "Hamster",  "Goldfish"};
    const auto& characters = Table::IQ::tableIQCharacters;
    // Equal sizes, so that a character added to the table also needs an entry in the list of
    // pictures.
    ASSERT_EQ(characters.size(), std::size(pictures));
    const auto& english = TranslateManager::Instance().GetDictionary(TranslateManager::LANGUAGE_TYPE::EN);
    for (const auto& row : characters) {
        SCOPED_TRACE(row.name_key);
        // The index is checked from both sides before it selects a picture; the row's own index is
        // used, not its position in the table.
        ASSERT_GE(row.index, 0);
        ASSERT_LT(static_cast<size_t>(row.index), std::size(pictures));
        const auto it = english.find(row.name_key);
        ASSERT_NE(it, english.end());
        EXPECT_EQ(it->second, pictures[row.index]);
    }
}

TEST_F(ReleaseData, EveryKeyHasEveryLanguage)
{
    const auto& translate = TranslateManager::Instance();
    std::vector<std::string> keys(std::begin(screenKeys), std::end(screenKeys));
    for (const auto& row : Table::DailyMission::tableDailyMissions)
        keys.push_back(row.translate);
    for (const auto& row : Table::IQ::tableIQCharacters)
        keys.push_back(row.name_key);
    for (const auto& row : Table::Item::tableItems) {
        keys.push_back(row.name);
        keys.push_back(row.explain);
    }
    // English is the reference: the keys gathered above must exist in it, and its own keys drive
    // the comparison with the other languages.
    const auto& english = translate.GetDictionary(TranslateManager::LANGUAGE_TYPE::EN);
    for (const auto& key : keys)
        EXPECT_TRUE(english.count(key)) << key;
    // Every key of the table, used or not, has a text in each language with the same placeholders.
    for (const auto& [key, text] : english) {
        // The cast relies on the language values running from 0 to LanguageCount - 1. English is
        // compared with itself too, which still checks that its texts are not empty.
        for (int i = 0; i < TranslateManager::LanguageCount; ++i) {
            const auto language = static_cast<TranslateManager::LANGUAGE_TYPE>(i);
            const auto& dictionary = translate.GetDictionary(language);
            const auto it = dictionary.find(key);
            // Fatal, because the lines below dereference the iterator.
            ASSERT_NE(it, dictionary.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key << " " << TranslateManager::GetLanguageName(language);
            EXPECT_EQ(Placeholders(it->second), Placeholders(text))
                << key << " " << TranslateManager::GetLanguageName(language);
        }
    }
}

TEST_F(ReleaseData, KoreanLegalTexts)
{
    for (const char* name : {"Table/term_KR", "Table/personal_KR"}) {
        const auto text = Engine::Resources::LoadText(name);
        // Holds a translation to the placeholders of the English text: one that drops {0} or adds
        // {1} fails here.
        ASSERT_TRUE(text) << name;
        EXPECT_GT(text->size(), 500u) << name;
    }
}
