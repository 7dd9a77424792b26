/*
 * Checks how a script finds scene objects by path, dumps the world as JSON and compares an
 * object's properties with expected text. The world fixture sets up the awkward cases: two buttons
 * with the same name, one of them under a closed popup, and an object that is already being
 * destroyed. Lookups return pointers that are compared with the ones the fixture kept, while
 * property checks also work on a null pointer, so a failed lookup can be passed straight on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ObjectQuery.h"
#include "engine/core/World.h"

using namespace App;
using namespace Engine;

namespace {

TEST(ObjectQueryTest, PathsMatchWholeNamesFromTheEnd)
{
    struct Case {
        const char* objectPath;
        const char* path;
        bool matches;
    };
    // A match has to start at a slash or at the beginning, so btnUndo does not match m_btnUndo. It
    // also has to reach the end, so a parent's name alone fails, and an empty path matches
    // nothing.
    const Case cases[] = {
        {"SceneGame/Canvas/m_btnUndo", "m_btnUndo", true},
        {"SceneGame/Canvas/m_btnUndo", "Canvas/m_btnUndo", true},
        {"SceneGame/Canvas/m_btnUndo", "SceneGame/Canvas/m_btnUndo", true},
        {"SceneGame/Canvas/m_btnUndo", "btnUndo", false},
        {"SceneGame/Canvas/m_btnUndo", "Canvas", false},
        {"m_btnUndo", "m_btnUndo", true},
        {"m_btnUndo", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.objectPath) + " ~ " + c.path);
        EXPECT_EQ(PathEndsWith(c.objectPath, c.path), c.matches);
    }
}

class ObjectQueryWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::make_unique<World>();
        scene = SceneObject::Create("SceneGame");
        SceneObject* canvas = SceneObject::Create("Canvas", scene);
        SceneObject* manager = SceneObject::Create("UIManager");
        SceneObject* popups = SceneObject::Create("Popups", manager);
        // Two popups with the same button: the cached one is closed, the other is on top.
        closedPopup = SceneObject::Create("UIPopupShop", popups);
        closedClose = SceneObject::Create("m_btnClose", closedPopup);
        closedPopup->SetActive(false);
        openPopup = SceneObject::Create("UIPopupPause", popups);
        openClose = SceneObject::Create("m_btnClose", openPopup);
        // Both numbers are exact in binary, so the dump can be compared without a tolerance.
        openClose->GetTransform().SetLocalPosition({1.5f, -2.0f, 0.0f});
        SceneObject::Create("m_btnPlay", canvas);
        doomed = SceneObject::Create("Doomed", canvas);
        // No frame runs afterwards, so the tests meet this object while its destruction has only
        // been asked for.
        SceneObject::Destroy(doomed);
    }
    std::unique_ptr<World> world;
    SceneObject* scene = nullptr;
    SceneObject* closedPopup = nullptr;
    SceneObject* closedClose = nullptr;
    SceneObject* openPopup = nullptr;
    SceneObject* openClose = nullptr;
    SceneObject* doomed = nullptr;
};

TEST_F(ObjectQueryWorld, TheScriptFindsTheActiveObjectOnTopOrElseTheLastInactiveOne)
{
    // The last argument limits the search to active objects. Both buttons match the name, but the
    // one in the closed popup does not count.
    EXPECT_EQ(FindScriptObject(*world, "m_btnClose", true), openClose);
    openPopup->SetActive(false);
    EXPECT_EQ(FindScriptObject(*world, "m_btnClose", true), nullptr);
    // With both popups closed, the fallback takes the later of the two matches; the longer path
    // below is what reaches the earlier one.
    EXPECT_EQ(FindScriptObject(*world, "m_btnClose", false), openClose);
    EXPECT_EQ(FindScriptObject(*world, "UIPopupShop/m_btnClose", false), closedClose);
    EXPECT_EQ(FindScriptObject(*world, "UIManager/Popups/UIPopupShop", false), closedPopup) << "an exact path";
    EXPECT_EQ(FindScriptObject(*world, "Doomed", false), nullptr) << "objects being destroyed are gone";
}

TEST_F(ObjectQueryWorld, TheDumpListsEveryLiveObjectWithItsProperties)
{
    const nlohmann::ordered_json dump = DumpWorld(*world);
    ASSERT_TRUE(dump.contains("frame"));
    const auto& objects = dump.at("objects");
    std::vector<std::string> paths;
    for (const auto& o : objects)
        paths.push_back(o.at("path"));
    // Parents come before their children and siblings in the order they were created. The object
    // being destroyed is left out.
    EXPECT_EQ(paths, (std::vector<std::string>{"SceneGame", "SceneGame/Canvas", "SceneGame/Canvas/m_btnPlay", "UIManager",
                         "UIManager/Popups", "UIManager/Popups/UIPopupShop", "UIManager/Popups/UIPopupShop/m_btnClose",
                         "UIManager/Popups/UIPopupPause", "UIManager/Popups/UIPopupPause/m_btnClose"}));
    const auto& close = objects[8];
    EXPECT_EQ(close.at("active"), true);
    // This button was never switched off itself; it is inactive only because its popup is.
    EXPECT_EQ(objects[6].at("active"), false) << "active means active in the hierarchy";
    EXPECT_EQ(close.at("position"), nlohmann::ordered_json::array({1.5, -2.0, 0.0}));
    // The button has no widget components, yet these keys are still written, so a reader of the
    // dump can rely on finding them.
    for (const char* key : {"text", "sprite", "interactable", "alpha"})
        EXPECT_TRUE(close.contains(key)) << key;
}

TEST_F(ObjectQueryWorld, ExpectationsCompareTheWrittenValues)
{
    struct Case {
        SceneObject* object;
        const char* property;
        const char* expected;
        bool matches;
        const char* actual;
    };
    // Only the exists property has an answer for a null object; the active check fails even though
    // it has nothing to read. Positions allow a small difference: 1.505 against 1.5 passes and
    // 1.52 does not. The z value may be left out, but once given it is compared, so 1 against 0
    // fails.
    const Case cases[] = {
        {openClose, "exists", "true", true, "true"},
        {nullptr, "exists", "false", true, "false"},
        {nullptr, "exists", "true", false, "false"},
        {nullptr, "active", "true", false, "no such object"},
        {openClose, "active", "true", true, "true"},
        {closedClose, "active", "true", false, "false"},
        {openClose, "position", "1.5,-2", true, "1.5,-2,0"},
        {openClose, "position", "1.505, -1.995, 0", true, "1.5,-2,0"},
        {openClose, "position", "1.52,-2", false, "1.5,-2,0"},
        {openClose, "position", "1.5,-2,1", false, "1.5,-2,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.expected);
        std::string actual;
        EXPECT_EQ(MatchProperty(c.object, c.property, c.expected, actual), c.matches);
        // The actual value is filled in on a match as well as on a mismatch, and a position is
        // written with all three numbers.
        EXPECT_EQ(actual, c.actual);
    }
}

} // namespace
