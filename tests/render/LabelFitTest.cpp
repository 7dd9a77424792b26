// Labels in every language: the shipped boxes of the popup titles and of the title scene's menu
// buttons (their size, font and best fit as the files write them) hold the translated texts, so
// no text runs past its card, under a close button or into the next button; and the skin tile's in-use label with its check icon stays inside the
// tile.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "app/GameHooks.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Text.h"
#include "engine/resources/Templates.h"
#include "ui/Labels.h"

namespace {

using namespace Engine;

// The first node of that name in a layout tree.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name)
{
    if (node.value("name", "") == name)
        return &node;
    if (node.contains("children"))
        for (const auto& child : node.at("children"))
            if (const auto* found = FindNode(child, name))
                return found;
    return nullptr;
}

const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type)
{
    for (const auto& component : node.at("components"))
        if (component.value("type", "") == type)
            return &component;
    return nullptr;
}

nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(RenderTest::AssetsDir() + "/" + path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The translations of a key, language by language (the table's "Item" column left out).
std::vector<std::pair<std::string, std::string>> TranslationsOf(const std::string& key)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : ReadJson("Table/translate.json"))
        if (entry.value("Item", "") == key)
            for (const auto& [language, text] : entry.items())
                if (language != "Item")
                    texts.emplace_back(language, text.get<std::string>());
    return texts;
}

// Runs `body(canvas, scale)` on a fresh canvas for each screen size, with the text engine up.
// Small screens draw small pixel sizes, whose hinting widens a text a little.
template <class Body>
void OnEachScreen(std::initializer_list<std::pair<int, int>> screens, Body body)
{
    Resources::SetRoots({RenderTest::AssetsDir()});
    ASSERT_TRUE(TextEngine::Instance().Init());
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::Set(width, height, 160, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        auto world = std::make_unique<World>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        body(canvas, canvas->AddComponent<Canvas>()->GetScaleFactor());
    }
    TextEngine::Instance().Shutdown();
}

TEST(LabelFit, EveryLanguageFitsTheBoxOfPopupTitlesAndTitleMenuLabels)
{
    struct Case {
        const char* file; // the layout or scene that holds the label
        const char* node;
        const char* key;
        int fitMax, fitMin; // the sizes the screen's one-line fit tries (Labels::FitWidth); 0: none
    };
    const Case cases[] = {
        {"layouts/UIPopupDailyFree", "m_textTitle", "Normal255", 0, 0},
        {"layouts/UIPopupDailyMission", "m_textTitle", "Normal30", 0, 0},
        {"layouts/UIPopupPass", "m_textTitle", "Normal304", 0, 0},
        {"scenes/SceneTitle", "m_textRank", "Lobby_Rank", 26, 20},
        {"scenes/SceneTitle", "m_textDailyFree", "Normal73", 26, 20},
        {"scenes/SceneTitle", "m_textPass", "Normal304", 26, 20},
        {"scenes/SceneTitle", "m_textShop", "Normal39", 26, 20},
    };
    OnEachScreen({{720, 1280}, {450, 800}}, [&](SceneObject* canvas, float scale) {
        auto* label = SceneObject::Create("Label", canvas);
        auto* rect = label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<Text>();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " " + c.node);
            const auto file = ReadJson(std::string(c.file) + ".json");
            const auto* node = FindNode(file, c.node);
            ASSERT_NE(node, nullptr);
            const auto& size = FindComponent(*node, "RectTransform")->at("sizeDelta");
            const auto& props = *FindComponent(*node, "Text");
            const float boxWidth = size[0].get<float>(), boxHeight = size[1].get<float>();
            rect->SetSizeDelta({boxWidth, boxHeight});
            text->m_font = props.value("font", "GodoB");
            text->m_fontSize = props.value("fontSize", 28);
            text->m_wrap = props.value("wrap", true);
            text->m_bestFit = props.value("bestFit", false);
            text->m_minFontSize = props.value("minFontSize", 10);
            const auto texts = TranslationsOf(c.key);
            ASSERT_FALSE(texts.empty()) << c.key;
            for (const auto& [language, value] : texts) {
                SCOPED_TRACE(language + ": " + value);
                text->SetText(value);
                if (c.fitMax > 0)
                    Labels::FitWidth(text, c.fitMax, c.fitMin);
                const auto drawn = text->GetDrawnLayout();
                ASSERT_NE(drawn, nullptr);
                // In device pixels, with the half pixel of rounding the text engine allows.
                EXPECT_LE(drawn->width, boxWidth * scale + 0.5f);
                EXPECT_LE(drawn->height, boxHeight * scale + 0.5f);
                EXPECT_EQ(drawn->brokenWords, 0);
                // Readable: never below the smallest size a label shrinks to.
                EXPECT_GE(text->GetDrawnFontSize(), Labels::kMinReadableSize);
            }
        }
    });
}

TEST(LabelFit, TheSkinTileInUseLabelAndItsCheckStayInsideTheTileInEveryLanguage)
{
    RegisterEngineComponents();
    Game::Register();
    Templates::ClearCache();
    OnEachScreen({{720, 1280}, {450, 800}, {1080, 2400}}, [&](SceneObject* canvas, float scale) {
        SceneObject* tile = Templates::Instantiate("UISkinItem", canvas);
        ASSERT_NE(tile, nullptr);
        auto* label = tile->FindDeep("m_textUse")->GetComponent<Text>();
        auto* icon = tile->FindDeep("m_rectUseIcon")->GetComponent<RectTransform>();
        const float halfTile = 0.5f * tile->GetComponent<RectTransform>()->GetSize().x;
        // The tile's pad is rounded: keep a few pixels clear of its sides.
        const float margin = 4.0f;
        for (const auto& [language, use] : TranslationsOf("Normal55")) {
            SCOPED_TRACE(language + ": " + use);
            label->SetText(use);
            Labels::PlaceIconBeside(icon, label, 3.0f);
            const auto drawn = label->GetDrawnLayout();
            ASSERT_NE(drawn, nullptr);
            const float drawnWidth = drawn->width / scale;
            const float labelX = label->GetTransform().GetLocalPosition().x;
            const float iconX = icon->GetTransform().GetLocalPosition().x;
            EXPECT_LE(labelX + 0.5f * drawnWidth, halfTile - margin) << "the label runs out on the right";
            EXPECT_GE(iconX - 0.5f * icon->GetSize().x, -(halfTile - margin)) << "the check runs out on the left";
            EXPECT_LE(iconX + 0.5f * icon->GetSize().x, labelX - 0.5f * drawnWidth + 0.5f) << "the check covers the label";
        }
    });
}

} // namespace
