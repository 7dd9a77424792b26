/*
 * Runs a small particle simulation in the object's local space. Restart seeds the generator and
 * fills the list, Update passes the chosen frame time to Simulate, and DrawWorld derives size and
 * colour from each particle's age. Since positions are local, live particles follow the object
 * when it moves.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

// Returns a value from 0 to 1 inclusive, using the low 24 bits, which a float holds exactly.
float ParticleBurst::NextRandom()
{
    // xorshift32: small and the same everywhere.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(m_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleBurst::Restart()
{
    // Mixing in the burst number makes successive bursts differ, while the same seed and number
    // repeat exactly.
    m_state = (m_seed * 2654435761u) ^ (m_bursts * 40503u) ^ 0x9E3779B9u;
    // Xorshift never leaves zero, which would give every particle the same direction and speed.
    if (m_state == 0)
        m_state = 1;
    ++m_bursts;
    m_sinceBurst = 0.0f;
    m_particles.clear();
    for (int i = 0; i < m_count; ++i) {
        // With angle 90 and spread 360, a draw of 0.25 gives 90 - 90 = 0 degrees. Angle is drawn
        // before speed; swapping them changes every seeded burst.
        const float angle = (m_angle + (NextRandom() - 0.5f) * m_spread) * std::numbers::pi_v<float> / 180.0f;
        const float speed = m_speedMin + (m_speedMax - m_speedMin) * NextRandom();
        m_particles.push_back({{0.0f, 0.0f}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f});
    }
}

void ParticleBurst::Simulate(float dt)
{
    for (Particle& p : m_particles) {
        p.velocity.y += m_gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= m_lifetime; });
    if (m_repeatInterval > 0.0f) {
        m_sinceBurst += dt;
        // Restart zeroes the timer, so overshoot is dropped and one long step starts at most one
        // burst.
        if (m_sinceBurst >= m_repeatInterval)
            Restart();
    }
}

void ParticleBurst::Update() { Simulate(m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleBurst::DrawWorld(DrawContext& context, const View& view, float alpha)
{
    const Transform& t = GetTransform();
    for (const Particle& p : m_particles) {
        // A zero lifetime counts as fully aged, which avoids dividing by zero.
        const float k = m_lifetime > 0.0f ? std::clamp(p.age / m_lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = Color::Lerp(m_color, m_endColor, k);
        c.a *= alpha;
        if (c.a <= 0.0f)
            continue;
        const float half = (m_startSize + (m_endSize - m_startSize) * k) * 0.5f;
        const Vector2 bl = view.WorldToScreen(t.TransformPoint({p.position.x - half, p.position.y - half, 0}));
        const Vector2 br = view.WorldToScreen(t.TransformPoint({p.position.x + half, p.position.y - half, 0}));
        const Vector2 tr = view.WorldToScreen(t.TransformPoint({p.position.x + half, p.position.y + half, 0}));
        const Vector2 tl = view.WorldToScreen(t.TransformPoint({p.position.x - half, p.position.y + half, 0}));
        const ScreenQuad quad = ScreenQuad::FromCorners(bl, br, tr, tl);
        if (m_sprite)
            context.DrawSprite(*m_sprite, quad, c);
        else
            context.DrawRect(quad, c);
    }
}

} // namespace Engine
