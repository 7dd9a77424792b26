#pragma once
// Twinkling stars: every half second of game time the next star in turn is switched off and on
// again, so that its own animation restarts; all stars start hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"

class UIStarEffect : public Engine::Component {
public:
    std::vector<Engine::SceneObject*> m_arrayStars;

    static constexpr float kIntervalSeconds = 0.5f;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::FrameTask ShowStars();
    Engine::TaskHandle m_task;
};
