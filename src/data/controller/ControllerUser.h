#pragma once
// Player-wide rules: the gem balance with its pending gems, the day rollover, the terms checks,
// the spacing of between-levels interstitials and the silence around full-screen advertisements.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Controller::User {

inline Engine::Event m_eventChangeGem;

// Adds to the balance (negative to spend; spending counts towards the USE_GEM mission).
void AddGem(int gem);
// Adds to the pending gems; the balance shows them after CheckPrevGem.
void AddPrevGem(int gem);
void CheckPrevGem();
void ClearLevel();

// Starts a new day when a whole day has passed since the stored local midnight. A stored day
// later than today (a clock once set ahead) becomes today, logged, without a new day.
void CheckNewDate();
// Ticks (100 ns) from now to the next local midnight, and that span as "HH:MM:SS".
int64_t GetRemainNextDay();
std::string GetStrRemainNextDay();

bool IsCheckKRTerm();
bool IsCheckEUTerm();

bool IsEnableInterstitialTime();
void SetShowInterstitialAdsTime();
void SystemPause(bool isPause);

} // namespace Controller::User
