#pragma once
// The daily reward popups over the real start-up, with a stand-in rewarded advertisement and an
// offscreen backend for pictures of each screen.
#include <string>

#include "../hud/HudFixture.h"
#include "data/save/Save.h"
#include "engine/backend/Backend.h"
#include "startup/ControllerInit.h"
#include "ui/UIManager.h"

namespace RewardTest {

class RewardFixture : public HudTest::HudFixture {
protected:
    RewardFixture()
    {
        Engine::BackendOptions options;
        options.headless = true;
        options.width = 720;
        options.height = 1280;
        m_backendOk = m_backend.Init(options);
        Engine::Templates::LoadScene("SceneTitle");
        harness.Frames(2);
    }
    ~RewardFixture() override
    {
        harness.world.reset();
        m_backend.Shutdown();
    }

    // Writes the current screen to the build folder (looked at by hand, compared by tests).
    void Shot(const std::string& name)
    {
        if (!m_backendOk)
            return;
        m_backend.Render(*harness.world);
        m_backend.SaveScreenshot(std::string(BALLPOUR_BINARY_DIR) + "/" + name + ".png");
    }

    Engine::Backend m_backend;
    bool m_backendOk = false;
};

} // namespace RewardTest
