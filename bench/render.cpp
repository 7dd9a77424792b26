// Rendering figures: one frame of a busy screen in the offscreen software renderer at 720 × 1280
// (60 alpha sprites, 12 texts, 30 trail segments, a full-screen pattern), and laying out a text
// line with and without the layout cache.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/TextEngine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using namespace Engine;

// The order of life matters here: the backend starts first, then the world is filled, and at the
// end the world goes before the backend shuts down. Holding the world by pointer is what lets the
// constructor and destructor choose those moments.
struct BusyScreen {
    Backend backend;
    std::unique_ptr<World> world;
    // Not owned: the trail belongs to its scene object and goes with the world.
    TrailRenderer* trail = nullptr;
    // Sprites, texts, trail, pattern: switched off one at a time to see what each costs.
    SceneObject* groups[4] = {};

    BusyScreen()
    {
        Resources::SetRoots({std::string(BALLPOUR_SOURCE_DIR) + "/assets"});
        BackendOptions o;
        o.headless = true;
        o.width = 720;
        o.height = 1280;
        backend.Init(o);
        world = std::make_unique<World>();
        world->SetFixedDeltaTime(1.0 / 60.0);

        auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
        cam->m_orthographicSize = 6.4f;
        auto* back = SceneObject::Create("Back");
        // The slot number is the benchmark argument that hides the group, so it does not follow
        // the order of creation: the pattern is made first but sits in slot 3.
        groups[3] = back;
        back->AddComponent<RectTransform>();
        back->AddComponent<Canvas>()->m_sortingOrder = -1;
        auto* pattern = SceneObject::Create("Pattern", back);
        auto* prt = pattern->AddComponent<RectTransform>();
        // Anchors at opposite corners of the parent with no extra size stretch the pattern over
        // the whole canvas.
        prt->SetAnchors({0, 0}, {1, 1});
        prt->SetSizeDelta({0, 0});
        pattern->AddComponent<Image>()->SetSprite("gallery/pattern");

        groups[0] = SceneObject::Create("Sprites");
        for (int i = 0; i < 60; ++i) {
            auto* o = SceneObject::Create("Ball" + std::to_string(i), groups[0]);
            // A grid of ten columns and six rows, using whole-number division for the row. Ball 37
            // is in column 7, row 3: x = -3 + 4.2 = 1.2 and y = -4.5 + 3.6 = -0.9.
            o->GetTransform().SetPosition({-3.0f + 0.6f * static_cast<float>(i % 10), -4.5f + 1.2f * static_cast<float>(i / 10), 0});
            o->GetTransform().SetLocalScale({0.8f, 0.8f, 1});
            auto* sr = o->AddComponent<SpriteRenderer>();
            sr->SetSprite("gallery/ball");
            sr->m_color = Color(0.3f + 0.05f * static_cast<float>(i % 12), 0.6f, 0.9f, 0.75f); // 12 tints, as ball colours
            // Each ball has its own order, 0 to 59, so the order among overlapping balls does not
            // rest on a tie.
            sr->m_sortingOrder = i;
        }

        auto* ui = SceneObject::Create("Canvas");
        groups[1] = ui;
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        const char* lines[] = {"Level 128", "레벨 12 클리어!", "第12关完成！", "IQ 142", "اكتمل المستوى 12", "ผ่านด่านที่ 12",
                               "Gems 1,250", "Undo", "Hint", "Restart", "Уровень 12", "Niveau réussi"};
        for (int i = 0; i < 12; ++i) {
            auto* t = SceneObject::Create("Text" + std::to_string(i), ui);
            auto* rt = t->AddComponent<RectTransform>();
            rt->SetSizeDelta({320, 60});
            // Two columns of six rows: text 7 goes right, to x = 180, in row 3, at y = 560 - 180 =
            // 380.
            rt->SetAnchoredPosition({i % 2 == 0 ? -180.0f : 180.0f, 560.0f - 60.0f * static_cast<float>(i / 2)});
            auto* text = t->AddComponent<Text>();
            text->m_text = lines[i];
            text->m_fontSize = 36;
            // Index 5 is the Thai line, the one text given another font. If the list above is
            // reordered, this index has to move with it.
            text->m_font = i == 5 ? "Pridi-Regular" : "GodoB";
            text->m_color = Color::FromHex(0x3B3355);
            text->m_alignment = TextAnchor::MiddleCenter;
        }

        auto* mover = SceneObject::Create("Trail");
        groups[2] = mover;
        trail = mover->AddComponent<TrailRenderer>();
        // With no minimum distance, samples are not dropped for lying too close together.
        trail->m_minVertexDistance = 0.0f;
        trail->m_startWidth = 0.3f;
        trail->SetColor(Color::FromHex(0xFF6F91));
        FillTrail();
        // Warm the caches as a running game would have.
        backend.Render(*world);
    }
    // A ribbon of 30 segments along a wave.
    void FillTrail()
    {
        Transform& t = trail->GetTransform();
        trail->Clear();
        trail->m_emitting = true;
        // A lifetime this long keeps the points from expiring while a benchmark steps the world.
        trail->m_time = 1e9f;
        for (int i = 0; i <= 30; ++i) {
            t.SetPosition({-3.0f + 0.2f * static_cast<float>(i), std::sin(static_cast<float>(i) * 0.4f) * 1.5f, 0});
            // The mover is placed before each sample, and the sample times rise by 0.01 s, so the
            // points are in order of age although they are all laid at once.
            trail->Sample(Time::GetTimePrecise() + static_cast<double>(i) * 0.01);
        }
        // Emission stops here so that later world steps do not lengthen the ribbon and change the
        // load.
        trail->m_emitting = false;
    }
    ~BusyScreen()
    {
        world.reset();
        backend.Shutdown();
    }
};

// Built on first use and shared by every benchmark in this file, so changes one of them makes to
// the scene are seen by the next.
BusyScreen& Screen()
{
    static BusyScreen screen;
    return screen;
}

// Argument: -1 draws everything; 0..3 leaves out the sprites, texts, trail or pattern.
void BM_BusyScreenFrame(benchmark::State& state)
{
    BusyScreen& s = Screen();
    // An argument of -1 matches no group, so all four stay on.
    for (int g = 0; g < 4; ++g)
        s.groups[g]->SetActive(g != state.range(0));
    s.FillTrail();
    // Two untimed renders let caches settle after the groups were switched and the trail was laid
    // again.
    s.backend.Render(*s.world);
    s.backend.Render(*s.world);
    for (auto _ : state) {
        s.world->Step(1.0 / 60.0);
        s.backend.Render(*s.world);
    }
    // The screen is shared, so the hidden group has to come back on for the benchmarks that
    // follow.
    for (int g = 0; g < 4; ++g)
        s.groups[g]->SetActive(true);
    state.counters["trail_points"] = static_cast<double>(s.trail->GetPositionCount());
}
BENCHMARK(BM_BusyScreenFrame)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same screen while every sprite fades and scales each frame (a popup opening): tints and
// sizes never hold still, so nothing is baked and pictures are modulated and scaled as drawn.
void BM_BusyScreenFrameAnimated(benchmark::State& state)
{
    BusyScreen& s = Screen();
    s.FillTrail();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // k swings between 0.25 and 0.75, repeating about every 17 frames. It is the alpha
        // directly, and it moves the scale between 0.675 and 0.825.
        const float k = 0.5f + 0.25f * std::sin(static_cast<float>(frame) * 0.37f);
        for (const auto& child : s.groups[0]->GetChildren()) {
            auto* sr = child->GetComponent<SpriteRenderer>();
            sr->m_color.a = k;
            child->GetTransform().SetLocalScale({0.6f + 0.3f * k, 0.6f + 0.3f * k, 1});
        }
        s.world->Step(1.0 / 60.0);
        s.backend.Render(*s.world);
    }
}
BENCHMARK(BM_BusyScreenFrameAnimated)->Unit(benchmark::kMillisecond);

// Both layout benchmarks use this one request, so their figures differ by the cache and not by the
// text. The line mixes Latin, Hangul and a colour tag.
TextRequest LineRequest()
{
    TextRequest r;
    r.text = "Level 12 <color=#E0558A>cleared</color>! 레벨 12 클리어";
    r.font = "GodoB";
    r.pixelSize = 36;
    r.boxWidth = 600;
    r.alignment = TextAnchor::MiddleCenter;
    return r;
}

void BM_TextLayoutCachedLine(benchmark::State& state)
{
    // Called for its side effect: the asset roots are set and the backend is started before text
    // is laid out.
    Screen();
    const TextRequest r = LineRequest();
    // The first layout fills the cache, so the loop times only repeat requests.
    TextEngine::Instance().Layout(r);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextEngine::Instance().Layout(r));
}
BENCHMARK(BM_TextLayoutCachedLine)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutUncachedLine(benchmark::State& state)
{
    Screen();
    const TextRequest r = LineRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextEngine::Instance().LayoutUncached(r));
}
BENCHMARK(BM_TextLayoutUncachedLine)->Unit(benchmark::kMicrosecond);

} // namespace
