#include "game/hud/HudComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/hud/UIIngameBottom.h"
#include "game/hud/UIIngameTop.h"
#include "game/hud/UITimer.h"

namespace Hud {

void RegisterComponents()
{
    namespace R = Engine::ComponentRegistry;
    R::Register<UIIngameTop>("UIIngameTop");
    R::Register<UIIngameBottom>("UIIngameBottom");
    R::Register<UITimer>("UITimer");
}

} // namespace Hud
