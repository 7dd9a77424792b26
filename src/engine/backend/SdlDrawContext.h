#pragma once
// The DrawContext over an SDL renderer: sprites rasterised from SVG at the size they are drawn
// (rounded up to a size bucket) or loaded from PNG, cached as textures; text runs rendered by
// SDL_ttf into cached white textures tinted at draw time. Backend-private (includes SDL).
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

    // The raster size bucket for a drawn size in pixels (the larger side).
    static int BucketFor(float pixels);
    std::size_t CachedTextureCount() const { return m_sprites.size() + m_runs.size(); }
    void ClearCaches();

private:
    struct Tinted {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // the untinted pixels, for baking tints
        int width = 0;
        int height = 0;
        long lastUsed = 0;
        bool opaque = false;
        std::unordered_map<Uint32, Tinted> tinted; // RGBA8 tint → baked texture
        std::unordered_map<Uint32, long> seenTints;  // RGBA8 tint → frame last drawn with it
    };

    Entry* SpriteTexture(const Sprite& sprite, float drawWidth, float drawHeight);
    // The texture to draw an entry with a tint: a baked copy once the tint has held for two
    // frames (the software renderer blends unmodulated pictures several times faster),
    // otherwise the shared texture with colour and alpha modulation.
    SDL_Texture* TintedTexture(Entry& entry, Color tint);
    Entry MakeEntry(SDL_Surface* surface);
    static void Release(Entry& entry);
    Entry* RunTexture(int face, int size, const std::string& script, bool rtl, const std::string& text);
    void ApplyClip();
    void Evict();

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_sprites;
    std::unordered_map<std::string, Entry> m_runs;
    std::unordered_set<std::string> m_failed;
    std::unordered_map<std::string, long> m_seen; // exact sizes: the frame each was last drawn
    std::vector<SDL_Rect> m_clips;
    long m_frame = 0;
};

} // namespace Engine
