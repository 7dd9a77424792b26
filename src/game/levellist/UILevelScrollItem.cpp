/*
 * Lays one row of levels over the buttons of a reusable row and fits the path behind them. SetData
 * maps the ascending levels to buttons in the row's direction, hides buttons without a level,
 * chooses the link to the row below and stretches the line between the outermost shown buttons. A
 * tap runs from the button through m_actionSelectLevel to the list.
 */
#include "game/levellist/UILevelScrollItem.h"

#include "engine/core/FieldBinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"

#include <algorithm>
#include "game/levellist/UILevelItem.h"

namespace {

float ButtonX(UILevelItem& item)
{
    auto* rect = item.GetGameObject().GetComponent<Engine::RectTransform>();
    return rect ? rect->GetAnchoredPosition().x : 0.0f;
}

} // namespace

void UILevelScrollItem::BindFields(Engine::FieldBinder& binder)
{
    binder.BindList("m_arrayLevelItem", m_arrayLevelItem);
    binder.Bind("m_rectPath", m_rectPath);
    binder.Bind("m_objPathDownLeft", m_objPathDownLeft);
    binder.Bind("m_objPathDownRight", m_objPathDownRight);
}

void UILevelScrollItem::SetData(const LevelListRows::Row& levels, std::function<void(LevelData*)> onSelect, bool isRight, bool isLast)
{
    m_actionSelectLevel = std::move(onSelect);
    // The start values cross on purpose: with no level shown, lastShown stays below firstShown and
    // the path line is left as it is.
    int firstShown = LevelListRows::kRowLength, lastShown = -1;
    for (int k = 0; k < LevelListRows::kRowLength; ++k) {
        // A row of 11, 12 and three nulls fills buttons 0 and 1 when it runs left to right, and
        // buttons 4 and 3 otherwise.
        const std::size_t button = static_cast<std::size_t>(LevelListRows::GetButtonIndex(k, isRight));
        if (button >= m_arrayLevelItem.size())
            continue;
        UILevelItem* item = m_arrayLevelItem[button];
        LevelData* level = levels[static_cast<std::size_t>(k)];
        item->GetGameObject().SetActive(level != nullptr);
        if (level) {
            firstShown = std::min(firstShown, static_cast<int>(button));
            lastShown = std::max(lastShown, static_cast<int>(button));
        }
        if (level)
            item->SetData(level, [this](LevelData* chosen) {
                if (m_actionSelectLevel)
                    m_actionSelectLevel(chosen);
            });
    }
    // The row below goes on from this row's lowest level: on the left when this row ascends to
    // the right, on the right otherwise.
    if (m_objPathDownLeft)
        m_objPathDownLeft->SetActive(!isLast && isRight);
    if (m_objPathDownRight)
        m_objPathDownRight->SetActive(!isLast && !isRight);
    if (m_rectPath && lastShown >= firstShown && m_arrayLevelItem.size() == LevelListRows::kRowLength) {
        const float from = ButtonX(*m_arrayLevelItem[static_cast<std::size_t>(firstShown)]);
        const float to = ButtonX(*m_arrayLevelItem[static_cast<std::size_t>(lastShown)]);
        // Outer buttons at x = -200 and -100 give a line centred at -150 and 100 wide; a single
        // button gives width 0.
        m_rectPath->SetAnchoredPosition({0.5f * (from + to), m_rectPath->GetAnchoredPosition().y});
        m_rectPath->SetSizeDelta({to - from, m_rectPath->GetSizeDelta().y});
    }
}
