#pragma once
// The terms scene. Until the consent screens exist it continues straight to the title.
#include "ui/SceneBase.h"
#include "ui/SceneName.h"

class SceneTerm : public SceneBase {
public:
    static constexpr SceneName sceneName{"SceneTerm"};

    void OnLoadedComplete() override;
};
