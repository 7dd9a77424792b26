#pragma once
// Vibration on the desktop: the rumble of every connected game controller (those plugged in later
// too), or else SDL's haptic device 0. Play does nothing on a machine with neither.
#include <vector>

struct _SDL_GameController;
struct _SDL_Haptic;

namespace Engine {

class Rumble {
public:
    Rumble() = default;
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;
    ~Rumble() { Close(); }

    // Starts SDL's game-controller and haptic parts; false when neither is available.
    bool Open();
    void Close();
    // Rumbles for `milliseconds`; false when nothing could.
    bool Play(int milliseconds);

private:
    // Opens the controllers plugged in since the last call and forgets the ones pulled out.
    void RefreshControllers();

    std::vector<_SDL_GameController*> m_controllers;
    _SDL_Haptic* m_haptic = nullptr;
    bool m_controllersStarted = false;
    bool m_hapticStarted = false;
};

} // namespace Engine
