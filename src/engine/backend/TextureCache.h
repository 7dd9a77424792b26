#pragma once
// Textures for the SDL renderer: sprites rasterised from SVG at the size they are drawn (a size
// drawn in two frames running exactly, others rounded up to a size bucket) or loaded from PNG,
// and text runs rendered white by SDL_ttf. Tints that hold still are baked into copies, since the
// software renderer blends unmodulated pictures several times faster; for the same reason a
// picture held still at another size than its texture is drawn from a copy scaled once, and a
// stretched pad held still at one size is put together once from its nine pieces. With a software
// target the pixels of every texture are kept too, for blending straight into the target. Textures
// unused for kKeepFrames frames (five seconds at 60 frames a second) are let go, so the cache holds
// what the screen shows now, whatever was shown before; and when the pixels held run over
// kByteBudget, the pictures and copies not drawn in the last two frames go first, least recently
// drawn first. A big picture whose size is changing is drawn from a raster it already has, when one
// is a little larger than the drawn size, so an animation of its size makes few rasters.
// Backend-private (includes SDL).
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/RasterStore.h"
#include "engine/backend/TextureKeys.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

namespace Engine {

class TextureCache {
public:
    static constexpr long kKeepFrames = 300;
    // Baked tints, scaled copies, put-together pads and rasters of sizes an animation passed
    // through are quick to make again or unlikely to be drawn again: kept one second.
    static constexpr long kKeepCopyFrames = 60;
    // A copy is made once its tint, size or pad has held this many frames running (a tenth of a
    // second): sizes and tints that an animation holds for a frame or two make none.
    static constexpr long kCopyHoldFrames = 6;
    // The pixels (kept surfaces and textures) the cache holds before it lets go of what is not on
    // screen: about three full screens at 720 × 1280.
    static constexpr std::size_t kByteBudget = std::size_t(12) << 20;
    // How many frames running something has been drawn.
    struct Streak {
        long last = 0;  // the frame it was last drawn
        long since = 0; // the first frame of its current run of frames drawn
    };
    struct TintedCopy {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr; // its pixels, when kept (the texture is then made on need)
        long lastUsed = 0;
    };
    // What to draw: a texture for the renderer and, when the pixels are kept and need no colour
    // modulation, those pixels exactly as they are drawn.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        bool blend = true;
    };
    // The nine pieces of a stretched pad: source and target rectangles, the target's relative to
    // the pad's top left.
    struct PadLayout {
        SDL_Rect source[9];
        SDL_Rect target[9];
        int width = 0;
        int height = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr; // with kept pixels, made when a draw first needs it
        long textureUsed = 0;
        SDL_Surface* surface = nullptr; // the untinted pixels, for baking tints
        int width = 0;
        int height = 0;
        long lastUsed = 0;
        bool opaque = false;
        bool transient = false; // rasterised for a size an animation passed through: kept as a copy is
        std::unordered_map<Uint32, TintedCopy> tinted; // RGBA8 tint → baked texture
        std::unordered_map<Uint32, Streak> seenTints; // RGBA8 tint → frames drawn with it
        std::unordered_map<Uint64, TintedCopy> resized; // tint << 32 | width << 16 | height → scaled copy
        std::unordered_map<Uint64, Streak> seenSizes;   // the same key → frames drawn at it
    };

    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    // Keeps the pixels of every texture made from now on (for a software target).
    void SetKeepPixels(bool keep) { m_keepPixels = keep; }
    // Vector pictures are read from (and written to) this store while it is active.
    void SetRasterStore(RasterStore* store) { m_store = store; }
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void BeginFrame();
    // Null when the picture cannot be drawn (logged once with the sprite's name).
    Entry* Sprite(const Engine::Sprite& sprite, float drawWidth, float drawHeight);
    Entry* Run(int face, int size, const std::string& script, bool rtl, const std::string& text);
    // The picture to draw an entry with a tint: a baked copy once the tint has held for two
    // frames, otherwise the shared texture with colour and alpha modulation. With kept pixels a
    // texture is made only when `needTexture` (a draw the renderer does: scaled, turned).
    Picture Tinted(Entry& entry, Color tint, bool needTexture);
    // The picture with a tint baked in, scaled to width × height as the renderer scales it
    // (nearest), once that size and tint have held for two frames, so that it is then copied
    // without scaling (the software renderer blends a scaled picture several times slower); no
    // texture otherwise.
    Picture Resized(Entry& entry, Color tint, int width, int height);
    // The pad of `sprite` (its raster `entry`) put together at the layout's size, once that
    // layout has held for two frames; null otherwise. `variant` tells layouts of one size apart.
    Entry* Pad(const Engine::Sprite& sprite, Entry& entry, const PadLayout& layout, int variant);
    static bool IsUntinted(Color c);

    static Uint8 ToByte(float v);
    static void Tint(SDL_Texture* texture, Color c);
    std::size_t Count() const { return m_sprites.size() + m_runs.size(); }
    // The bytes of pixels held, in surfaces and textures.
    std::size_t GetBytes() const { return m_bytes; }
    void ClearCaches();

private:
    // An entry for a loaded picture (freed here); `argb` when it is already in the cache's format.
    Entry MakeEntry(SDL_Surface* surface, bool argb = false);
    // The vector picture at `path` rasterised for width × height, through the raster store while it
    // is active; null when it cannot be.
    SDL_Surface* Rasterise(const std::string& path, int width, int height, bool& argb);
    TintedCopy MakeCopy(SDL_Surface* surface, bool blend);
    // The texture of kept pixels, made on first need, with the blend mode set.
    SDL_Texture* TextureOf(SDL_Texture*& texture, SDL_Surface* surface, bool blend);
    static bool IsDrawable(const Entry& e) { return e.texture || e.surface; }
    bool m_keepPixels = false;
    RasterStore* m_store = nullptr;
    void Release(Entry& entry);
    void Evict();
    // Lets go of what was not drawn in the last two frames, least recently drawn first, until the
    // pixels held are within kByteBudget.
    void EvictOverBudget();
    static std::size_t BytesOf(const SDL_Surface* surface);
    static std::size_t BytesOf(SDL_Texture* texture);
    void DestroyTexture(SDL_Texture*& texture);
    void DestroySurface(SDL_Surface*& surface);
    void DestroyCopy(TintedCopy& copy);
    // With kept pixels: lets go of the entry's texture when no draw has needed it for `keep` frames.
    void DropIdleTexture(Entry& e, long keep);
    // Lets go of copies unused for more than `keep` frames (all with -1).
    template <class Key>
    void DropUnused(std::unordered_map<Key, TintedCopy>& copies, long keep);
    // For a big picture whose size is changing: a raster of it already held whose sides are at
    // least the drawn ones and at most a bucket step larger; null when there is none.
    Entry* SharedRaster(const std::string& path, float drawWidth, float drawHeight);

    SDL_Renderer* m_renderer;
    template <class Key, class Value>
    using Map = std::unordered_map<Key, Value, TextureKeys::Hash, TextureKeys::Equal>;

    Entry* Found(Entry& entry);
    // Records that a raster size is drawn this frame; whether it has been for `frames` running.
    bool HeldSize(const TextureKeys::SpriteView& key, long frames);
    // Whether the picture at `path` came into view this frame (not drawn the frame before).
    bool IsFirstShown(std::string_view path);
    // Records a draw this frame; how many frames running it has been drawn (1: this one only).
    long Record(Streak& streak) const;
    // Records that `key` is drawn this frame; whether it has been for kCopyHoldFrames running.
    template <class Key>
    bool Held(std::unordered_map<Key, Streak>& seen, Key key) const;
    template <class M>
    void ReleaseAll(M& map);
    template <class M>
    void EvictUnused(M& map);

    Map<TextureKeys::Sprite, Entry> m_sprites;
    Map<TextureKeys::Run, Entry> m_runs;
    std::unordered_set<std::string> m_failed;
    Map<TextureKeys::Sprite, Streak> m_seen;  // exact sizes and pads
    Map<TextureKeys::Sprite, Streak> m_shown; // by picture file
    long m_frame = 0;
    std::size_t m_bytes = 0;
    long m_budgetChecked = 0; // the frame the budget was last enforced
};

} // namespace Engine
