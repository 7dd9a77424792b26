/*
 * Builds sprite resource names from numbers and fetches the sprites by those names. Each loader
 * calls its matching name function, so a name format is changed in one place. No range is checked
 * here: a negative or too large number still makes a name, and the lookup settles whether a sprite
 * exists.
 */
#include "ui/SpriteManager.h"

#include <cstdio>

#include "engine/render/Sprite.h"

namespace SpriteManager {
namespace {

std::string Numbered(const char* prefix, long long number) { return prefix + std::to_string(number); }

SpritePtr Load(const std::string& name) { return Engine::Sprites::Get(name); }

} // namespace

// Adding 1LL widens the sum to long long, so even the largest int does not overflow. Colour 0
// gives "ball/ball1".
std::string GetBallName(int color) { return Numbered("ball/ball", color + 1LL); }
std::string GetBallSymbolName(int color) { return Numbered("ball/symbol", color + 1LL); }
std::string GetBottleName(int index) { return Numbered("bottle/bottle", index + 1LL); }
std::string GetCapCatName(int index) { return Numbered("cap/cap", index + 1LL); }
std::string GetBGName(int index) { return Numbered("pattern/pattern", index + 1LL); }
std::string GetBGIconName(int index) { return Numbered("bg_icon/skin_bg_icon", index + 1LL); }
// The number is used without adding one: 0 gives "dailyMission/mission0".
std::string GetDailyMissionIconName(int index) { return Numbered("dailyMission/mission", index); }

std::string GetIQCharacterName(int index)
{
    char digits[24];
    // Pads to at least two digits without cutting longer numbers: index 0 gives "01" and index 99
    // gives "100".
    std::snprintf(digits, sizeof digits, "%02lld", index + 1LL);
    return std::string("iq_character/") + digits;
}

SpritePtr GetBall(int color) { return Load(GetBallName(color)); }
SpritePtr GetBallSymbol(int color) { return Load(GetBallSymbolName(color)); }
SpritePtr GetBottle(int index) { return Load(GetBottleName(index)); }
SpritePtr GetCapCat(int index) { return Load(GetCapCatName(index)); }
SpritePtr GetBG(int index) { return Load(GetBGName(index)); }
SpritePtr GetBGIcon(int index) { return Load(GetBGIconName(index)); }
SpritePtr GetDailyMissionIcon(int index) { return Load(GetDailyMissionIconName(index)); }
SpritePtr GetIQCharacter(int index) { return Load(GetIQCharacterName(index)); }

} // namespace SpriteManager
