#pragma once
// The title scene, the lobby between start-up and play: the player's standing (the highest
// cleared level, its IQ and the IQ character with its name), the gem counter, and the Play,
// leaderboard, daily-free, pass and shop buttons, the last two with their alert markers. Entering
// it renews the day when the calendar has moved on; the back key is ignored here.
#include "ui/Listeners.h"
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine
class UIGem;

class SceneTitle : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneTitle"};

    Engine::SceneObject* m_transRootUIGem = nullptr;
    Engine::Text* m_textLastOpenLevel = nullptr;
    Engine::RectTransform* m_rectIQ = nullptr;
    Engine::Text* m_textIQ = nullptr;
    Engine::Image* m_imgQIcon = nullptr;
    Engine::Text* m_textIQName = nullptr;
    Engine::Button* m_btnRank = nullptr;
    Engine::Button* m_btnDailyFree = nullptr;
    Engine::SceneObject* m_objAlertDailyFree = nullptr;
    Engine::Button* m_btnPass = nullptr;
    Engine::SceneObject* m_objAlertPass = nullptr;
    Engine::Button* m_btnShop = nullptr;
    Engine::Button* m_btnPlay = nullptr;
    UIGem* m_uiGem = nullptr;
    // The button labels.
    Engine::Text* m_textPlay = nullptr;
    Engine::Text* m_textRank = nullptr;
    Engine::Text* m_textDailyFree = nullptr;
    Engine::Text* m_textPass = nullptr;
    Engine::Text* m_textShop = nullptr;

    // The level Play starts: the game in progress, else the first open level.
    static int GetPlayLevel();

    void AndroidBackKey() override {}
    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickPlay();
    void OnClickShop();
    void OnClickRank();
    void OnClickDailyFree();
    void OnClickReward();
    void SetAlertDailyFree();
    void SetAlertPass();
    void SetTranslate();
    void SetLevelIQ();
    Engine::FrameTask SetIQPosition();
    Engine::FrameTask SetNamePosition();

    Listeners m_listeners;
};
