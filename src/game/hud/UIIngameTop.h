#pragma once
// The top bar of the game scene: the level number, pause, and the aids paid for by a rewarded
// advertisement (restart, skip, the extra bottle), the daily missions, and the markers of a new
// skin and of a daily mission ready to collect.
#include <memory>

#include "engine/core/Component.h"
#include "ui/Listeners.h"

namespace Engine {
class Button;
class Image;
class Text;
class SceneObject;
} // namespace Engine
class GameManager;

class UIIngameTop : public Engine::Component {
public:
    GameManager* m_gameManager = nullptr;
    Engine::Text* m_textLevel = nullptr;
    Engine::Text* m_textLevelValue = nullptr;
    Engine::Button* m_btnPause = nullptr;
    Engine::Button* m_btnReset = nullptr;
    Engine::Button* m_btnSkip = nullptr;
    Engine::Text* m_textSkip = nullptr;
    Engine::Button* m_btnAddBottle = nullptr;
    Engine::Image* m_imgAddBottlePad = nullptr;
    Engine::Image* m_imgAddBottleAdsIcon = nullptr;
    Engine::Image* m_imgAddBottleIcon = nullptr;
    Engine::Button* m_btnDailyMission = nullptr;
    Engine::SceneObject* m_objAlertNewSkin = nullptr;
    Engine::SceneObject* m_objAlertDailyMisison = nullptr;
    bool m_isLockSkinAlert = false;
    // Label font sizes; longer translations shrink to fit, down to the smallest.
    static constexpr int kLevelLabelSize = 28;
    static constexpr int kSkipLabelSize = 34;
    static constexpr int kMinLabelSize = 18;

    void OnClickPause();
    void OnClickReset();
    void OnClickSkip();
    void OnClickAddBottle();
    void OnClickDailyMission();

    void OnChangeLanguage();
    void OnChangeAddBottle();
    void OnChangeSkinAlert();
    void OnChangeDailyMission();
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameManager* FindGameManager();
    // The game is over for this bar (completed or skipped) or the scene is being left: the aids do
    // nothing and offer no advertisement.
    bool IsLocked() const;
    void SetLevel();
    Listeners m_listeners;
    // Rewards that arrive after this bar is gone (the scene changed) are dropped.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    // The level was skipped: the bar no longer acts on this game.
    bool m_isSkipped = false;
};
