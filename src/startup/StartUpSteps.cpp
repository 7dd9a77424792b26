/*
 * Builds the ordered list of loading steps and runs them one by one, turning an exception into a
 * log line and a count. Order matters where steps share state: the sound and language steps read
 * Save::Setting::saveSetting, so they stand after the Save step. Some steps also fill callback
 * slots, through which the controllers and the progress backup reach services.
 */
#include "startup/StartUpSteps.h"

#include <exception>

#include "data/controller/ControllerLinks.h"
#include "data/runtime/Data.h"
#include "data/save/Save.h"
#include "startup/ControllerInit.h"
#include "startup/SceneInit.h"
#include "data/table/Table.h"
#include "data/translate/TranslateManager.h"
#include "engine/core/Log.h"
#include "features/gameservice/GameServiceLinks.h"
#include "features/gameservice/GameServiceManager.h"
#include "features/gameservice/ProgressBackup.h"
#include "startup/AnalyticsLinks.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/ads/AdManager.h"
#include "services/sound/SoundManager.h"

namespace StartUp {

void InitAnalytics()
{
    AnalyticsManager::Instance().Init();
    Analytics::LinkSlots();
}

void InitGameService()
{
    GameServiceManager::Instance().Init();
    GameService::LinkSlots();
    // A restored profile gets the checks a start gives it (pending gems and items, the day, the
    // pass alert, the achievements, the missions) before it is saved.
    ProgressBackup::progressReplaced = [] { Controller::Init(); };
}

void InitSound()
{
    SoundManager& sound = SoundManager::Instance();
    sound.Init();
    // The setting says "on" while both mutes say "off", hence the negation: EnableSound true gives
    // mute false for music and effects alike.
    const bool mute = !Save::Setting::saveSetting.EnableSound;
    sound.MuteBGM(mute);
    sound.m_isMuteSFX = mute;
    Controller::Links::muteBGM = [](bool isMute) { SoundManager::Instance().MuteBGM(isMute); };
    Controller::Links::muteEffect = [](bool isMute) { SoundManager::Instance().SetMuteSFX(isMute); };
}

void InitTranslate()
{
    TranslateManager& translate = TranslateManager::Instance();
    translate.Init();
    translate.SetLanguageData(Save::Setting::saveSetting.language);
}

void InitAds()
{
    AdManager& ads = AdManager::Instance();
    ads.Init();
    ads.ShowBanner(BANNER_TYPE::NORMAL);
}

std::vector<Step> GetSteps()
{
    // Building the list runs nothing; a step's work starts when its run is called.
    return {
        {"Table", [] { Table::LoadData(); }},
        {"Save", [] { Save::LoadData(); }},
        {"Data", [] { Data::LoadData(); }},
        {"Analytics", [] { InitAnalytics(); }},
        {"GameService", [] { InitGameService(); }},
        {"Controller", [] { Controller::Init(); }},
        {"Sound", [] { InitSound(); }},
        {"Translate", [] { InitTranslate(); }},
        {"Ads", [] { InitAds(); }},
        {"ResumeCheck", [] { SceneInit::CheckLoadPlayingGame(); }},
    };
}

int RunSteps(const std::vector<Step>& steps)
{
    int failed = 0;
    for (const Step& step : steps) {
        try {
            // An empty function is skipped and not counted as failed; calling it would throw
            // std::bad_function_call.
            if (step.run)
                step.run();
        } catch (const std::exception& e) {
            ++failed;
            Engine::Log::Error("Start-up step " + step.name + " failed: " + e.what());
        } catch (...) {
            // A thrown value that is not a std::exception has no what() to read, so the step's
            // name is all that is logged.
            ++failed;
            Engine::Log::Error("Start-up step " + step.name + " failed");
        }
    }
    return failed;
}

} // namespace StartUp
