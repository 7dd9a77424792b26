#pragma once
// Writes the time left until the next local midnight ("HH:MM:SS") into its text every 0.3 seconds
// of real time while enabled (it keeps counting while game time is frozen).
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

class UITimer : public Engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.3f;

    Engine::Text* m_textTime = nullptr;

    void BindFields(Engine::FieldBinder& binder) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::FrameTask RunTimer();
    Engine::TaskHandle m_taskTimer;
};
