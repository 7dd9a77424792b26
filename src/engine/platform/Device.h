#pragma once
// What the device tells the game: screen, locale, haptics and opening web addresses. The backend
// fills these in; without a backend they hold desktop defaults so that logic runs anywhere.
#include <functional>
#include <string>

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

} // namespace Engine
