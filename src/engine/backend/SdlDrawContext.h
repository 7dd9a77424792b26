#pragma once
// The DrawContext over an SDL renderer, drawing with the textures of a TextureCache. Over a
// software target (a surface the renderer draws into), unscaled pictures and translucent fills are
// blended straight into its pixels by the engine's vectorised blend. Backend-private (includes SDL).
#include <SDL.h>

#include <vector>

#include "engine/backend/TextureCache.h"
#include "engine/render/DrawContext.h"

namespace Engine {

class SdlDrawContext : public DrawContext {
public:
    // `target`: the surface a software renderer draws into, or null.
    SdlDrawContext(SDL_Renderer* renderer, SDL_Surface* target);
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
    // Draws the picture's `source` unscaled with its top left at (x, y).
    void CopyUnscaled(const TextureCache::Picture& picture, const SDL_Rect& source, int x, int y);
    // Blends straight into the software target; false when there is none or the pixels are not kept.
    bool BlendIntoTarget(const TextureCache::Picture& picture, const SDL_Rect& source, int x, int y);
    bool FillIntoTarget(SDL_Rect rect, SDL_Color color);
    // The part of the target that may be drawn: the target clipped to the innermost clip.
    bool DrawableRect(SDL_Rect& rect) const;
    void DrawVertices(const Vertex* vertices, std::size_t count);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_target;
    TextureCache m_textures;
    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Vertex> m_vertices; // reused from draw to draw
    // Both are 0 until the first BeginFrame, so before it no picture counts as wholly on the
    // target.
    int m_outputWidth = 0;
    int m_outputHeight = 0;
};

} // namespace Engine
