#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

void TrailRenderer::Sample(double now)
{
    m_now = now;
    std::erase_if(m_points, [&](const Point& p) { return now - p.time > m_time; });
    if (!m_emitting)
        return;
    const Vector3 here = GetTransform().GetPosition();
    if (m_points.empty() || Vector3::Distance(m_points.back().position, here) >= m_minVertexDistance)
        m_points.push_back({here, now});
}

void TrailRenderer::LateUpdate() { Sample(Time::GetTimePrecise()); }

void TrailRenderer::DrawWorld(DrawContext& context, const View& view, float alpha)
{
    if (m_points.empty() || m_time <= 0.0f)
        return;
    // Newest first, starting at the object itself.
    std::vector<std::pair<Vector2, float>> pts; // screen position, age fraction
    pts.reserve(m_points.size() + 1);
    if (m_emitting)
        pts.push_back({view.WorldToScreen(GetTransform().GetPosition()), 0.0f});
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
        const float k = static_cast<float>(std::clamp((m_now - it->time) / m_time, 0.0, 1.0));
        const Vector2 s = view.WorldToScreen(it->position);
        if (!pts.empty() && std::hypot(s.x - pts.back().first.x, s.y - pts.back().first.y) < 0.5f)
            continue;
        pts.push_back({s, k});
    }
    if (pts.size() < 2)
        return;
    const float ppu = view.PixelsPerUnit();
    std::vector<Vertex> tris;
    tris.reserve((pts.size() - 1) * 6);
    auto edge = [&](std::size_t i, Vector2 dir, Vector2& left, Vector2& right, Color& c) {
        const float k = pts[i].second;
        const float half = (m_startWidth + (m_endWidth - m_startWidth) * k) * 0.5f * ppu;
        const Vector2 n{-dir.y * half, dir.x * half};
        left = pts[i].first + n;
        right = pts[i].first - n;
        c = Color::Lerp(m_startColor, m_endColor, k);
        c.a *= alpha;
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 d = pts[i + 1].first - pts[i].first;
        const float len = std::hypot(d.x, d.y);
        if (len <= 0.0f)
            continue;
        d = d * (1.0f / len);
        Vector2 l0, r0, l1, r1;
        Color c0, c1;
        edge(i, d, l0, r0, c0);
        edge(i + 1, d, l1, r1, c1);
        tris.insert(tris.end(), {{l0, c0}, {r0, c0}, {r1, c1}, {l0, c0}, {r1, c1}, {l1, c1}});
    }
    context.DrawTriangles(tris);
}

} // namespace Engine
