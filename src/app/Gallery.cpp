/*
 * Builds a demonstration scene in the current world and holds the sample lines it shows.
 * BuildGallery hangs three layers below one root: sprites seen by a camera, a background canvas,
 * and an interface canvas with a language card and a widget panel. The small helpers create the
 * interface nodes and return the new component, so the caller can adjust it further. After
 * building, the scene runs by itself through components that move the orbiting ball, refit the
 * camera and supply the list rows. Positions are fixed numbers that depend on each other, so a
 * change of size in one place usually needs another beside it.
 */
#include "app/Gallery.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RecyclingList.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ScrollRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/Toggle.h"
#include "engine/render/TrailRenderer.h"

namespace App {
namespace {

using namespace Engine;

// Moves its object round a circle (the trail follows it).
class GalleryOrbit : public Component {
public:
    Vector3 m_centre;
    float m_radius = 1.0f;
    // An angle in radians per second: at 3, one round takes 2π / 3, about 2.1 seconds.
    float m_speed = 3.0f;

protected:
    void Update() override
    {
        // The angle comes from the absolute time, not from a sum of frame steps, so the position
        // does not drift with the frame rate.
        const float a = Time::GetTime() * m_speed;
        // Halving the y part flattens the path to an ellipse, twice as wide as it is high.
        GetTransform().SetPosition({m_centre.x + std::cos(a) * m_radius, m_centre.y + std::sin(a) * m_radius * 0.5f, 0.0f});
    }
};

// Keeps 7.2 units of width in view on tall screens, as the game's camera does.
class GalleryCameraFit : public Component {
protected:
    // Recomputed every frame, so a resized window is followed at once. An object without a camera
    // is left alone.
    void LateUpdate() override
    {
        if (auto* cam = GetGameObject().GetComponent<Camera>())
            cam->m_orthographicSize = View::DefaultHalfHeight(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    }
};

// Fifty rows, each a sliced card with a label.
class GalleryList : public Component, public RecyclingListDataSource {
public:
    // Counts the cells built, not the rows shown. It stops rising once scrolling is served by
    // reused cells.
    int m_created = 0;

    int GetCellCount(RecyclingList&) override { return 50; }
    float GetCellSize(RecyclingList&, int) override { return 64.0f; }
    SceneObject* GetCellView(RecyclingList& list, int index) override;
};

// Anchors and pivot are set first because size and position are relative to them. Where the
// anchors span the parent, the size is a difference: the row label's {-32, 0} makes it 32 narrower
// than its row.
SceneObject* Ui(const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                Vector2 position, Vector2 size)
{
    SceneObject* o = SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
}

// Top-left anchored rect.
SceneObject* UiAt(const std::string& name, SceneObject* parent, Vector2 topLeft, Vector2 size)
{
    // Callers give y downwards from the parent's top edge, while the interface's y points up,
    // hence the minus: 104 becomes -104.
    return Ui(name, parent, {0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
}

// Sliced suits cards and buttons, which are stretched to many sizes, as their borders then keep
// their shape.
Image* AddImage(SceneObject* o, const std::string& sprite, Color color = Color::White(), bool sliced = false)
{
    auto* img = o->AddComponent<Image>();
    img->SetSprite(sprite);
    img->m_color = color;
    img->m_type = sliced ? Image::Type::SLICED : Image::Type::SIMPLE;
    return img;
}

// The default font serves all callers but the language card, which passes the font of each sample.
Text* AddText(SceneObject* o, const std::string& text, int size, Color color, TextAnchor alignment,
              const std::string& font = "GodoB")
{
    auto* t = o->AddComponent<Text>();
    t->m_text = text;
    t->m_fontSize = size;
    t->m_color = color;
    t->m_alignment = alignment;
    t->m_font = font;
    return t;
}

// Reuses a released cell when the list has one and builds a new one otherwise. Both ways end in
// setting the text, because a reused cell still shows the row it had before.
SceneObject* GalleryList::GetCellView(RecyclingList& list, int index)
{
    SceneObject* cell = list.DequeueCell("row");
    if (!cell) {
        ++m_created;
        cell = Ui("Row", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});
        AddImage(cell, "gallery/card", Color::FromHex(0xF4F0FF), true);
        SceneObject* label = Ui("Label", cell, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, 0});
        AddText(label, "", 26, Color::FromHex(0x4A3F6B), TextAnchor::MiddleLeft);
        // The kind must equal the name passed to DequeueCell above; otherwise released cells would
        // never be found and each request would build another.
        list.SetCellKind(*cell, "row");
    }
    // Labels count from 1 while the index counts from 0. The star falls on indices 0, 5 and 10,
    // which read as rows 1, 6 and 11.
    const std::string text = "Row " + std::to_string(index + 1) + (index % 5 == 0 ? "  <color=#E0558A>★</color>" : "");
    // Found by name, so this must match the name given to the label when the cell is built.
    cell->FindDeep("Label")->GetComponent<Text>()->SetText(text);
    return cell;
}

constexpr Color kInk = Color::FromHex(0x3B3355);

} // namespace

// The size is part of the type, and the language card's height repeats the 16. Adding a language
// means changing both, and the declaration in the header.
const std::array<GallerySample, 16>& GallerySamples()
{
    // Static, so the returned reference stays valid for the whole run; the string views point at
    // literals, which last as long.
    static const std::array<GallerySample, 16> samples = {{
        {"EN", "GodoB", "Level 12 cleared!", "en"},
        {"KO", "GodoB", "레벨 12 클리어! 잘했어요", "ko"},
        {"TC", "GodoB", "第12關完成！做得好", "zh-Hant"},
        {"SC", "GodoB", "第12关完成！做得好", "zh-Hans"},
        {"JA", "GodoB", "レベル12達成！評価は最高", "ja"},
        {"DE", "GodoB", "Level 12 geschafft – Größe", "de"},
        {"ES", "GodoB", "¡Nivel 12 superado! Año", "es"},
        {"FR", "GodoB", "Niveau 12 réussi, très bien", "fr"},
        {"RU", "GodoB", "Уровень 12 пройден!", "ru"},
        {"ID", "GodoB", "Level 12 selesai!", "id"},
        {"AR", "GodoB", "اكتمل المستوى 12 بنجاح", "ar"},
        {"MS", "GodoB", "Tahap 12 selesai!", "ms"},
        {"TH", "Pridi-Regular", "ผ่านด่านที่ 12 แล้ว ยินดีด้วย", "th"},
        {"PT", "GodoB", "Nível 12 concluído! Ótimo", "pt"},
        {"TR", "GodoB", "Bölüm 12 bitti! İyi iş", "tr"},
        {"IT", "GodoB", "Livello 12 completato!", "it"},
    }};
    return samples;
}

SceneObject* BuildGallery()
{
    SceneObject* root = SceneObject::Create("Gallery");

    // World: camera, tinted balls by sorting order, a trail on an orbiting ball, a burst.
    SceneObject* camObject = SceneObject::Create("Main Camera", root);
    auto* cam = camObject->AddComponent<Camera>();
    // Only a starting value: GalleryCameraFit replaces it in its first LateUpdate.
    cam->m_orthographicSize = 6.4f;
    cam->m_backgroundColor = Color::FromHex(0x202030);
    cam->m_main = true;
    camObject->AddComponent<GalleryCameraFit>();

    // One colour for each of the five balls, so the array and the loop bound must change together.
    // The last is translucent.
    const Color ballColors[] = {Color::FromHex(0xFF5A5F), Color::FromHex(0xFFB400), Color::FromHex(0x3BB273),
                                Color::FromHex(0x2E86DE), Color::FromHex(0x8E5CF7, 0.6f)};
    for (int i = 0; i < 5; ++i) {
        SceneObject* ball = SceneObject::Create("Ball" + std::to_string(i + 1), root);
        // Spreads the balls evenly about the centre: x is -2.4, -1.2, 0, 1.2 and 2.4.
        ball->GetTransform().SetPosition({-2.4f + 1.2f * static_cast<float>(i), -5.3f, 0.0f});
        auto* sr = ball->AddComponent<SpriteRenderer>();
        sr->SetSprite("gallery/ball");
        sr->m_color = ballColors[i];
        // The balls take orders 10 to 14. The trail at 20, its ball at 21, the burst at 25 and the
        // overlapping ball at 30 all draw above them.
        sr->m_sortingOrder = 10 + i;
        ball->AddComponent<BoxCollider>()->m_size = {1.0f, 1.0f};
    }
    // Overlapping pair: the higher sorting order draws on top whatever the tree order.
    SceneObject* over = SceneObject::Create("BallOver", root);
    over->GetTransform().SetPosition({-1.9f, -4.6f, 0.0f});
    over->GetTransform().SetLocalScale({0.8f, 0.8f, 1.0f});
    auto* overSprite = over->AddComponent<SpriteRenderer>();
    overSprite->SetSprite("gallery/ball");
    overSprite->m_color = Color::FromHex(0xFFFFFF, 0.8f);
    overSprite->m_sortingOrder = 30;

    SceneObject* orbit = SceneObject::Create("Orbit", root);
    auto* mover = orbit->AddComponent<GalleryOrbit>();
    // With the radius of 1.4 below, the ball runs from x = -0.2 to 2.6 and, at half the height,
    // from y = -4.3 to -2.9.
    mover->m_centre = {1.2f, -3.6f, 0.0f};
    mover->m_radius = 1.4f;
    auto* trail = orbit->AddComponent<TrailRenderer>();
    trail->m_time = 0.5f;
    trail->m_startWidth = 0.35f;
    trail->m_minVertexDistance = 0.02f;
    trail->SetColor(Color::FromHex(0xFF6F91));
    // One below the order of the orbiting ball, so the ball covers the head of its trail.
    trail->m_sortingOrder = 20;
    orbit->GetTransform().SetLocalScale({0.4f, 0.4f, 1.0f});
    auto* orbitSprite = orbit->AddComponent<SpriteRenderer>();
    orbitSprite->SetSprite("gallery/ball");
    orbitSprite->m_color = Color::FromHex(0xFF6F91);
    orbitSprite->m_sortingOrder = 21;

    SceneObject* burst = SceneObject::Create("Burst", root);
    burst->GetTransform().SetPosition({-1.8f, -3.3f, 0.0f});
    auto* particles = burst->AddComponent<ParticleBurst>();
    particles->SetSprite("gallery/spark");
    particles->m_count = 24;
    particles->m_lifetime = 1.2f;
    particles->m_speedMin = 1.0f;
    particles->m_speedMax = 2.5f;
    particles->m_gravity = -2.0f;
    particles->m_startSize = 0.3f;
    particles->m_endSize = 0.1f;
    particles->m_color = Color::FromHex(0xFFD23F);
    // Ends at zero alpha, so the particles fade out instead of vanishing suddenly.
    particles->m_endColor = Color::FromHex(0xFF6F91, 0.0f);
    // Longer than the lifetime of 1.2, so one burst is gone about 0.3 seconds before the next
    // begins.
    particles->m_repeatInterval = 1.5f;
    particles->m_sortingOrder = 25;

    // Background canvas behind the world.
    SceneObject* back = SceneObject::Create("BackCanvas", root);
    back->AddComponent<RectTransform>();
    back->AddComponent<Canvas>()->m_sortingOrder = -10;
    // The pattern fills the whole canvas; as a raycast target it could take presses meant for
    // other things.
    AddImage(Ui("Pattern", back, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "gallery/pattern")->m_raycastTarget = false;

    // Interface canvas.
    SceneObject* ui = SceneObject::Create("Canvas", root);
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>()->m_sortingOrder = 0;

    AddText(Ui("Title", ui, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-40, 70}), "Engine gallery", 46, kInk,
            TextAnchor::MiddleCenter);

    // Left: a card with one line per language.
    SceneObject* langCard = UiAt("Languages", ui, {16, 104}, {372, 16 * 40 + 36});
    AddImage(langCard, "gallery/card", Color::White(), true);
    int row = 0;
    for (const GallerySample& s : GallerySamples()) {
        // Rows start at 18, 58 and so on up to 618; the last ends at 658, which leaves the lower
        // margin of 18.
        const float y = 18.0f + 40.0f * static_cast<float>(row++);
        AddText(UiAt("Code" + std::string(s.code), langCard, {18, y}, {44, 40}), std::string(s.code), 18,
                Color::FromHex(0x9A8FBF), TextAnchor::MiddleLeft);
        // Fifteen of the lines share one font, so the font name cannot tell the languages apart;
        // the tag is set on each line for that.
        AddText(UiAt("Lang" + std::string(s.code), langCard, {62, y}, {298, 40}), std::string(s.text), 22, kInk,
                TextAnchor::MiddleLeft, std::string(s.font))
            ->m_language = std::string(s.language);
    }

    // Right: button, toggle, faded group, gauge, wrapped rich text, list.
    SceneObject* panel = UiAt("Widgets", ui, {400, 104}, {304, 676});
    AddImage(panel, "gallery/card", Color::White(), true);

    SceneObject* button = UiAt("m_btnPlay", panel, {32, 24}, {240, 88});
    AddImage(button, "gallery/button", Color::White(), true);
    auto* play = button->AddComponent<Button>();
    Text* playLabel = AddText(Ui("Label", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, 0}), "Play", 34,
                              Color::White(), TextAnchor::MiddleCenter);
    // Each click counts on the label and fires the burst again. (Events copy their callbacks
    // when invoked, so the count lives outside the lambda.)
    auto taps = std::make_shared<int>(0);
    // The label and the particles are captured as plain pointers, which holds because they live
    // below the same root as the button.
    play->OnClick().Add([playLabel, particles, taps] {
        playLabel->SetText("Play ×" + std::to_string(++*taps));
        particles->Restart();
    });

    SceneObject* disabled = UiAt("m_btnDisabled", panel, {32, 120}, {240, 70});
    AddImage(disabled, "gallery/button", Color::White(), true);
    disabled->AddComponent<Button>()->SetInteractable(false);
    AddText(Ui("Label", disabled, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 3}, {0, 0}), "Disabled", 26, Color::White(),
            TextAnchor::MiddleCenter);

    SceneObject* toggle = UiAt("m_toggleSound", panel, {32, 204}, {240, 56});
    toggle->AddComponent<RaycastArea>();
    SceneObject* box = UiAt("Box", toggle, {0, 0}, {56, 56});
    AddImage(box, "gallery/box");
    AddImage(UiAt("Checkmark", box, {0, 0}, {56, 56}), "gallery/check");
    AddText(UiAt("Label", toggle, {70, 0}, {170, 56}), "Sound", 28, kInk, TextAnchor::MiddleLeft);
    toggle->AddComponent<Toggle>()->SetIsOn(true, false);

    SceneObject* faded = UiAt("FadedGroup", panel, {32, 272}, {240, 56});
    auto* group = faded->AddComponent<CanvasGroup>();
    // Set on the group, not on its image or label, to show that both children of the effect fade
    // together.
    group->m_alpha = 0.4f;
    group->m_interactable = false;
    AddImage(faded, "", Color::FromHex(0x7A6AA8));
    AddText(Ui("Label", faded, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Group 40%", 26, Color::White(),
            TextAnchor::MiddleCenter);

    SceneObject* gaugeBack = UiAt("Gauge", panel, {32, 342}, {240, 28});
    AddImage(gaugeBack, "", Color::FromHex(0xE6E0F5));
    auto* gauge = AddImage(Ui("Fill", gaugeBack, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "gallery/bar");
    // Replaces the simple type AddImage has set, as the fill amount belongs to the filled type. At
    // 0.65, the 240-wide bar shows 156.
    gauge->m_type = Image::Type::FILLED;
    gauge->m_fillAmount = 0.65f;

    AddText(UiAt("Wrapped", panel, {32, 380}, {240, 90}),
            "Wrapped text with a <color=#E0558A>coloured</color> word in its box.", 20, kInk, TextAnchor::UpperCenter);

    SceneObject* scroll = UiAt("List", panel, {32, 470}, {240, 184});
    AddImage(scroll, "", Color::FromHex(0xEEE9FA));
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    // Centred and 12 smaller each way, so the list's background shows as a border of 6 around a
    // view of 228 by 172.
    SceneObject* viewport = Ui("Viewport", scroll, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = Ui("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // The content and viewport are connected before the list gets its data source, so they are in
    // place when it first asks for rows.
    scrollRect->m_content = content;
    scrollRect->m_viewport = viewport;
    auto* list = scroll->AddComponent<RecyclingList>();
    list->m_spacing = 4.0f;
    auto* source = scroll->AddComponent<GalleryList>();
    // The source is a component on the same object as the list, so neither is left behind when
    // that object goes.
    list->SetDataSource(source);
    // Comes after the data source, since without rows there is nothing to jump to. Index 3 is the
    // row labelled 4, so the list opens with rows above it to scroll back to.
    list->JumpToIndex(3);

    return root;
}

} // namespace App
