/*
 * Stores each draw call as an entry in call order instead of painting it, so a test can compare
 * names, tints and bounds after a render pass. Pushing and popping clips only moves a counter,
 * which is back at zero when they balance. Nothing clears the entries, so separate passes need
 * separate contexts.
 */
#pragma once
// A DrawContext that records what was drawn, for checking draw order and culling.
#include <string>
#include <vector>

#include "engine/render/DrawContext.h"

namespace RenderTest {

struct Recorded {
    std::string what; // sprite name, "rect", "triangles" or "text"
    Engine::Color color;
    Engine::Rect bounds;
};

class RecordingContext : public Engine::DrawContext {
public:
    std::vector<Recorded> calls;
    int clipDepth = 0;

    void DrawSprite(const Engine::Sprite& s, const Engine::ScreenQuad& q, Engine::Color c, Engine::Rect) override
    {
        calls.push_back({s.name, c, q.Bounds()});
    }
    void DrawSliced(const Engine::Sprite& s, Engine::Rect r, float, Engine::Color c) override { calls.push_back({s.name, c, r}); }
    void DrawRect(const Engine::ScreenQuad& q, Engine::Color c) override { calls.push_back({"rect", c, q.Bounds()}); }
    void DrawTriangles(const std::vector<Engine::Vertex>& v) override
    {
        // An empty list has no first vertex, so it records a default colour. Bounds stay empty:
        // triangle positions can't be checked here.
        calls.push_back({"triangles", v.empty() ? Engine::Color{} : v.front().color, {}});
    }
    void DrawText(const Engine::TextLayout&, Engine::Vector2 p, float, Engine::Color c) override
    {
        // Records only where the text is placed; its bounds have no width or height.
        calls.push_back({"text", c, {p.x, p.y, 0, 0}});
    }
    void PushClip(Engine::Rect) override { ++clipDepth; }
    void PopClip() override { --clipDepth; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& c : calls)
            names.push_back(c.what);
        return names;
    }
};

} // namespace RenderTest
