/*
 * Finds a skin's picture by kind and index and chooses what to show when there is none. Both
 * public functions go through Load and differ in the name they ask for and in their fallback.
 */
#include "ui/SkinSprites.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace SkinSprites {

namespace {

std::string Name(SKIN_TYPE type, int index, bool isIcon)
{
    switch (type) {
    case SKIN_TYPE::CAP:
        return SpriteManager::GetCapCatName(index);
    case SKIN_TYPE::BOTTLE:
        return SpriteManager::GetBottleName(index);
    case SKIN_TYPE::BG:
        break;
    }
    // Only backgrounds have a separate icon; for caps and bottles isIcon changes nothing.
    return isIcon ? SpriteManager::GetBGIconName(index) : SpriteManager::GetBGName(index);
}

// The picture by its catalogue name; a missing one is logged once.
SpriteManager::SpritePtr Load(SKIN_TYPE type, int index, bool isIcon)
{
    const std::string name = Name(type, index, isIcon);
    if (auto sprite = Engine::Sprites::Get(name))
        return sprite;
    // The set lasts as long as the program, so a list that asks for the same missing picture again
    // adds no further log lines.
    static std::set<std::string> logged;
    if (logged.insert(name).second)
        Engine::Log::Error("Skin " + std::to_string(index) + " has no picture " + name + "; a stand-in is drawn");
    return nullptr;
}

} // namespace

SpriteManager::SpritePtr GetIcon(SKIN_TYPE type, int index)
{
    if (auto sprite = Load(type, index, true))
        return sprite;
    return Engine::Sprites::Get(kPlaceholder);
}

SpriteManager::SpritePtr GetBoardSprite(SKIN_TYPE type, int index)
{
    if (auto sprite = Load(type, index, false))
        return sprite;
    // Index 0 has just failed itself, so asking for it again would be pointless and the caller
    // gets null.
    return index == 0 ? nullptr : Load(type, 0, false);
}

} // namespace SkinSprites
