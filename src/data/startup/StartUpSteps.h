#pragma once
// The loading steps of the start-up, run in one frame in this order. Each step is guarded: a step
// that throws is logged ("Start-up step NAME failed: ...") and the next one runs, so the start-up
// always reaches its scene change. Analytics and the game service have no step yet: once they
// are built, analytics goes after the runtime records and the game service after analytics.
#include <functional>
#include <string>
#include <vector>

namespace StartUp {

struct Step {
    std::string name;
    std::function<void()> run;
};

// Table, Save, Data, Controller, Sound, Translate, Ads, ResumeCheck.
std::vector<Step> GetSteps();
// Runs every step in order; the number of steps that failed.
int RunSteps(const std::vector<Step>& steps);

// Step 7: the sound manager with both mutes taken from the saved sound setting; the controllers
// reach its mutes through their links from now on.
void InitSound();
// Step 8: the localisation table with the saved language.
void InitTranslate();
// Step 9: advertisements and the bottom banner.
void InitAds();

} // namespace StartUp
