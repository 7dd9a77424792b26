#pragma once
// Points the game-service slots at the game service: the achievements and the leaderboard score
// of a first clear, and the title's rank button (the leaderboard, signing in first when needed).
namespace GameService {

void LinkSlots();
// The rank button's action: the leaderboard when signed in; otherwise a sign-in, and the
// leaderboard when it succeeds (nothing more when it fails or is cancelled).
void ShowLeaderboardSigningIn();

} // namespace GameService
