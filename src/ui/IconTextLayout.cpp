/*
 * Reads both sizes before it moves either object, so a repeated call with unchanged sizes gives
 * the same layout.
 */
#include "ui/IconTextLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace IconTextLayout {

void Place(Engine::RectTransform* icon, Engine::Text* text, float gap)
{
    if (!icon || !text)
        return;
    const Engine::RectTransform* box = text->GetGameObject().GetComponent<Engine::RectTransform>();
    const float preferred = text->GetPreferredWidth();
    const float w = box ? std::min(preferred, box->GetSize().x) : preferred;
    // With w at 100, an icon 40 wide and a gap of 5, the icon goes to -55 and the text to 25.
    icon->GetTransform().SetLocalPosition({-(0.5f * w + gap), 0.0f, 0.0f});
    text->GetTransform().SetLocalPosition({0.5f * icon->GetSize().x + gap, 0.0f, 0.0f});
}

} // namespace IconTextLayout
