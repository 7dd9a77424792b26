#pragma once
// The application root, kept for the whole run: forwards the back key to the scene and popup
// manager, and writes the whole store when the application goes to the background or quits, and
// within a second of a change that asked for it (Save::RequestSave).
// Components hear the pause and the quit in the order they were made, and this root is made
// first: what must be finished before the store is written listens to Save::m_eventBeforeSave.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Main : public Engine::Component {
public:
    // The root among the loaded objects, or a new host object "Main".
    static Main& Instance();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // A requested write waits this long, so that the changes of one moment share it...
    static constexpr double kSaveGatherSeconds = 0.2;
    // ...and, while a pour runs (it would be ended at once), until this age at the latest.
    static constexpr double kSaveLatestSeconds = 0.8;

protected:
    void OnCreate() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void SaveData();

    Engine::EventHandle m_backKey = 0;
};
