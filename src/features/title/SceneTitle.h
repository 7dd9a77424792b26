#pragma once
// The title scene. For now it holds its Play button, which starts the game scene on the resumed
// or the last open level; the music starts when the scene is entered.
#include "engine/core/Event.h"
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

namespace Engine {
class Button;
}

class SceneTitle : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneTitle"};

    Engine::Button* m_btnPlay = nullptr;

    void OnClickPlay();
    // The level Play starts: the game in progress, else the first open level.
    static int GetPlayLevel();

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventHandle m_playHandle = 0;
};
