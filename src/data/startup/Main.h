#pragma once
// The application root, kept for the whole run: forwards the back key to the scene and popup
// manager, and writes the whole store when the application goes to the background or quits.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Main : public Engine::Component {
public:
    // The root among the loaded objects, or a new host object "Main".
    static Main& Instance();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::EventHandle m_backKey = 0;
};
