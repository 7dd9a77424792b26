// Particle bursts restart on activation, repeat for a seed and die after their lifetime; trails
// keep the positions of the last m_time seconds, spaced by the minimum distance.
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace Engine;

std::vector<Rect> Drawn(Renderer& r)
{
    RenderTest::RecordingContext rec;
    View view;
    r.DrawWorld(rec, view, 1.0f);
    std::vector<Rect> out;
    for (const auto& c : rec.calls)
        out.push_back(c.bounds);
    return out;
}

TEST(ParticleBurst, RestartsOnActivationAndDiesAfterItsLifetime)
{
    World world;
    world.SetFixedDeltaTime(0.1);
    auto* o = SceneObject::Create("Burst");
    auto* p = o->AddComponent<ParticleBurst>();
    p->m_count = 12;
    p->m_lifetime = 0.5f;
    p->Restart();
    EXPECT_EQ(p->GetLiveCount(), 12u);
    world.RunFrames(3, 0.1);
    const auto midway = Drawn(*p);
    EXPECT_EQ(midway.size(), 12u);
    world.RunFrames(3, 0.1);
    EXPECT_EQ(p->GetLiveCount(), 0u);
    EXPECT_TRUE(Drawn(*p).empty());
    // Activating the object again starts a new burst.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(p->GetLiveCount(), 12u);
}

TEST(ParticleBurst, SameSeedSameBurstAndGravityPullsDown)
{
    auto run = [](std::uint32_t seed) {
        World world;
        auto* p = SceneObject::Create("Burst")->AddComponent<ParticleBurst>();
        p->m_seed = seed;
        p->m_spread = 0.0f; // straight up
        p->m_speedMin = p->m_speedMax = 2.0f;
        p->m_gravity = -10.0f;
        p->m_color = p->m_endColor = Color::White();
        p->Restart();
        p->Simulate(0.1f);
        const float early = Drawn(*p).front().y;
        p->Simulate(0.3f);
        const float late = Drawn(*p).front().y;
        return std::make_pair(early, late);
    };
    const auto a = run(7), b = run(7);
    EXPECT_EQ(a, b);
    // Screen y grows downwards: gravity has pulled it below its early height.
    EXPECT_GT(a.second, a.first);
}

TEST(TrailRenderer, KeepsRecentPositionsSpacedByTheMinimumDistance)
{
    World world;
    auto* o = SceneObject::Create("Ball");
    auto* t = o->AddComponent<TrailRenderer>();
    t->m_time = 0.5f;
    t->m_minVertexDistance = 0.1f;
    struct Step {
        double time;
        float x;
        std::size_t points;
    };
    const Step steps[] = {
        {0.0, 0.0f, 1},  {0.1, 0.05f, 1}, // too close: not kept
        {0.2, 0.2f, 2},  {0.3, 0.4f, 3},  {0.4, 0.6f, 4},
        {0.75, 0.8f, 3}, // points older than 0.5 s are gone
        {2.0, 0.8f, 1},  // standing still: only where it stands
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.time);
        o->GetTransform().SetPosition({s.x, 0, 0});
        t->Sample(s.time);
        EXPECT_EQ(t->GetPositionCount(), s.points);
    }
    // Two segments from three points draw as four triangles.
    o->GetTransform().SetPosition({1.0f, 0, 0});
    t->Sample(2.1);
    t->Sample(2.2);
    RenderTest::RecordingContext rec;
    t->DrawWorld(rec, View{}, 1.0f);
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].what, "triangles");
    t->Clear();
    EXPECT_EQ(t->GetPositionCount(), 0u);
}

} // namespace
