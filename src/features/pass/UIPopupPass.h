#pragma once
// The pass: every milestone in a recycling list, opened near the first one not yet reached.
// Free rewards are claimed with a tap, advertisement rewards with a rewarded advertisement; both
// fly into the gem counter.
#include <memory>

#include "engine/render/RecyclingList.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine
struct PassData;
class UIGem;

class UIPopupPass : public PopupBaseAnimation, public Engine::RecyclingListDataSource {
public:
    static constexpr float kCellHeight = 140.0f;

    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::Text* m_textExplain = nullptr;
    Engine::Button* m_btnClose = nullptr;
    Engine::RecyclingList* scroller = nullptr;
    UIGem* m_uiGem = nullptr;
    int m_lastClearLevel = 0;

    // The milestone the list opens at: the first reached one whose free reward still waits, else
    // three above the first one not reached, or the top.
    static int GetJumpIndex(int lastClearLevel);

    int GetCellCount(Engine::RecyclingList& list) override;
    float GetCellSize(Engine::RecyclingList& list, int dataIndex) override;
    Engine::SceneObject* GetCellView(Engine::RecyclingList& list, int dataIndex) override;

    void OnClickClose();
    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTranslate();
    void OnClickFree(PassData& pass);
    void OnClickPremium(PassData& pass);
    void RefreshVisibleCells();
    Engine::FrameTask SetScroll();

    Listeners m_changeEvents;
    Listeners m_buttons;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
