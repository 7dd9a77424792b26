// The button-press burst: shown where asked, restarted by a new press, hidden after one second of
// real time even while the game is paused.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "engine/core/SceneObject.h"
#include "ui/UIButtonParticle.h"
#include "ui/UIManager.h"

namespace ScreenTest {
namespace {

TEST(ButtonParticleTest, ShowsAtThePointAndHidesAfterOneSecondOfRealTime)
{
    ScreenHarness harness;
    UIManager& ui = UIManager::Instance();
    ASSERT_NE(ui.m_btnParticle, nullptr);
    Engine::SceneObject& particle = ui.m_btnParticle->GetGameObject();
    EXPECT_FALSE(particle.IsActiveSelf()) << "starts hidden";

    Engine::Time::SetTimeScale(0.0f);
    ui.m_btnParticle->ShowParticle({1.5f, -2.0f, 7.0f});
    EXPECT_TRUE(particle.IsActiveSelf());
    const Engine::Vector3 world = particle.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 1.5f, 1e-4f);
    EXPECT_NEAR(world.y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(particle.GetTransform().GetLocalPosition().z, 0.0f);

    harness.Seconds(0.6);
    // A second press restarts the burst and its one second.
    ui.m_btnParticle->ShowParticle({0.0f, 0.0f, 0.0f});
    harness.Seconds(0.6);
    EXPECT_TRUE(particle.IsActiveSelf());
    harness.Seconds(0.5);
    EXPECT_FALSE(particle.IsActiveSelf());
    EXPECT_FALSE(ui.m_btnParticle->m_taskHide.IsValid());
}

} // namespace
} // namespace ScreenTest
