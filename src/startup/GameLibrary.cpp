// The game's entry points for the program (see app/GameHooks.h): its component types and its
// first scene, the loader "SceneInit".
#include "app/GameHooks.h"

#include "app/Options.h"

#include "data/controller/ControllerLinks.h"
#include "data/save/Save.h"
#include "engine/core/Log.h"
#include "features/gameservice/ProgressBackup.h"
#include "startup/StartUpComponents.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "features/FeatureComponents.h"
#include "features/shop/ShopComponents.h"
#include "features/skin/SkinComponents.h"
#include "features/title/TitleComponents.h"
#include "features/pause/PauseComponents.h"
#include "features/terms/TermsComponents.h"
#include "startup/StandIns.h"
#include "game/hud/HudComponents.h"
#include "game/result/LevelEndComponents.h"
#include "startup/Autoplay.h"
#include "game/scene/GameSceneComponents.h"
#include "game/scene/SceneGame.h"
#include "services/ads/AdsComponents.h"
#include "device/NativeManager.h"
#include "ui/UIComponents.h"
#include "ui/popup/PopupComponents.h"

namespace Game {

// Makes the component types known by name and fills the link slots; it loads no scene itself. It
// has to run before Start, whose scene load relies on the registered types.
void Register()
{
    UI::RegisterComponents();
    UI::Link();
    StartUp::RegisterComponents();
    Ads::RegisterComponents();
    Title::RegisterComponents();
    Title::Link();
    Terms::RegisterComponents();
    // Sets the factories for ads, the game service and analytics, so it must come before anything
    // creates one of them.
    StandIns::Choose();
    Engine::ComponentRegistry::Register<SceneGame>("SceneGame");
    GameScene::RegisterComponents();
    LevelEnd::RegisterComponents();
    Hud::RegisterComponents();
    Hud::LinkAdManager();
    UI::RegisterPopupComponents();
    Pause::RegisterComponents();
    Pause::Link();
    Features::RegisterComponents();
    Features::LinkPopups();
    Shop::RegisterComponents();
    Shop::Link();
    Skin::RegisterComponents();
    Skin::Link();
    // The slot holds seconds as float, which grows coarser with time: from 131072 s (about 36
    // hours) on, its steps are 1/64 s or more.
    Controller::Links::realtimeSinceStartup = [] { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); };
}

bool Start(const App::Options& options)
{
    // Set before the scene is loaded, so that the start-up steps already find it.
    NativeManager::SetDevelopment(options.dev);
    Engine::Templates::LoadScene("SceneInit");
    return true;
}

// Only adds the driver object and loads no scene: Autoplay::Run then waits up to 20 seconds for
// the title or the game.
bool StartAutoplay(const App::Options& options)
{
    Autoplay::Create(options.autoplay, options.screenshotDir);
    return true;
}

int TransferProgress(const App::Options& options)
{
    // Loaded first, so that the transfer starts from the stored progress and not from empty
    // records.
    Save::LoadData();
    std::string error;
    // With both paths given the export wins and nothing is imported; force matters to the import
    // alone.
    const bool isExport = !options.exportProgress.empty();
    const bool done = isExport ? ProgressBackup::ExportToFile(options.exportProgress, error)
                               : ProgressBackup::ImportFromFile(options.importProgress, error, options.force);
    if (!done) {
        Engine::Log::Error(std::string(isExport ? "Export" : "Import") + " of the progress failed: " + error);
        return 1;
    }
    Engine::Log::Info(isExport ? "Progress written to " + options.exportProgress
                               : "Progress replaced by " + options.importProgress);
    return 0;
}

} // namespace Game
