#pragma once
// The answer to a tap on something that is not open yet: the thing shakes from side to side for a
// moment and a short "locked" sound plays. Runs on unscaled time, so it also works while a popup
// has stopped the game's clock.
//
//   UIShake::Play(&m_btnLevel->GetGameObject());
#include "engine/core/Component.h"
#include "engine/core/FrameTask.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Vector3.h"

namespace Engine {
class SceneObject;
}

class UIShake : public Engine::Component {
public:
    static constexpr float kSeconds = 0.3f;
    static constexpr float kAmplitude = 12.0f; // reference pixels

    // Shakes `target` (a shaker is added to it once) and plays the sound; nothing for null.
    static void Play(Engine::SceneObject* target);
    bool IsShaking() const { return m_task.IsValid(); }

protected:
    void OnDisable() override;

private:
    void Shake();
    Engine::FrameTask RunShake();

    Engine::TaskHandle m_task;
    Engine::Vector3 m_rest{};
};
