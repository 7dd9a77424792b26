#pragma once
// What the device tells the game: screen, locale, haptics and opening web addresses. The backend
// fills these in; without a backend they hold desktop defaults so that logic runs anywhere.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

namespace Screen {
int Width();
int Height();
float Dpi();
// Pixels, bottom-left origin.
Rect SafeArea();
void Set(int width, int height, float dpi, Rect safeArea);
} // namespace Screen

namespace Locale {
// ISO 639-1 language ("ko"), ISO 3166 country ("KR") and ISO 15924 script ("Hant") of the
// device; empty when unknown.
std::string Language();
std::string Country();
std::string Script();
void Set(std::string language, std::string country, std::string script = {});
} // namespace Locale

namespace Haptics {
// Vibrates for the given milliseconds where the device can; nothing otherwise.
void Vibrate(int milliseconds);
void SetHandler(std::function<void(int milliseconds)> handler);
} // namespace Haptics

namespace OpenURL {
void Open(const std::string& address);
void SetHandler(std::function<void(const std::string&)> handler);
} // namespace OpenURL

// Files the player keeps and picks themselves (the web page: a download and a file picker). Without
// a handler (the desktop) there are none and the calls answer false.
namespace PlayerFiles {
using Picked = std::function<void(std::vector<std::uint8_t> bytes, double modifiedMs)>;
struct Handler {
    std::function<bool(const std::string& name, const std::vector<std::uint8_t>& bytes)> offer;
    std::function<bool(Picked picked)> pick;
};
bool Available();
// Offers `bytes` as a file called `name`.
bool Offer(const std::string& name, const std::vector<std::uint8_t>& bytes);
// `picked` hears the file the player picks, not at all when they pick none.
bool Pick(Picked picked);
void SetHandler(Handler handler);
} // namespace PlayerFiles

// The full-screen switch where the platform has one the game turns (a browser page).
namespace Fullscreen {
struct Handler {
    std::function<bool()> available;
    std::function<bool()> isOn;
    std::function<void(bool)> set;
};
bool Available();
bool IsOn();
void Set(bool on);
void SetHandler(Handler handler);
} // namespace Fullscreen

} // namespace Engine
