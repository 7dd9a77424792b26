#pragma once
// Today's missions in a recycling list, with the time left until the next day's draw. Game time
// stands still while it is open; claimed rewards fly into the gem counter.
#include "engine/render/RecyclingList.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine
struct DailyMissionData;
class UIGem;

class UIPopupDailyMission : public PopupBaseAnimation, public Engine::RecyclingListDataSource {
public:
    static constexpr float kCellHeight = 130.0f;

    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::Button* m_btnClose = nullptr;
    Engine::RecyclingList* scroller = nullptr;
    UIGem* m_uiGem = nullptr;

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
    void ReloadList();
    void OnClaim(DailyMissionData& mission);
    Engine::FrameTask SetScroll();

    Listeners m_changeEvents;
    Listeners m_buttons;
};
