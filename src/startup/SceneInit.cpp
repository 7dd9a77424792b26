/*
 * Takes the program from the loader scene to the terms or the title. OnCreate makes Main before
 * Start launches RunStartUp, so the back key and saving have their owner while the steps run.
 * Failed steps are counted, not treated as a reason to stop.
 */
#include "startup/SceneInit.h"

#include "data/controller/ControllerUser.h"
#include "data/save/SaveHolderIngame.h"
#include "startup/Main.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "features/title/SceneTitle.h"
#include "ui/UIManager.h"
#include "features/terms/SceneTerm.h"

void SceneInit::CheckLoadPlayingGame()
{
    SaveIngame& ingame = Save::Ingame::saveIngame;
    // Only the flag is cleared, the rest of the record stays: level 2 is dropped even with its
    // extra bottle, level 3 with it is kept.
    if (!(ingame.m_isPlaying && ingame.m_isAddBottle && ingame.m_level > 2))
        ingame.m_isPlaying = false;
}

void SceneInit::OnCreate()
{
    Engine::Application::SetRunInBackground(true);
    Engine::Application::SetMultiTouch(false);
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetScreenNeverSleeps(true);
    // The application root lives from here to the end of the run.
    Main::Instance();
}

void SceneInit::Start() { StartTask(RunStartUp()); }

Engine::FrameTask SceneInit::RunStartUp()
{
    m_failedSteps = StartUp::RunSteps(m_steps ? *m_steps : StartUp::GetSteps());
    co_await Engine::WaitSeconds(kWaitSeconds);

    bool toTerms = false;
    try {
        // Either consent due: the terms scene shows the panel that is.
        toTerms = Controller::User::IsCheckKRTerm() || Controller::User::IsCheckEUTerm();
    } catch (const std::exception& e) {
        // toTerms is still false here, so a failed check leads to the title.
        Engine::Log::Error(std::string("Start-up terms check failed: ") + e.what());
    }
    if (toTerms)
        UIManager::Instance().SetScene<SceneTerm>(true);
    else
        UIManager::Instance().SetScene<SceneTitle>(true);
}
