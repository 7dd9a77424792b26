#pragma once
// The daily free gems: three rewards a day, each for watching a rewarded advertisement, paid in
// table order through the flying-gem effect; after the third, a button that says none are left.
#include <memory>
#include <vector>

#include "engine/core/FrameTask.h"
#include "ui/Listeners.h"
#include "ui/PopupBaseAnimation.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine
class UIDailyFreeReward;
class UIGem;

class UIPopupDailyFree : public PopupBaseAnimation {
public:
    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Text* m_textTitle = nullptr;
    Engine::Text* m_textExplain = nullptr;
    Engine::Button* m_btnClose = nullptr;
    Engine::SceneObject* m_transRootReward = nullptr;
    Engine::Button* m_btnShowAds = nullptr;
    Engine::RectTransform* m_rectAdsIcon = nullptr;
    Engine::Text* m_textAds = nullptr;
    Engine::SceneObject* m_objNoAds = nullptr;
    Engine::Button* m_btnNoreward = nullptr;
    Engine::RectTransform* m_rectNoRewardAdsIcon = nullptr;
    Engine::Text* m_textNorewardAds = nullptr;
    std::vector<UIDailyFreeReward*> m_arrayReward;
    UIGem* m_uiGem = nullptr;

    void OnClickShowAds();
    void OnClickClose();
    void SetRewards();

    void AndroidBackKey() override;
    void AddButtonEvent() override;
    void RemoveButtonEvent() override;
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetTranslate();
    void ChangeAdsState();
    void OnRewarded();
    Engine::FrameTask SetPosition();

    Listeners m_changeEvents;
    Listeners m_buttons;
    // Rewards that arrive after the popup is gone are dropped with it.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
