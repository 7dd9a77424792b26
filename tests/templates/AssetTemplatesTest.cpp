// Every layout and scene of the release assets builds without a single logged problem, and every
// animations file parses. Files are built under an inactive holder: their readers and bindings run,
// their components do not start (what they do at run time is for the flow tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHooks.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/AnimationStates.h"
#include "engine/render/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(BALLPOUR_SOURCE_DIR) / "assets";

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kAssets / folder, ec))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AssetTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterEngineComponents();
        Game::Register();
    }
    void SetUp() override
    {
        Resources::SetRoots({kAssets});
        Templates::ClearCache();
        AnimationStateSet::ClearCache();
        world = std::make_unique<World>();
        world->SetFixedDeltaTime(1.0 / 60.0);
        holder = SceneObject::Create("AssetCheck");
        holder->SetActive(false);
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<World> world;
    SceneObject* holder = nullptr;
};

// Builds every file of the folder with `build` (which returns the root) and fails on any problem.
template <class Build>
void ExpectEveryFileBuilds(const std::string& folder, Build build)
{
    for (const auto& name : NamesIn(folder)) {
        SCOPED_TRACE(folder + "/" + name + ".json");
        Log::Capture log;
        Templates::ResetLoadErrorCount();
        SceneObject* root = build(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetName(), name);
        EXPECT_EQ(Templates::GetLoadErrorCount(), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(AssetTemplatesTest, EveryLayoutBuildsWithoutErrors)
{
    ExpectEveryFileBuilds("layouts", [this](const std::string& name) { return Templates::Instantiate(name, holder); });
}

TEST_F(AssetTemplatesTest, EverySceneBuildsWithoutErrors)
{
    EXPECT_FALSE(NamesIn("scenes").empty());
    ExpectEveryFileBuilds("scenes", [this](const std::string& name) -> SceneObject* {
        const auto text = Resources::LoadText("scenes/" + name);
        const auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (doc.is_discarded()) {
            ADD_FAILURE() << "scenes/" << name << ".json does not parse";
            return nullptr;
        }
        return Templates::InstantiateJson(doc, name, holder);
    });
}

TEST_F(AssetTemplatesTest, EveryAnimationsFileParses)
{
    const auto files = NamesIn("animations");
    EXPECT_FALSE(files.empty());
    for (const auto& name : files) {
        SCOPED_TRACE("animations/" + name + ".json");
        Log::Capture log;
        EXPECT_NE(AnimationStateSet::Load(name), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

// A popup title may grow to its whole box in a long language (the box shrinks the text to fit):
// the box must end before the close button begins, or a long title runs under the button.
TEST_F(AssetTemplatesTest, NoPopupTitleBoxReachesUnderItsCloseButton)
{
    int popups = 0;
    for (const auto& name : NamesIn("layouts")) {
        SCOPED_TRACE("layouts/" + name + ".json");
        SceneObject* root = Templates::Instantiate(name, holder);
        ASSERT_NE(root, nullptr);
        SceneObject* title = root->FindDeep("m_textTitle");
        SceneObject* close = root->FindDeep("m_btnClose");
        if (title == nullptr || close == nullptr || title->GetComponent<RectTransform>() == nullptr ||
            close->GetComponent<RectTransform>() == nullptr)
            continue;
        ++popups;
        const auto titleBox = title->GetComponent<RectTransform>()->GetWorldCorners();
        const auto closeBox = close->GetComponent<RectTransform>()->GetWorldCorners();
        const bool sameRow = titleBox[0].y < closeBox[2].y && closeBox[0].y < titleBox[2].y;
        if (sameRow) {
            EXPECT_LE(titleBox[1].x, closeBox[0].x) << "the title box ends past the close button's left edge";
        }
    }
    EXPECT_GT(popups, 0);
}

} // namespace

TEST_F(AssetTemplatesTest, ImageModeIsReadFromImageTypeBesideTheComponentType)
{
    struct Case {
        const char* mode;
        Image::Type expected;
    };
    const Case cases[] = {{"Sliced", Image::Type::SLICED}, {"Filled", Image::Type::FILLED}, {"Simple", Image::Type::SIMPLE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto doc = nlohmann::json::parse(R"({"name":"x","components":[{"type":"RectTransform"},)"
                                               R"({"type":"Image","sprite":"ui/card","imageType":")" +
                                               std::string(c.mode) + R"("}]})");
        SceneObject* root = Templates::InstantiateJson(doc, "ImageCase", holder);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<Image>(), nullptr);
        EXPECT_EQ(root->GetComponent<Image>()->m_type, c.expected);
    }
}
