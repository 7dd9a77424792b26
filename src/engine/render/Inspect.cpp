/*
 * Reads live scene objects and reports them as plain values, keeping nothing between calls.
 * Describe needs only component fields and canvas groups, while DescribeLabel and TouchArea also
 * take the current view and turn screen quads into pixel boxes. DescribeLabel climbs the parents
 * to look for masks; TouchArea descends the children to look for raycast targets.
 */
#include "engine/render/Inspect.h"

#include <algorithm>
#include <functional>

#include "engine/backend/TextEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Raycast.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectTransform.h"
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
    if (const auto* image = object.GetComponent<Image>()) {
        info.sprite = image->GetSpriteName();
        // An Image overrides the alpha taken from a Text on the same object, and a SpriteRenderer
        // counts only when there is no Image.
        graphicAlpha = image->m_color.a;
    } else if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        info.sprite = sprite->GetSpriteName();
        graphicAlpha = sprite->m_color.a;
    }
    const auto* selectable = object.GetComponent<Selectable>();
    info.interactable = selectable ? selectable->m_interactable && CanvasGroup::AllowsInteraction(object)
                                   : CanvasGroup::AllowsInteraction(object);
    info.alpha = graphicAlpha * CanvasGroup::EffectiveAlpha(object);
    return info;
}

namespace {

ScreenBox Join(const ScreenBox& a, const ScreenBox& b)
{
    return {Vector2{std::min(a[0].x, b[0].x), std::min(a[0].y, b[0].y)},
            Vector2{std::max(a[1].x, b[1].x), std::max(a[1].y, b[1].y)}};
}

bool Inside(const ScreenBox& box, const Rect& clip)
{
    // Half a pixel of overhang still counts as inside: with a clip from 10 to 110, a box from 9.6
    // to 110.4 passes and one ending at 110.6 does not.
    const float slack = 0.5f;
    return box[0].x >= clip.x - slack && box[0].y >= clip.y - slack && box[1].x <= clip.x + clip.width + slack &&
        box[1].y <= clip.y + clip.height + slack;
}

} // namespace

std::optional<LabelInfo> DescribeLabel(const SceneObject& object)
{
    const auto* text = object.GetComponent<Text>();
    if (!text || !text->IsEnabled() || text->m_text.empty())
        return std::nullopt;
    const auto layout = text->GetDrawnLayout();
    if (!layout)
        return std::nullopt;
    const View view = View::Current();
    const Rect bounds = text->GetScreenQuad(view).Bounds();
    const Canvas* canvas = Canvas::Of(object);
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    // Layout positions are multiplied by this to get screen pixels. With a canvas factor of 2 and
    // a screen scale of 3 it is 1.5, so a run at x 40 starts 60 pixels right of the bounds. A
    // factor of zero or less falls back to 1 instead of dividing.
    const float drawScale = scale > 0.0f ? text->GetScreenScale(view) / scale : 1.0f;
    const Color color = text->DrawColor(CanvasGroup::EffectiveAlpha(object));
    LabelInfo info;
    info.drawnSize = text->GetDrawnFontSize();
    info.designSize = text->m_fontSize;
    info.font = text->GetFont();
    for (const TextLine& line : layout->lines)
        for (const TextRun& run : line.runs) {
            LabelRun out;
            out.box = {Vector2{bounds.x + run.x * drawScale, bounds.y + line.y * drawScale},
                       Vector2{bounds.x + (run.x + run.width) * drawScale, bounds.y + (line.y + layout->lineHeight) * drawScale}};
            // A coloured run keeps its own red, green and blue, so the state tint reaches it only
            // through alpha: color.a already holds the text's alpha, the tint's and the groups'.
            out.color = run.colored ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a} : color;
            info.runs.push_back(out);
        }
    // Starts at the parent, so a mask on the object itself does not count. One run cut by one
    // enabled mask is enough to set the flag.
    for (const SceneObject* o = object.GetParent(); o; o = o->GetParent())
        if (const auto* mask = o->GetComponent<RectMask2D>(); mask && mask->IsEnabled())
            for (const LabelRun& run : info.runs)
                info.clipped = info.clipped || !Inside(run.box, mask->GetScreenClip(view));
    return info;
}

std::optional<ScreenBox> TouchArea(const SceneObject& object)
{
    const auto* selectable = object.GetComponent<Selectable>();
    if (!selectable)
        return std::nullopt;
    const View view = View::Current();
    std::optional<ScreenBox> area;
    // Held in a std::function so that the lambda can call itself. An inactive or destroyed object
    // ends the walk for its whole subtree.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
        if (!o.IsActiveSelf() || o.IsDestroyed())
            return;
        for (const auto& component : o.GetComponents()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->IsEnabled() || !graphic->m_raycastTarget)
                continue;
            // Leaves out graphics whose tap goes to another handler. The cast to Component makes
            // both sides of the comparison the same base pointer, as Selectable also derives from
            // PointerHandler.
            if (Input::FindHandler(const_cast<SceneObject*>(&o), false) != static_cast<const Component*>(selectable))
                continue;
            const Rect r = graphic->GetScreenQuad(view).Bounds();
            const ScreenBox box{Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}};
            // The first box is taken as it is, so the empty state never stretches the result to
            // the origin. The joined box also spans any gaps between targets.
            area = area ? Join(*area, box) : box;
        }
        for (const auto& child : o.GetChildren())
            walk(*child);
    };
    walk(object);
    return area;
}

} // namespace Engine
