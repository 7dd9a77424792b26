#pragma once
// The player's settings: language, sound and vibration, the ball symbols, the buzz, and the cloud-data pair.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Event.h"

namespace Controller::Setting {

inline Engine::Event m_eventChangeLanguage;
inline Engine::Event m_eventChangeSound;
inline Engine::Event m_eventChangeVibrator;
inline Engine::Event m_eventChangeSymbol;

// Steps to the next language (IT is followed by EN) and announces it with the font-change flag set.
void ChangeLanguage();
void ChangeSound();
void ChangeVibrator();
// Shows or hides the colour symbols on the balls; announces a change.
void SetSymbol(bool isEnable);
void ChangeSymbol();
// One buzz, only while vibration is on.
void Vibrate(int64_t milliseconds);

std::vector<uint8_t> SaveCloudData();
// Applies a payload and rebuilds the runtime records. A payload that does not decode is logged,
// replaces nothing and gives false.
bool LoadCloudData(std::span<const uint8_t> saveData);

} // namespace Controller::Setting
