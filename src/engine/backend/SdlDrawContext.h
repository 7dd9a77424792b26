/*
 * Holds what the drawing calls share: a renderer that is passed in and not destroyed here, the
 * texture cache built on it, the stack of clips and the size of the target. BeginFrame opens a
 * frame by clearing the clips and reading that size, and the drawing calls come after it.
 */
#pragma once
// The DrawContext over an SDL renderer, drawing with the textures of a TextureCache.
// Backend-private (includes SDL).
#include <SDL.h>

#include <vector>

#include "engine/backend/TextureCache.h"
#include "engine/render/DrawContext.h"

namespace Engine {

class SdlDrawContext : public DrawContext {
public:
    explicit SdlDrawContext(SDL_Renderer* renderer);
    ~SdlDrawContext() override;

    void BeginFrame();
    void Clear(Color color);

    void DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, Rect source) override;
    void DrawSliced(const Sprite& sprite, Rect screenRect, float borderScale, Color tint) override;
    void DrawRect(const ScreenQuad& quad, Color color) override;
    void DrawTriangles(const std::vector<Vertex>& vertices) override;
    void DrawText(const TextLayout& layout, Vector2 topLeft, float scale, Color color) override;
    void PushClip(Rect screenRect) override;
    void PopClip() override;

    TextureCache& GetTextures() { return m_textures; }

private:
    void ApplyClip();
    void DrawVertices(const Vertex* vertices, std::size_t count);

    SDL_Renderer* m_renderer;
    TextureCache m_textures;
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_vertices; // reused from draw to draw
    // Both are 0 until the first BeginFrame, so before it no picture counts as wholly on the
    // target.
    int m_outputWidth = 0;
    int m_outputHeight = 0;
};

} // namespace Engine
