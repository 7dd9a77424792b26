#pragma once
// The game scene's root component (its play, board and HUD arrive with the game scene itself).
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

class SceneGame : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneGame"};

protected:
    void OnEnable() override;
};
