#pragma once
// Skin pictures by kind through the sprite catalogue. A skin row whose picture is missing is
// logged once and drawn with a stand-in: the list shows a placeholder tile, the board the
// default skin's picture, so play goes on.
#include "data/Enums.h"
#include "ui/SpriteManager.h"

namespace SkinSprites {

inline constexpr const char* kPlaceholder = "ui/skin_missing";

// The list and announcement icon: bottle, cap, or the background's icon.
SpriteManager::SpritePtr GetIcon(SKIN_TYPE type, int index);
// What the game draws: bottle, cap, or the full background pattern.
SpriteManager::SpritePtr GetBoardSprite(SKIN_TYPE type, int index);

} // namespace SkinSprites
