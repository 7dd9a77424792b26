#pragma once
// Calls from the sound manager into the interface above it. The scene and popup manager fills the
// slot when it is made; an empty slot shows nothing, so the sound manager runs and tests on its own.
#include <functional>

namespace SoundLinks {

// A button press: show the press particle at the pointer.
inline std::function<void()> showButtonParticle;

inline void ShowButtonParticle()
{
    if (showButtonParticle)
        showButtonParticle();
}

} // namespace SoundLinks
