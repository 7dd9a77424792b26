#pragma once
// A fading ribbon behind a moving object: the positions it passed in the last m_time seconds,
// drawn m_startWidth wide at the object narrowing to m_endWidth, coloured from m_startColor to
// m_endColor (world units).
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    float m_time = 0.3f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::White();
    Color m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_minVertexDistance = 0.05f;
    bool m_emitting = true;

    void SetColor(Color color)
    {
        m_startColor = color;
        m_endColor = {color.r, color.g, color.b, 0.0f};
    }
    void Clear() { m_points.clear(); }
    std::size_t GetPositionCount() const { return m_points.size(); }
    // Records the object's position now (called each frame; tests may call it directly).
    void Sample(double now);

    void DrawWorld(DrawContext& context, const View& view, float alpha) override;

protected:
    void OnEnable() override { m_points.clear(); }
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::vector<Point> m_points; // oldest first
    // Drawing buffers, kept from frame to frame so that drawing allocates nothing.
    std::vector<std::pair<Vector2, float>> m_screenPoints;
    std::vector<Vector2> m_left, m_right;
    std::vector<Color> m_colors;
    std::vector<Vertex> m_triangles;
    double m_now = 0.0;
};

} // namespace Engine
