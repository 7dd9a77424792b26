#pragma once
// Textures for the SDL renderer: sprites rasterised from SVG at the size they are drawn (a size
// drawn in two frames running exactly, others rounded up to a size bucket) or loaded from PNG,
// and text runs rendered white by SDL_ttf. Tints that hold still are baked into copies, since the
// software renderer blends unmodulated pictures several times faster; for the same reason a
// picture held still at another size than its texture is drawn from a copy scaled once. Textures
// unused for kKeepFrames frames (five seconds at 60 frames a second) are let go, so the cache holds
// what the screen shows now, whatever was shown before. Backend-private (includes SDL).
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/TextureKeys.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

namespace Engine {

class TextureCache {
public:
    static constexpr long kKeepFrames = 300;
    struct TintedCopy {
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
        std::unordered_map<Uint32, TintedCopy> tinted; // RGBA8 tint → baked texture
        std::unordered_map<Uint32, long> seenTints;  // RGBA8 tint → frame last drawn with it
        std::unordered_map<Uint32, TintedCopy> resized; // width << 16 | height → scaled copy
        std::unordered_map<Uint32, long> seenSizes;     // width << 16 | height → frame last drawn at it
    };

    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void BeginFrame();
    // Null when the picture cannot be drawn (logged once with the sprite's name).
    Entry* Sprite(const Engine::Sprite& sprite, float drawWidth, float drawHeight);
    Entry* Run(int face, int size, const std::string& script, bool rtl, const std::string& text);
    // The texture to draw an entry with a tint: a baked copy once the tint has held for two
    // frames, otherwise the shared texture with colour and alpha modulation.
    SDL_Texture* Tinted(Entry& entry, Color tint);
    // The untinted picture scaled to width × height as the renderer scales it (nearest), once
    // that size has held for two frames, so that it is then copied without scaling (the software
    // renderer blends a scaled picture several times slower); null otherwise.
    SDL_Texture* Resized(Entry& entry, int width, int height);
    static bool IsUntinted(Color c);

    static Uint8 ToByte(float v);
    static void Tint(SDL_Texture* texture, Color c);
    std::size_t Count() const { return m_sprites.size() + m_runs.size(); }
    void ClearCaches();

private:
    Entry MakeEntry(SDL_Surface* surface);
    static void Release(Entry& entry);
    void Evict();

    SDL_Renderer* m_renderer;
    template <class Key, class Value>
    using Map = std::unordered_map<Key, Value, TextureKeys::Hash, TextureKeys::Equal>;

    Entry* Found(Entry& entry);
    // Records that `key` is drawn this frame; whether it was drawn the frame before too.
    bool Held(std::unordered_map<Uint32, long>& seen, Uint32 key) const;
    template <class M>
    static void ReleaseAll(M& map);
    template <class M>
    void EvictUnused(M& map);

    Map<TextureKeys::Sprite, Entry> m_sprites;
    Map<TextureKeys::Run, Entry> m_runs;
    std::unordered_set<std::string> m_failed;
    Map<TextureKeys::Sprite, long> m_seen; // exact sizes: the frame each was last drawn
    long m_frame = 0;
};

} // namespace Engine
