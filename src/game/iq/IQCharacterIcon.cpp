/*
 * Checks that the character has a picture before touching the image, so the result tells about the
 * picture even when the image is null.
 */
#include "game/iq/IQCharacterIcon.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "ui/SpriteManager.h"

namespace IQCharacterIcon {

bool Set(Engine::Image* image, int characterIndex, float scale)
{
    if (!SpriteManager::GetIQCharacter(characterIndex)) {
        Engine::Log::Error("No IQ character picture for index " + std::to_string(characterIndex));
        return false;
    }
    if (!image)
        return true;
    image->SetSprite(SpriteManager::GetIQCharacterName(characterIndex));
    // The native size is restored before scaling, so repeated calls do not multiply up: a picture
    // 100 wide gives 130 at 1.3 each time.
    image->SetNativeSize();
    if (auto* rect = image->GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta(rect->GetSizeDelta() * scale);
    return true;
}

} // namespace IQCharacterIcon
