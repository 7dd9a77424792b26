/*
 * Connects component type names to the code that fills a component from its JSON properties.
 * RegisterEngineComponents gives the registry a name, a type and, where there are properties to
 * read, a reader: short ones are lambdas, longer ones the functions above it. A reader hands the
 * component's own field to Read where it can, and goes through a local where the value must be
 * converted or passed to a setter. ReadGraphic and ReadSelectable hold the properties that several
 * types share. A bad image type or text alignment is logged and reading goes on.
 */
#include "engine/render/EngineComponents.h"

#include "engine/backend/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/JsonProps.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RecyclingList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ScrollRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/Toggle.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace Engine {
namespace {

using nlohmann::json;
namespace P = JsonProps;

void ReadRect(RectTransform& c, const json& j)
{
    P::Read(j, "RectTransform", "anchorMin", c.m_anchorMin);
    P::Read(j, "RectTransform", "anchorMax", c.m_anchorMax);
    P::Read(j, "RectTransform", "pivot", c.m_pivot);
    P::Read(j, "RectTransform", "sizeDelta", c.m_sizeDelta);
    // The position goes through a setter, so it is read into a local first. Without the Has check,
    // a layout that leaves the property out would still call the setter and overwrite the
    // component's position with that local.
    if (P::Has(j, "anchoredPosition")) {
        Vector2 p;
        P::Read(j, "RectTransform", "anchoredPosition", p);
        c.SetAnchoredPosition(p);
    }
}

// Shared by Image, Text and RaycastArea; `type` is the name of the component being read and goes
// to Read with each property.
void ReadGraphic(Graphic& c, const json& j, const char* type)
{
    P::Read(j, type, "color", c.m_color);
    P::Read(j, type, "raycastTarget", c.m_raycastTarget);
}

void ReadImage(Image& c, const json& j)
{
    ReadGraphic(c, j, "Image");
    std::string sprite, type, fill;
    P::Read(j, "Image", "sprite", sprite);
    // An empty name means that no sprite was given, so SetSprite is not called and the component
    // keeps what it has.
    if (!sprite.empty())
        c.SetSprite(sprite);
    P::Read(j, "Image", "imageType", type);
    // "Simple" and a missing type both leave m_type as it was and log nothing. Any other unknown
    // word is logged, and m_type stays unchanged then too.
    if (type == "Sliced")
        c.m_type = Image::Type::SLICED;
    else if (type == "Filled")
        c.m_type = Image::Type::FILLED;
    else if (!type.empty() && type != "Simple")
        Log::Error("Image: bad property type = " + type);
    P::Read(j, "Image", "fillMethod", fill);
    // Only "Vertical" changes the fill method; with any other value the component keeps the one it
    // has.
    if (fill == "Vertical")
        c.m_fillMethod = Image::FillMethod::VERTICAL;
    P::Read(j, "Image", "fillAmount", c.m_fillAmount);
    P::Read(j, "Image", "preserveAspect", c.m_preserveAspect);
    P::Read(j, "Image", "envelope", c.m_envelope);
    bool native = false;
    P::Read(j, "Image", "nativeSize", native);
    // Done after the sprite has been set above, so that the call works with the sprite from this
    // layout and not with an earlier one.
    if (native)
        c.SetNativeSize();
}

void ReadText(Text& c, const json& j)
{
    ReadGraphic(c, j, "Text");
    P::Read(j, "Text", "text", c.m_text);
    P::Read(j, "Text", "font", c.m_font);
    P::Read(j, "Text", "bodyText", c.m_bodyText);
    P::Read(j, "Text", "fontSize", c.m_fontSize);
    P::Read(j, "Text", "richText", c.m_richText);
    P::Read(j, "Text", "wrap", c.m_wrap);
    P::Read(j, "Text", "lineSpacing", c.m_lineSpacing);
    P::Read(j, "Text", "bestFit", c.m_bestFit);
    P::Read(j, "Text", "minFontSize", c.m_minFontSize);
    std::string alignment;
    P::Read(j, "Text", "alignment", alignment);
    // The empty check comes first, so a text without an alignment is not parsed and logs no error.
    if (!alignment.empty() && !Text::ParseAlignment(alignment, c.m_alignment))
        Log::Error("Text: bad property alignment = " + alignment);
}

void ReadSelectable(Selectable& c, const json& j, const char* type) { P::Read(j, type, "interactable", c.m_interactable); }

void ReadParticles(ParticleBurst& c, const json& j)
{
    const char* t = "ParticleBurst";
    P::Read(j, t, "count", c.m_count);
    P::Read(j, t, "lifetime", c.m_lifetime);
    P::Read(j, t, "speedMin", c.m_speedMin);
    P::Read(j, t, "speedMax", c.m_speedMax);
    P::Read(j, t, "angle", c.m_angle);
    P::Read(j, t, "spread", c.m_spread);
    P::Read(j, t, "gravity", c.m_gravity);
    P::Read(j, t, "startSize", c.m_startSize);
    P::Read(j, t, "endSize", c.m_endSize);
    P::Read(j, t, "color", c.m_color);
    P::Read(j, t, "endColor", c.m_endColor);
    P::Read(j, t, "unscaledTime", c.m_unscaledTime);
    P::Read(j, t, "repeatInterval", c.m_repeatInterval);
    P::Read(j, t, "sortingOrder", c.m_sortingOrder);
    // The seed is read as a signed int and turned back into 32 unsigned bits, so -1 in a layout
    // becomes 4294967295. Starting from the current seed means that it survives both casts
    // unchanged when nothing is read.
    int seed = static_cast<int>(c.m_seed);
    P::Read(j, t, "seed", seed);
    c.m_seed = static_cast<std::uint32_t>(seed);
    std::string sprite;
    P::Read(j, t, "sprite", sprite);
    if (!sprite.empty())
        c.SetSprite(sprite);
}

void ReadTrail(TrailRenderer& c, const json& j)
{
    const char* t = "TrailRenderer";
    P::Read(j, t, "time", c.m_time);
    P::Read(j, t, "startWidth", c.m_startWidth);
    P::Read(j, t, "endWidth", c.m_endWidth);
    P::Read(j, t, "startColor", c.m_startColor);
    P::Read(j, t, "endColor", c.m_endColor);
    P::Read(j, t, "minVertexDistance", c.m_minVertexDistance);
    P::Read(j, t, "emitting", c.m_emitting);
    P::Read(j, t, "sortingOrder", c.m_sortingOrder);
}

} // namespace

void RegisterEngineComponents()
{
    // Once per process: a program run again in the same process (tests) finds them registered.
    static bool registered = false;
    if (registered)
        return;
    // The engine's names are registered below this flag, so a new engine component belongs after
    // it as well; placed above the check, it would be registered again on a second call.
    registered = true;
    using namespace ComponentRegistry;
    Register<RectTransform>("RectTransform", ReadRect);
    // Animator brings its own registration function, so its properties are not read in this file.
    RegisterAnimator();
    Register<Canvas>("Canvas", [](Canvas& c, const json& j) { P::Read(j, "Canvas", "sortingOrder", c.m_sortingOrder); });
    Register<Camera>("Camera", [](Camera& c, const json& j) {
        P::Read(j, "Camera", "orthographicSize", c.m_orthographicSize);
        P::Read(j, "Camera", "backgroundColor", c.m_backgroundColor);
        P::Read(j, "Camera", "main", c.m_main);
    });
    Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, const json& j) {
        P::Read(j, "CanvasGroup", "alpha", c.m_alpha);
        P::Read(j, "CanvasGroup", "interactable", c.m_interactable);
        P::Read(j, "CanvasGroup", "blocksRaycasts", c.m_blocksRaycasts);
    });
    Register<Image>("Image", ReadImage);
    Register<Text>("Text", ReadText);
    Register<RaycastArea>("RaycastArea", [](RaycastArea& c, const json& j) { ReadGraphic(c, j, "RaycastArea"); });
    // No reader is passed: this type takes no properties from a layout.
    Register<RectMask2D>("RectMask2D");
    Register<Button>("Button", [](Button& c, const json& j) { ReadSelectable(c, j, "Button"); });
    Register<Toggle>("Toggle", [](Toggle& c, const json& j) {
        ReadSelectable(c, j, "Toggle");
        P::Read(j, "Toggle", "checkmark", c.m_checkmarkName);
        // The local starts from the present state, so SetIsOn gets that same state back if Read
        // stores nothing. The checkmark name is read before this, so it is already in place when
        // SetIsOn runs.
        bool on = c.GetIsOn();
        P::Read(j, "Toggle", "isOn", on);
        c.SetIsOn(on, false);
    });
    Register<ScrollRect>("ScrollRect", [](ScrollRect& c, const json& j) {
        // A layout says "horizontal" while the component stores the opposite, m_vertical. The
        // value is inverted on the way in and again on the way out: true gives m_vertical = false,
        // and an untouched local puts back what was there.
        bool horizontal = !c.m_vertical;
        P::Read(j, "ScrollRect", "horizontal", horizontal);
        c.m_vertical = !horizontal;
        P::Read(j, "ScrollRect", "inertia", c.m_inertia);
        P::Read(j, "ScrollRect", "decelerationRate", c.m_decelerationRate);
    });
    Register<RecyclingList>("RecyclingList", [](RecyclingList& c, const json& j) {
        P::Read(j, "RecyclingList", "spacing", c.m_spacing);
        P::Read(j, "RecyclingList", "paddingStart", c.m_paddingStart);
        P::Read(j, "RecyclingList", "paddingEnd", c.m_paddingEnd);
    });
    Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, const json& j) {
        std::string sprite;
        P::Read(j, "SpriteRenderer", "sprite", sprite);
        if (!sprite.empty())
            c.SetSprite(sprite);
        P::Read(j, "SpriteRenderer", "color", c.m_color);
        P::Read(j, "SpriteRenderer", "sortingOrder", c.m_sortingOrder);
        P::Read(j, "SpriteRenderer", "flipX", c.m_flipX);
        P::Read(j, "SpriteRenderer", "flipY", c.m_flipY);
    });
    Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const json& j) {
        P::Read(j, "BoxCollider", "size", c.m_size);
        P::Read(j, "BoxCollider", "offset", c.m_offset);
    });
    Register<ParticleBurst>("ParticleBurst", ReadParticles);
    Register<TrailRenderer>("TrailRenderer", ReadTrail);
    Register<AudioSource>("AudioSource", [](AudioSource& c, const json& j) {
        std::string clip;
        P::Read(j, "AudioSource", "clip", clip);
        // The clip is looked up by name only when a name was given; otherwise the source keeps its
        // clip.
        if (!clip.empty())
            c.SetClip(AudioClips::Get(clip));
        // Volume, loop and mute are reached through getters and setters, so each goes through a
        // local that starts from the current value. The setters below run in every case; with
        // locals starting at fixed values, a property left out of the layout would reset the
        // component's own setting.
        float volume = c.GetVolume();
        bool loop = c.GetLoop(), mute = c.GetMute();
        P::Read(j, "AudioSource", "volume", volume);
        P::Read(j, "AudioSource", "loop", loop);
        P::Read(j, "AudioSource", "mute", mute);
        P::Read(j, "AudioSource", "playOnAwake", c.m_playOnAwake);
        c.SetVolume(volume);
        c.SetLoop(loop);
        c.SetMute(mute);
    });
}

} // namespace Engine
