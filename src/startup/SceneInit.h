#pragma once
// The loader scene's component: fixes the run settings when created, then in its first frame
// runs the loading steps, waits 1.5 s of game time and changes to the terms scene (when the
// Korean or the European consent is due) or the title scene.
#include <optional>
#include <vector>

#include "startup/StartUpSteps.h"
#include "engine/core/Component.h"

class SceneInit : public Engine::Component {
public:
    static constexpr float kWaitSeconds = 1.5f;

    // The resume check: a saved game stays in progress only when it was, its extra bottle had
    // been added and its level is above 2.
    static void CheckLoadPlayingGame();

    // Replaces the loading steps (tests break them one at a time).
    void SetSteps(std::vector<StartUp::Step> steps) { m_steps = std::move(steps); }
    int GetFailedSteps() const { return m_failedSteps; }

protected:
    void OnCreate() override;
    void Start() override;

private:
    Engine::FrameTask RunStartUp();

    std::optional<std::vector<StartUp::Step>> m_steps;
    int m_failedSteps = 0;
};
