#pragma once
// A burst of simple sprite particles, restarted each time the object becomes active: m_count
// particles leave the object's origin in directions within m_spread degrees around m_angle, at
// speeds between m_speedMin and m_speedMax, fall with m_gravity, shrink from m_startSize to
// m_endSize and fade from m_color to m_endColor over m_lifetime seconds. Values are in the
// object's local units (world units in the world, reference pixels under a canvas). Each burst
// is the same for the same seed, so screenshots repeat.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class ParticleBurst : public Renderer {
public:
    int m_count = 16;
    float m_lifetime = 0.8f;
    float m_speedMin = 1.0f;
    float m_speedMax = 3.0f;
    float m_angle = 90.0f;
    float m_spread = 360.0f;
    float m_gravity = -4.0f;
    float m_startSize = 0.2f;
    float m_endSize = 0.05f;
    Color m_color = Color::White();
    Color m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_unscaledTime = false;
    // Seconds between bursts while active; 0 bursts once.
    float m_repeatInterval = 0.0f;
    std::uint32_t m_seed = 1;

    void SetSprite(const std::string& name) { m_sprite = name.empty() ? nullptr : Sprites::Get(name); }
    std::string GetSpriteName() const { return m_sprite ? m_sprite->name : std::string(); }

    void Restart();
    // Advances the particles (called each frame; tests may call it directly).
    void Simulate(float dt);
    std::size_t GetLiveCount() const { return m_particles.size(); }
    bool IsAlive() const { return !m_particles.empty(); }

    void DrawWorld(DrawContext& context, const View& view, float alpha) override;

protected:
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
    };
    float NextRandom();

    std::shared_ptr<const Sprite> m_sprite;
    std::vector<Particle> m_particles;
    std::uint32_t m_state = 1;
    std::uint32_t m_bursts = 0;
    float m_sinceBurst = 0.0f;
};

} // namespace Engine
