#pragma once
// One row of the level list: five level buttons, odd rows ascending left to right and even rows
// right to left, so that the rows wind up the list.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/levellist/LevelListRows.h"

class UILevelItem;
namespace Engine {
class RectTransform;
}

class UILevelScrollItem : public Engine::Component {
public:
    std::vector<UILevelItem*> m_arrayLevelItem; // left to right
    std::function<void(LevelData*)> m_actionSelectLevel;
    // The path behind the buttons: the line along the row and the links down to the row below.
    Engine::RectTransform* m_rectPath = nullptr;
    Engine::SceneObject* m_objPathDownLeft = nullptr;
    Engine::SceneObject* m_objPathDownRight = nullptr;

    void SetData(const LevelListRows::Row& levels, std::function<void(LevelData*)> onSelect, bool isRight, bool isLast);

    void BindFields(Engine::FieldBinder& binder) override;
};
