#pragma once
// The board's effect sounds, played through the sound manager. One call site for every sound the
// game scene makes, so that tests can listen to which sounds a flow plays.
#include "services/sound/SoundManager.h"

#include <functional>

namespace GameSound {

using SOUND_EFFECT_TYPE = SoundManager::SOUND_EFFECT_TYPE;

void PlayEffect(SOUND_EFFECT_TYPE type);
// Hears every effect played through PlayEffect (tests); an empty function stops listening.
void SetListener(std::function<void(SOUND_EFFECT_TYPE)> listener);

} // namespace GameSound
