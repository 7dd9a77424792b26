// Popup titles in every language: the shipped title box (its size, font and best fit as the
// layout writes them) holds the translated title within its width, so no title runs past the
// card or under the close button beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace {

using namespace Engine;

// The first node of that name in a layout tree.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name)
{
    // The node itself is tested before its children, depth first, so an outer match wins over a
    // nested one. A node without a name counts as having an empty one. The result points into the
    // given tree, which must outlive it.
    if (node.value("name", "") == name)
        return &node;
    if (node.contains("children"))
        for (const auto& child : node.at("children"))
            if (const auto* found = FindNode(child, name))
                return found;
    return nullptr;
}

// Looks only at the node's own components, not at its children's. The result points into the node,
// and null means no component has that type.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type)
{
    for (const auto& component : node.at("components"))
        if (component.value("type", "") == type)
            return &component;
    return nullptr;
}

nlohmann::json ReadJson(const std::string& path)
{
    // Exceptions are turned off in the parse, so an absent or malformed file gives a discarded
    // value. For the translation table the is_array check below catches that.
    std::ifstream in(RenderTest::AssetsDir() + "/" + path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Copies each popup's title box and font settings from its layout onto one label, then sets every
// translation in turn and measures what would be drawn.
TEST(PopupTitleFit, EveryLanguageFitsTheTitleBoxOfTheDailyAndPassPopups)
{
    struct Case {
        const char* layout;
        const char* key;
    };
    const Case cases[] = {{"UIPopupDailyFree", "Normal255"}, {"UIPopupDailyMission", "Normal30"}, {"UIPopupPass", "Normal304"}};
    const auto table = ReadJson("Table/translate.json");
    ASSERT_TRUE(table.is_array());

    Resources::SetRoots({RenderTest::AssetsDir()});
    ASSERT_TRUE(TextEngine::Instance().Init());
    // The measured sizes are compared with the layout's numbers unscaled, which holds only while
    // the canvas maps one unit to one pixel at this screen size.
    Screen::Set(720, 1280, 160, {0, 0, 720, 1280});
    {
        // The world lives in its own block so that the label and canvas are gone before the text
        // engine shuts down.
        auto world = std::make_unique<World>();
        auto* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* label = SceneObject::Create("Title", canvas);
        auto* rect = label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<Text>();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.layout);
            const auto layout = ReadJson(std::string("layouts/") + c.layout + ".json");
            const auto* node = FindNode(layout, "m_textTitle");
            ASSERT_NE(node, nullptr);
            // The size delta is taken as the whole box; the layout's anchors are not read.
            const auto& size = FindComponent(*node, "RectTransform")->at("sizeDelta");
            const auto& props = *FindComponent(*node, "Text");
            rect->SetSizeDelta({size[0].get<float>(), size[1].get<float>()});
            // The label is shared by all cases, so each property is set every time, with a default
            // where the layout omits it. Otherwise a setting from the previous popup would carry
            // over.
            text->m_font = props.value("font", "GodoB");
            text->m_fontSize = props.value("fontSize", 28);
            text->m_wrap = props.value("wrap", true);
            text->m_bestFit = props.value("bestFit", false);
            text->m_minFontSize = props.value("minFontSize", 10);
            // Points into the table, which therefore lives outside the loop. The search doesn't
            // stop at a match, so of duplicate keys the last row is used.
            const nlohmann::json* row = nullptr;
            for (const auto& entry : table)
                if (entry.value("Item", "") == c.key)
                    row = &entry;
            ASSERT_NE(row, nullptr) << c.key;
            for (const auto& [language, title] : row->items()) {
                // This column holds the key itself, not a translation.
                if (language == "Item")
                    continue;
                SCOPED_TRACE(language + ": " + title.get<std::string>());
                text->SetText(title.get<std::string>());
                const auto drawn = text->GetDrawnLayout();
                ASSERT_NE(drawn, nullptr);
                EXPECT_LE(drawn->width, size[0].get<float>() + 0.5f);
                EXPECT_LE(drawn->height, size[1].get<float>() + 0.5f);
                // Fitting the box is not enough: a title that fits only by breaking a word fails
                // too.
                EXPECT_EQ(drawn->brokenWords, 0);
            }
        }
    }
    TextEngine::Instance().Shutdown();
}

} // namespace
