// A player's first minutes in the real program on a tall phone with a top cut-out only: both
// tutorial levels solved by real taps on the bottles, level 3 reached, and the language switched in
// the pause popup, which relabels the HUD behind it at once.
#include <nlohmann/json.hpp>
#include <string>

#include "../app/ProgramRun.h"

namespace {

class PlayerWalkTest : public ProgramRun {
protected:
    // The text of the first object whose path ends with `suffix` in a dump.
    static std::string TextOf(const nlohmann::json& dump, const std::string& suffix)
    {
        for (const auto& object : dump.at("objects")) {
            const std::string path = object.at("path");
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return object.value("text", "");
        }
        return "<none>";
    }
};

TEST_F(PlayerWalkTest, TutorialLevelsThenLevelThreeAndTheLanguageUnderATopCutOut)
{
    // Tutorial pours: level 1 0->2, 1->0, 2->1; level 2 0->2, 1->0, 1->2.
    const std::string script = "wait 2.5\n"
                               "tap m_btnPlay\n"
                               "wait 2.5\n"
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 1\n"
                               "expect UIPopupTutorial active true\n"
                               "# the HUD sits below the 100-pixel cut-out: its panel centre moves down by half of it\n"
                               "expect SceneGame/HudCanvas/SafeArea position 0,-0.3333\n"
                               "tap BottleItem0\nwait 0.4\ntap BottleItem2\nwait 1\n"
                               "tap BottleItem1\nwait 0.4\ntap BottleItem0\nwait 1\n"
                               "tap BottleItem2\nwait 0.4\ntap BottleItem1\n"
                               // The clear banner, then the result: on to the next level.
                               "wait 7\n"
                               "expect UIPopupResult active true\n"
                               "tap m_btnNext\nwait 2\n"
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 2\n"
                               "tap BottleItem0\nwait 0.4\ntap BottleItem2\nwait 1\n"
                               "tap BottleItem1\nwait 0.4\ntap BottleItem0\nwait 1\n"
                               "tap BottleItem1\nwait 0.4\ntap BottleItem2\n"
                               "wait 7\n"
                               "tap m_btnNext\nwait 2\n"
                               "expect UIIngameTop/LevelCard/m_textLevelValue text 3\n"
                               "expect UIPopupTutorial active false\n"
                               "tap m_btnPause\n"
                               "wait 0.8\n"
                               "expect UIPopupPause active true\n"
                               "dump " + P("before.json") + "\n"
                               "tap m_btnLangauge\n"
                               "wait 0.5\n"
                               "dump " + P("after.json") + "\n"
                               "tap m_btnContinue\n"
                               "wait 0.8\n"
                               "expect UIPopupPause active false\n"
                               "quit\n";
    ASSERT_EQ(Run(script, "--window 1080x2400 --safe-area 0,0,1080,2300 --locale en_US --seed 1"), 0) << output;
    const auto before = nlohmann::json::parse(ReadAll(P("before.json")));
    const auto after = nlohmann::json::parse(ReadAll(P("after.json")));
    for (const char* label : {"UIPopupPause/Card/m_textTitle", "UIIngameTop/LevelCard/m_textLevel", "UIIngameTop/m_btnSkip/m_textSkip"}) {
        SCOPED_TRACE(label);
        EXPECT_NE(TextOf(before, label), "<none>");
        EXPECT_NE(TextOf(before, label), "");
        EXPECT_NE(TextOf(after, label), TextOf(before, label));
    }
}

} // namespace
