/*
 * Records where an object has been and draws those points as a ribbon of triangles. Each late
 * update drops expired points and may append the current position. Drawing projects the points to
 * the screen from newest to oldest, widens them into left and right edges, and joins neighbouring
 * pairs into quads. Ages are measured against the time of the last sample, not the time of the
 * draw.
 */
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
    // Runs before the emitting check, so a trail that has stopped emitting still shortens and
    // disappears. With m_time 0.3, a point is dropped once it is more than 0.3 seconds old.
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
    auto& pts = m_screenPoints; // screen position, age fraction
    pts.clear();
    if (m_emitting)
        pts.push_back({view.WorldToScreen(GetTransform().GetPosition()), 0.0f});
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
        const float k = static_cast<float>(std::clamp((m_now - it->time) / m_time, 0.0, 1.0));
        const Vector2 s = view.WorldToScreen(it->position);
        // Points less than half a pixel from the last kept one are skipped, since so short a
        // segment gives no steady direction.
        if (!pts.empty() && std::hypot(s.x - pts.back().first.x, s.y - pts.back().first.y) < 0.5f)
            continue;
        pts.push_back({s, k});
    }
    if (pts.size() < 2)
        return;
    const float ppu = view.PixelsPerUnit();
    // One pair of edge points per sample, across the mean direction of its two segments, so
    // neighbouring quads share their edges exactly (no seams or overlaps at the joints).
    const std::size_t n = pts.size();
    auto &left = m_left, &right = m_right;
    auto& colors = m_colors;
    left.resize(n);
    right.resize(n);
    colors.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // An end point has one neighbour and stands in for the missing one itself.
        const Vector2 a = pts[i > 0 ? i - 1 : i].first, b = pts[i + 1 < n ? i + 1 : i].first;
        Vector2 d = b - a;
        const float len = std::hypot(d.x, d.y);
        d = len > 0.0f ? d * (1.0f / len) : Vector2{1.0f, 0.0f};
        const float k = pts[i].second;
        // With widths 0.2 and 0.0, k = 0.5 gives a width of 0.1 units, so each edge lies 0.05 *
        // ppu pixels from the centre.
        const float half = (m_startWidth + (m_endWidth - m_startWidth) * k) * 0.5f * ppu;
        const Vector2 normal{-d.y * half, d.x * half};
        left[i] = pts[i].first + normal;
        right[i] = pts[i].first - normal;
        colors[i] = Color::Lerp(m_startColor, m_endColor, k);
        colors[i].a *= alpha;
    }
    auto& tris = m_triangles;
    tris.clear();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        tris.insert(tris.end(), {{left[i], colors[i]}, {right[i], colors[i]}, {right[i + 1], colors[i + 1]},
                                 {left[i], colors[i]}, {right[i + 1], colors[i + 1]}, {left[i + 1], colors[i + 1]}});
    }
    context.DrawTriangles(tris);
}

} // namespace Engine
