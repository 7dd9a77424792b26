/*
 * Gathers what an object's components show into one ObjectInfo, leaving the defaults where a
 * component is absent.
 */
#include "engine/render/Inspect.h"

#include "engine/core/SceneObject.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Selectable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace Engine {

ObjectInfo Describe(const SceneObject& object)
{
    ObjectInfo info;
    float graphicAlpha = 1.0f;
    if (const auto* text = object.GetComponent<Text>()) {
        info.text = text->m_text;
        graphicAlpha = text->m_color.a;
    }
    // Runs after the text, so an image or sprite on the same object replaces the text's alpha.
    // Image comes before SpriteRenderer.
    if (const auto* image = object.GetComponent<Image>()) {
        info.sprite = image->GetSpriteName();
        graphicAlpha = image->m_color.a;
    } else if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        info.sprite = sprite->GetSpriteName();
        graphicAlpha = sprite->m_color.a;
    }
    const auto* selectable = object.GetComponent<Selectable>();
    info.interactable = selectable ? selectable->m_interactable && CanvasGroup::AllowsInteraction(object)
                                   : CanvasGroup::AllowsInteraction(object);
    // Uses the plain colour alpha; a graphic's state tint is not counted, so the drawn alpha can
    // be lower.
    info.alpha = graphicAlpha * CanvasGroup::EffectiveAlpha(object);
    return info;
}

} // namespace Engine
