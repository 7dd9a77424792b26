/*
 * Ties the controller, bottle, ball and two popup classes to the names that templates use for
 * them; BallItem alone also hands over a function that reads its own properties.
 */
#include "game/scene/GameSceneComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/scene/GameManager.h"
#include "game/scene/UIPopupNoHint.h"
#include "game/scene/UIPopupTutorial.h"
#include "game/view/BallItem.h"
#include "game/view/BottleItem.h"

namespace GameScene {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<GameManager>("GameManager");
    R::Register<BottleItem>("BottleItem");
    R::Register<BallItem>("BallItem", BallItem::ReadProperties);
    R::Register<UIPopupTutorial>("UIPopupTutorial");
    R::Register<UIPopupNoHint>("UIPopupNoHint");
}

} // namespace GameScene
