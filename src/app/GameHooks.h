#pragma once
// Where the game plugs into the program. The game library defines these three functions; the
// program calls them in this order after the engine is up (window, assets, preferences, the
// engine's component types):
//   Game::Register()           registers the game's component types
//   Game::Start(options)       builds the first scene; false when the game has none yet, and the
//                              program shows the widget gallery instead
//   Game::StartAutoplay(opts)  with --autoplay N: starts playing N levels through real taps and
//                              quits when done; false when the game cannot autoplay yet, and the
//                              program then shows the first scene for a few seconds, writes a
//                              screenshot to --screenshot-dir and quits
//   Game::TransferProgress(o)  with --export-progress / --import-progress, instead of the rest
//                              (no window): the exit status, 0 when the file was written or read
namespace App {
struct Options;
}

namespace Game {

void Register();
bool Start(const App::Options& options);
bool StartAutoplay(const App::Options& options);
int TransferProgress(const App::Options& options);

} // namespace Game
