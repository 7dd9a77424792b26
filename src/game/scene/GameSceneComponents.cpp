#include "game/scene/GameSceneComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/scene/GameManager.h"
#include "game/scene/UIPopupNoHint.h"
#include "game/scene/UIPopupTutorial.h"
#include "game/view/BallItem.h"
#include "game/view/BottleItem.h"
#include "ui/UILinks.h"

namespace GameScene {

namespace {

// Each skin the clear opened is announced in turn, then the next level starts.
void EndLevelAfterNewSkins()
{
    if (UILinks::ShowNextNewSkin(EndLevelAfterNewSkins))
        return;
    if (GameManager* manager = GameManager::Find())
        manager->EndLevel();
}

} // namespace

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<GameManager>("GameManager");
    R::Register<BottleItem>("BottleItem");
    R::Register<BallItem>("BallItem", BallItem::ReadProperties);
    R::Register<UIPopupTutorial>("UIPopupTutorial");
    R::Register<UIPopupNoHint>("UIPopupNoHint");
    // Until the level-clear and result popups exist, a finished level announces the skins it
    // opened and goes on to the next one.
    if (!UILinks::openPopupClear)
        UILinks::openPopupClear = [] { EndLevelAfterNewSkins(); };
}

} // namespace GameScene
