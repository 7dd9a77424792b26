/*
 * Plays vibration through SDL on the open game controllers, and on one haptic device when no
 * controller played. Open starts the two SDL subsystems independently, Play looks for new
 * controllers before each effect, and Close releases the handles before it quits the subsystems
 * they belong to.
 */
#include "engine/backend/Rumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr Uint16 kStrength = 0xC000; // three quarters of full power on both motors
}

bool Rumble::Open()
{
    m_controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    m_hapticStarted = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (m_hapticStarted && SDL_NumHaptics() > 0) {
        m_haptic = SDL_HapticOpen(0);
        // A device that cannot do simple rumble is closed again, so a non-null m_haptic is one
        // that Play can use.
        if (m_haptic && SDL_HapticRumbleInit(m_haptic) != 0) {
            SDL_HapticClose(m_haptic);
            m_haptic = nullptr;
        }
    }
    RefreshControllers();
    return m_controllersStarted || m_haptic;
}

void Rumble::Close()
{
    for (SDL_GameController* controller : m_controllers)
        SDL_GameControllerClose(controller);
    m_controllers.clear();
    if (m_haptic)
        SDL_HapticClose(m_haptic);
    m_haptic = nullptr;
    if (m_controllersStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m_hapticStarted)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    m_controllersStarted = m_hapticStarted = false;
}

void Rumble::RefreshControllers()
{
    if (!m_controllersStarted)
        return;
    std::erase_if(m_controllers, [](SDL_GameController* controller) {
        if (SDL_GameControllerGetAttached(controller))
            return false;
        SDL_GameControllerClose(controller);
        return true;
    });
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        // The index i shifts as devices come and go, while the instance id stays with a connected
        // device, so the id tells whether it is already open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known = std::any_of(m_controllers.begin(), m_controllers.end(), [id](SDL_GameController* controller) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
        });
        if (known)
            continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i))
            m_controllers.push_back(controller);
        else
            Log::Warning(std::string("Rumble: cannot open game controller: ") + SDL_GetError());
    }
}

bool Rumble::Play(int milliseconds)
{
    // Negative lengths become 0 here, since the unsigned cast would turn -1 into a huge duration.
    const Uint32 length = static_cast<Uint32>(std::max(0, milliseconds));
    RefreshControllers();
    bool played = false;
    // The call stands to the left of || so that it runs for each controller, even after one has
    // succeeded.
    for (SDL_GameController* controller : m_controllers)
        played = SDL_GameControllerRumble(controller, kStrength, kStrength, length) == 0 || played;
    if (!played && m_haptic)
        played = SDL_HapticRumblePlay(m_haptic, 0.75f, length) == 0;
    return played;
}

} // namespace Engine
