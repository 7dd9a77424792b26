/*
 * Makes the title feature reachable from outside: its components by name, its scene through a
 * UILinks hook.
 */
#include "features/title/TitleComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "features/title/SceneTitle.h"
#include "game/result/UIPopupReview.h"
#include "ui/UILinks.h"
#include "ui/UIManager.h"

namespace Title {

void RegisterComponents()
{
    Engine::ComponentRegistry::Register<SceneTitle>("SceneTitle");
    Engine::ComponentRegistry::Register<UIPopupReview>("UIPopupReview");
}

void Link()
{
    // Callers need only UILinks, not SceneTitle; both callbacks arrive by value and are moved on
    // to the scene change.
    UILinks::setSceneTitle = [](std::function<bool()> isShowNextScene, std::function<void()> onCompleteFadeOut) {
        UIManager::Instance().SetScene<SceneTitle>(std::move(isShowNextScene), std::move(onCompleteFadeOut));
    };
}

} // namespace Title
