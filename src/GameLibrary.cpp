// The game's entry points for the program (see app/GameHooks.h). Until the game's scenes exist
// there is nothing to register or start, and the program shows its gallery.
#include "app/GameHooks.h"

namespace Game {

void Register() {}
bool Start(const App::Options&) { return false; }
bool StartAutoplay(const App::Options&) { return false; }

} // namespace Game
