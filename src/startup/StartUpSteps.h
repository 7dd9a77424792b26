#pragma once
// The loading steps of the start-up, run in one frame in this order. Each step is guarded: a step
// that throws is logged ("Start-up step NAME failed: ...") and the next one runs, so the start-up
// always reaches its scene change.
#include <functional>
#include <string>
#include <vector>

namespace StartUp {

struct Step {
    std::string name;
    std::function<void()> run;
};

// Table, Save, Data, Analytics, GameService, Controller, Sound, Translate, Ads, ResumeCheck.
std::vector<Step> GetSteps();
// Runs every step in order; the number of steps that failed.
int RunSteps(const std::vector<Step>& steps);

// Step 4: analytics, and the analytics slots of the HUD, items and level clear.
void InitAnalytics();
// Step 5: the game service, and the slots of the achievements, the leaderboard score and the
// title's rank button.
void InitGameService();
// Step 7: the sound manager with both mutes taken from the saved sound setting; the controllers
// reach its mutes through their links from now on.
void InitSound();
// Step 8: the localisation table with the saved language.
void InitTranslate();
// Step 9: advertisements and the bottom banner.
void InitAds();

} // namespace StartUp
