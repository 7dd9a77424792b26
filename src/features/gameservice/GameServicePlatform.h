#pragma once
// The platform's game service behind the game service manager, chosen by the composition root at
// start-up (the local service on the desktop and the web). Empty: the player stays signed out.
#include <functional>
#include <memory>

#include "features/gameservice/IGameService.h"

namespace GameServicePlatform {

inline std::function<std::unique_ptr<IGameService>()> createGameService;

} // namespace GameServicePlatform
