#pragma once
// The level list, opened from the pause popup: every level as a button on a winding path of rows
// of five, the highest at the top, on a recycling list (only the rows in view exist). It opens with
// the row of the last open level near the middle; a tap on an open or cleared level starts a new
// game of it.
#include <string>
#include <vector>

#include "engine/render/RecyclingList.h"
#include "game/levellist/LevelListRows.h"
#include "ui/Listeners.h"
#include "ui/PopupBase.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

class UIPopupLevelList : public PopupBase, public Engine::RecyclingListDataSource {
public:
    Engine::Button* m_btnClose = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::RecyclingList* scroller = nullptr;
    std::string m_levelItem = "UILevelScrollItem"; // the row template
    std::vector<LevelListRows::Row> m_arrayLevelDatas;

    static void Open();

    int GetCellCount(Engine::RecyclingList& list) override;
    float GetCellSize(Engine::RecyclingList& list, int dataIndex) override;
    Engine::SceneObject* GetCellView(Engine::RecyclingList& list, int dataIndex) override;

    void OnClickClose();
    void OnSelectLevel(LevelData* level);
    void AndroidBackKey() override;
    void BindFields(Engine::FieldBinder& binder) override;

    // The row the list jumped to when it opened (-1 before).
    int GetJumpRow() const { return m_jumpRow; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTranslate();
    Engine::FrameTask SetScroll();
    Listeners m_listeners;
    int m_jumpRow = -1;
};
