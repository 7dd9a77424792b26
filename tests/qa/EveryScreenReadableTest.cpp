// Every screen in every language, as a player reaches it in the real program at 720 × 1280: each
// label drawn at a readable size and inside its box, the labels of one row at one size, each text
// standing out from the pixels behind it, and every button big enough for a finger.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../app/ProgramRun.h"
#include "engine/backend/PngFile.h"
#include "ReadableChecks.h"

namespace {

using namespace Readable;

struct Language {
    const char* code;
    const char* language; // the device language as --locale takes it (with the script for Chinese)
};

const Language kLanguages[] = {
    {"EN", "en"}, {"KO", "ko"}, {"TC", "zh_Hant"}, {"SC", "zh_Hans"}, {"JA", "ja"}, {"DE", "de"},
    {"ES", "es"}, {"FR", "fr"}, {"RU", "ru"},      {"ID", "id"},      {"AR", "ar"}, {"MS", "ms"},
    {"TH", "th"}, {"PT", "pt"}, {"TR", "tr"},      {"IT", "it"},
};

// One walk: the device's country and the script lines; "shot NAME" stands for a dump and a
// screenshot of the screen then showing.
struct Walk {
    const char* country;
    const char* lines;
};

const Walk kWalks[] = {
    // The title, its popups, the game service's screen, the game with the tutorial line and its
    // popups, then the first level solved and its result.
    {"US", "wait 2.5\nshot title\n"
           "tap m_btnDailyFree\nwait 1.2\nshot dailyfree\nback\nwait 0.8\n"
           "tap m_btnPass\nwait 1.2\nshot pass\nback\nwait 0.8\n"
           "tap m_btnShop\nwait 1.2\nshot shop\nback\nwait 0.8\n"
           "tap m_btnRank\nwait 0.8\nshot signin\ntap m_btnSignIn\nwait 1.5\nshot board\n"
           "tap m_btnCloseLeaderboard\nwait 1.5\n"
           "tap m_btnPlay\nwait 2.5\nshot game\n"
           "tap m_btnDailyMission\nwait 1.2\nshot missions\nback\nwait 0.8\n"
           "tap m_btnPause\nwait 0.8\nshot pause\n"
           "tap m_btnSkin\nwait 1.2\nshot skins\nback\nwait 0.8\n"
           "tap m_btnLevel\nwait 1.2\nshot levels\nback\nwait 0.8\n"
           "tap m_btnHome\nwait 0.8\nshot notice\nback\nwait 0.8\n"
           "tap m_btnContinue\nwait 0.8\n"
           "tap BottleItem0\nwait 0.4\ntap BottleItem2\nwait 1\n"
           "tap BottleItem1\nwait 0.4\ntap BottleItem0\nwait 1\n"
           "tap BottleItem2\nwait 0.4\ntap BottleItem1\nwait 7\nshot result\n"},
    // The terms of a Korean device, and of a device in the European Union with its withdraw
    // question.
    {"KR", "wait 2.6\nshot termskr\n"},
    {"DE", "wait 2.6\nshot termseu\ntap m_btnOK\nwait 0.5\nshot withdraw\n"},
};

// Findings that are the look the game means, not faults: printed, not failed. The level list draws
// the level to play next at 42 px among its 36 px neighbours, so that it stands out.
const std::pair<const char*, const char*> kOnPurpose[] = {
    {"m_btnLevel/m_textLevel", "beside"},
};

// Faults measured and not yet fixed, each by a piece of the object's path and a piece of the
// finding: they are printed, not failed. Remove a row once its fault is fixed.
const std::vector<std::pair<const char*, const char*>> kOpen = {};

// The finding matches a row of the table: a piece of its object's path and a piece of its text.
template <typename Table>
bool IsListed(const Table& table, const std::string& what)
{
    return std::any_of(std::begin(table), std::end(table), [&](const auto& row) {
        return what.find(row.first) != std::string::npos && what.find(row.second) != std::string::npos;
    });
}

class EveryScreenReadable : public ProgramRun, public ::testing::WithParamInterface<Language> {
protected:
    // Runs the walk and hands back each screen's dump and picture by name.
    std::vector<Screen> RunWalk(const Walk& walk)
    {
        std::istringstream in(walk.lines);
        std::string script, line;
        std::vector<std::string> names;
        while (std::getline(in, line)) {
            if (line.rfind("shot ", 0) == 0) {
                const std::string name = line.substr(5);
                names.push_back(name);
                script += "dump " + P(name + ".json") + "\nscreenshot " + P(name + ".png") + "\n";
            } else {
                script += line + "\n";
            }
        }
        script += "quit\n";
        const std::string locale = std::string(GetParam().language) + "_" + walk.country;
        EXPECT_EQ(Run(script, "--window 720x1280 --seed 1 --locale " + locale), 0) << output;
        std::vector<Screen> screens;
        for (const std::string& name : names) {
            Screen screen;
            screen.name = name;
            screen.dump = nlohmann::json::parse(ReadAll(P(name + ".json")), nullptr, false);
            if (auto picture = Engine::PngFile::Load(P(name + ".png")))
                screen.picture = std::move(*picture);
            EXPECT_FALSE(screen.dump.is_discarded()) << name;
            EXPECT_EQ(screen.picture.width, 720) << name;
            screens.push_back(std::move(screen));
        }
        return screens;
    }
};

TEST_P(EveryScreenReadable, LabelsContrastAndTapTargets)
{
    Extremes extremes;
    for (const Walk& walk : kWalks) {
        for (const Screen& screen : RunWalk(walk)) {
            SCOPED_TRACE(std::string(GetParam().code) + " " + screen.name);
            for (const Finding& finding : CheckScreen(screen)) {
                if (IsListed(kOnPurpose, finding.what))
                    std::printf("on purpose: %s %s\n", screen.name.c_str(), finding.what.c_str());
                else if (IsListed(kOpen, finding.what))
                    std::printf("open: %s %s\n", screen.name.c_str(), finding.what.c_str());
                else
                    ADD_FAILURE() << finding.what;
            }
            Measure(screen, extremes);
        }
    }
    // The figures of this language, for the record.
    std::printf("%s: smallest label %d px (%s), lowest contrast %.2f:1 (%s), smallest touch %.0f px (%s)\n",
                GetParam().code, extremes.smallestLabel, extremes.smallestLabelAt.c_str(), extremes.lowestContrast,
                extremes.lowestContrastAt.c_str(), extremes.smallestTouch, extremes.smallestTouchAt.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenReadable, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
