#pragma once
// The one place that turns a ball colour, a skin index, a mission kind or an IQ character number
// into a sprite resource name, and loads that sprite (every call asks the loader; no cache here).
// A name with no sprite behind it gives none.
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace SpriteManager {

using SpritePtr = std::shared_ptr<const Engine::Sprite>;

// The resource names: "ball/ball{color+1}", "ball/symbol{color+1}", "bottle/bottle{index+1}", "cap/cap{index+1}",
// "pattern/pattern{index+1}", "bg_icon/skin_bg_icon{index+1}", "dailyMission/mission{index}",
// "iq_character/{index+1:D2}".
std::string GetBallName(int color);
std::string GetBallSymbolName(int color);
std::string GetBottleName(int index);
std::string GetCapCatName(int index);
std::string GetBGName(int index);
std::string GetBGIconName(int index);
std::string GetDailyMissionIconName(int index);
std::string GetIQCharacterName(int index);

SpritePtr GetBall(int color);
// The white symbol drawn over a ball of the colour when the Symbols setting is on.
SpritePtr GetBallSymbol(int color);
SpritePtr GetBottle(int index);
SpritePtr GetCapCat(int index);
SpritePtr GetBG(int index);
SpritePtr GetBGIcon(int index);
SpritePtr GetDailyMissionIcon(int index);
SpritePtr GetIQCharacter(int index);

} // namespace SpriteManager
