#pragma once
// The game scene's root component: the music and the back key (the board is GameManager's).
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

class SceneGame : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneGame"};

    // The back key opens the pause popup.
    void AndroidBackKey() override;

protected:
    void OnEnable() override;
};
