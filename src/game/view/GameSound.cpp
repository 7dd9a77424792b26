/*
 * Passes each effect to the listener, if one is set, and then to the sound manager; SetListener
 * replaces the single listener held here.
 */
#include "game/view/GameSound.h"

namespace GameSound {
namespace {
std::function<void(SOUND_EFFECT_TYPE)>& Listener()
{
    static std::function<void(SOUND_EFFECT_TYPE)> listener;
    return listener;
}
} // namespace

void PlayEffect(SOUND_EFFECT_TYPE type)
{
    if (Listener())
        Listener()(type);
    SoundManager::Instance().PlayEffectSound(type);
}

void SetListener(std::function<void(SOUND_EFFECT_TYPE)> listener) { Listener() = std::move(listener); }

} // namespace GameSound
