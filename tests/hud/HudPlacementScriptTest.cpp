// The real program at every screen shape: with a ball lifted from the top row, nothing of the
// HUD, the tutorial card or the banner covers a bottle, a ball or a cap, as the dump's screen
// rectangles show; in a landscape window all of it stays inside the portrait play column.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "../app/ProgramRun.h"

namespace {

struct Box {
    std::string path;
    float x0, y0, x1, y1;
};

bool Overlaps(const Box& a, const Box& b)
{
    constexpr float slack = 1.0f; // rounding of the projection
    return a.x0 < b.x1 - slack && b.x0 < a.x1 - slack && a.y0 < b.y1 - slack && b.y0 < a.y1 - slack;
}

bool Contains(const std::string& path, const char* part) { return path.find(part) != std::string::npos; }

class HudPlacementScript : public ProgramRun {};

TEST_F(HudPlacementScript, NothingOfTheHudCoversTheBoardOnEveryScreen)
{
    struct Screen {
        const char* options;
        float columnLeft = 0, columnRight = 0; // the play column of a landscape window, in pixels
    };
    const Screen screens[] = {{"--window 450x800"},
                              {"--window 720x1280"},
                              {"--window 1080x1920"},
                              {"--window 1080x2400 --safe-area 0,0,1080,2300"},
                              {"--window 1280x720", (1280 - 405) / 2.0f, (1280 + 405) / 2.0f}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.options);
        std::filesystem::remove_all(dir / "prefs");
        // Level 1 with its tutorial card; the first bottle's top ball is lifted.
        ASSERT_EQ(Run("wait 2.5\ntap m_btnPlay\nwait 2.5\ntap BottleItem0\nwait 0.6\ndump " + P("dump.json") + "\nquit\n",
                      std::string(screen.options) + " --locale en_US"),
                  0)
            << output;
        const auto dump = nlohmann::json::parse(ReadAll(P("dump.json")));
        std::vector<Box> board, hud;
        for (const auto& object : dump.at("objects")) {
            if (!object.value("active", false) || !object.contains("rect") || object.value("sprite", std::string()).empty() ||
                object.value("alpha", 1.0) <= 0.0)
                continue;
            const std::string path = object.at("path").get<std::string>();
            const auto r = object.at("rect");
            const Box box{path, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
            if (Contains(path, "/m_transRootBottle/BottleItem") && !Contains(path, "Particle") && !Contains(path, "m_objHint"))
                board.push_back(box);
            else if ((Contains(path, "UIIngameTop/") || Contains(path, "UIIngameBottom/") ||
                      (Contains(path, "UIPopupTutorial/") && !Contains(path, "m_imgHand")) || Contains(path, "m_objBanner")))
                hud.push_back(box);
        }
        ASSERT_FALSE(board.empty());
        ASSERT_FALSE(hud.empty());
        for (const Box& part : hud)
            for (const Box& piece : board)
                EXPECT_FALSE(Overlaps(part, piece)) << part.path << " covers " << piece.path;
        if (screen.columnRight > 0)
            for (const Box& part : hud) {
                EXPECT_GE(part.x0, screen.columnLeft - 1.0f) << part.path << " leaves the play column";
                EXPECT_LE(part.x1, screen.columnRight + 1.0f) << part.path << " leaves the play column";
            }
    }
}

} // namespace
