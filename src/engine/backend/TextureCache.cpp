/*
 * Turns sprites and shaped text runs into ARGB surfaces and textures, and keeps them so that
 * loading, rasterising and tinting are not repeated per draw. Sprite and Run find or make an
 * entry; Tinted, Resized and Pad derive ready-made copies from one, once the same request has held
 * for several frames. Uses are stamped with m_frame, which BeginFrame advances, so BeginFrame has
 * to run once per frame before the lookups. Eviction by age and by bytes also starts there, so a
 * returned Entry pointer must not be kept across it. m_bytes tallies the surfaces and textures
 * held, and m_keepPixels decides whether copies live as surfaces, with textures made on demand, or
 * as textures alone.
 */
#include "engine/backend/TextureCache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/RasterSize.h"
#include "engine/backend/TextEngine.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// A soft limit: passing it makes BeginFrame sweep every frame, but the sweep still goes by age, so
// entries in use can keep the count above it.
constexpr std::size_t kTextureLimit = 768;
// Caps the baked tints of an entry and, separately, its resized copies.
constexpr std::size_t kTintsPerPicture = 32;
constexpr long kSweepFrames = 60;

// Whether every pixel is opaque (such pictures are copied without blending).
bool IsOpaque(SDL_Surface* surface)
{
    // Without an alpha mask the format has no transparency, so no pixel needs reading.
    if (!surface->format->Amask)
        return true;
    // The loop reads pixels as Uint32, so other sizes are reported as not opaque, which costs
    // blending but draws correctly.
    if (surface->format->BytesPerPixel != 4)
        return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    const Uint32 amask = surface->format->Amask;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // Rows are stepped by pitch in bytes, since a surface may pad its rows beyond w * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// Red lands in the top byte and alpha in the lowest: (1, 0.5, 0, 1) gives 0xFF8000FF. Callers rely
// on this order when they test key & 0xFF for full alpha and compare with 0xFFFFFFFF for no tint.
Uint32 PackTint(Color c)
{
    return (Uint32(TextureCache::ToByte(c.r)) << 24) | (Uint32(TextureCache::ToByte(c.g)) << 16) |
           (Uint32(TextureCache::ToByte(c.b)) << 8) | TextureCache::ToByte(c.a);
}

// Multiplies every pixel by the packed tint (RGBA8), as the renderer's colour modulation does.
void BakeTint(SDL_Surface* surface, Uint32 key)
{
    // The key is RGBA while the pixels are ARGB8888, so the shifts here differ from those applied
    // to p below.
    const Uint32 tr = key >> 24, tg = (key >> 16) & 0xFF, tb = (key >> 8) & 0xFF, ta = key & 0xFF;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            // Adding 127 before dividing by 255 rounds to the nearest value: 200 tinted by 128 is
            // 25727 / 255 = 100. A tint of 255 leaves a channel as it was.
            const Uint32 a = ((p >> 24) * ta + 127) / 255, r = (((p >> 16) & 0xFF) * tr + 127) / 255;
            const Uint32 g = (((p >> 8) & 0xFF) * tg + 127) / 255, b = ((p & 0xFF) * tb + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(surface);
}

// While it lives, blits from `surface` copy its pixels (alpha included) instead of blending them.
struct PlainBlits {
    SDL_Surface* surface;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    explicit PlainBlits(SDL_Surface* s) : surface(s)
    {
        SDL_GetSurfaceBlendMode(surface, &mode);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    }
    ~PlainBlits() { SDL_SetSurfaceBlendMode(surface, mode); }
    // A copied guard would restore the blend mode when the first of the two dies, while the other
    // still counts on plain copying.
    PlainBlits(const PlainBlits&) = delete;
    PlainBlits& operator=(const PlainBlits&) = delete;
};

// Nearest scaling: the software renderer's linear scaling of blended pictures goes through a
// temporary surface per draw, which is several times slower; pictures are rasterised at (or
// just above) the drawn size, so nearest sampling loses little.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

} // namespace

// Rounds first and clamps after, so values outside 0 to 1 saturate instead of wrapping: 0.5 gives
// 128, 1.2 gives 306 and then 255, and negative values give 0.
Uint8 TextureCache::ToByte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// The modulation is state of the texture and stays until set again, so a draw has to be issued
// before the same texture is tinted for another one.
void TextureCache::Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// The cache has to go before its renderer: SDL_DestroyRenderer frees the renderer's textures too,
// and destroying them afterwards would touch freed memory.
TextureCache::~TextureCache() { ClearCaches(); }

void TextureCache::BeginFrame()
{
    ++m_frame;
    // Once a second (at 60 frames) the pictures unused for kKeepFrames are let go (texts such as a
    // level number are drawn for a while and never again), and at once when the cache runs over
    // its limit.
    if (m_frame % kSweepFrames == 0 || m_sprites.size() + m_runs.size() > kTextureLimit || m_seen.size() > kTextureLimit)
        Evict();
    // Checked at most every second frame, so a scene that needs more than the budget does not have
    // both maps scanned on each frame.
    if (m_bytes > kByteBudget && m_frame - m_budgetChecked >= 2) {
        m_budgetChecked = m_frame;
        EvictOverBudget();
    }
}

void TextureCache::EvictOverBudget()
{
    // The copies not drawn lately go first: they are quick to make again.
    const long recent = 1;
    // BeginFrame has just advanced m_frame, so what the previous frame drew has age 1 and is kept;
    // anything older goes.
    auto dropCopies = [&](auto& map) {
        for (auto& [key, e] : map) {
            DropUnused(e.tinted, recent);
            DropUnused(e.resized, recent);
            DropIdleTexture(e, recent);
        }
    };
    dropCopies(m_sprites);
    dropCopies(m_runs);
    if (m_bytes <= kByteBudget)
        return;
    // Then whole pictures, least recently drawn first: the frame up to which they go is the first
    // one whose pictures bring the bytes within the budget.
    std::vector<std::pair<long, std::size_t>> unused; // last drawn, bytes
    auto gather = [&](auto& map) {
        for (auto& [key, e] : map)
            if (m_frame - e.lastUsed > recent)
                unused.emplace_back(e.lastUsed, BytesOf(e.surface) + BytesOf(e.texture));
    };
    gather(m_sprites);
    gather(m_runs);
    // Pairs sort by their first member, so the oldest frame comes first.
    std::sort(unused.begin(), unused.end());
    std::size_t bytes = m_bytes;
    long upTo = 0;
    // Example: 100 bytes over budget, with unused pictures of 60 bytes (frame 5), 60 (frame 7) and
    // 40 (frame 9). The first two bring the total under, so upTo ends at 7 and the picture of
    // frame 9 stays.
    for (const auto& [last, size] : unused) {
        if (bytes <= kByteBudget)
            break;
        upTo = last;
        bytes -= std::min(bytes, size);
    }
    auto release = [&](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // Compares frames, not single pictures, so all idle pictures last drawn in frame upTo
            // go together, even if fewer would have been enough.
            if (it->second.lastUsed > upTo || m_frame - it->second.lastUsed <= recent) {
                ++it;
                continue;
            }
            Release(it->second);
            it = map.erase(it);
        }
    };
    if (upTo > 0) {
        release(m_sprites);
        release(m_runs);
    }
}

// Takes ownership of the loaded surface. With argb set it is adopted as it is and must already be
// ARGB8888, the layout BakeTint assumes; otherwise it is converted and the original freed. A null
// surface or a failed conversion gives an entry without pixels, still stamped with the frame so
// that the failure can be cached.
TextureCache::Entry TextureCache::MakeEntry(SDL_Surface* loaded, bool argb)
{
    Entry entry;
    entry.lastUsed = m_frame;
    if (!loaded)
        return entry;
    if (argb) {
        entry.surface = loaded;
    } else {
        entry.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!entry.surface)
        return entry;
    entry.width = entry.surface->w;
    entry.height = entry.surface->h;
    entry.opaque = IsOpaque(entry.surface);
    m_bytes += BytesOf(entry.surface);
    // Without kept pixels the texture is made at once; the surface stays as well, because tinted,
    // resized and pad copies are built from it.
    if (!m_keepPixels)
        TextureOf(entry.texture, entry.surface, true);
    return entry;
}

std::size_t TextureCache::BytesOf(const SDL_Surface* surface)
{
    return surface ? static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->pitch) : 0;
}

// Counts 4 bytes per pixel from the texture's size, which does not change, so the amount added on
// creation equals the amount taken off on destruction. Null counts as 0.
std::size_t TextureCache::BytesOf(SDL_Texture* texture)
{
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
        return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// The size must be queried before the texture is destroyed. The caller's pointer is cleared
// through the reference, so a second call does nothing, and std::min keeps the unsigned tally from
// wrapping below zero.
void TextureCache::DestroyTexture(SDL_Texture*& texture)
{
    if (!texture)
        return;
    m_bytes -= std::min(m_bytes, BytesOf(texture));
    SDL_DestroyTexture(texture);
    texture = nullptr;
}

void TextureCache::DestroySurface(SDL_Surface*& surface)
{
    if (!surface)
        return;
    m_bytes -= std::min(m_bytes, BytesOf(surface));
    SDL_FreeSurface(surface);
    surface = nullptr;
}

// The surface is required because TextureOf makes the texture again from it at the next draw that
// needs one.
void TextureCache::DropIdleTexture(Entry& e, long keep)
{
    // With kept pixels a texture is only for the renderer's draws: let go when they stop.
    if (m_keepPixels && e.texture && e.surface && m_frame - e.textureUsed > keep)
        DestroyTexture(e.texture);
}

void TextureCache::DestroyCopy(TintedCopy& copy)
{
    DestroyTexture(copy.texture);
    DestroySurface(copy.surface);
}

namespace {

// Put-together pads are copies too; text runs never are.
bool IsCopy(const TextureKeys::Sprite& key) { return key.variant != 0; }
// This overload lets EvictUnused serve both maps with one template.
bool IsCopy(const TextureKeys::Run&) { return false; }

} // namespace

// Drops copies whose age in frames is above keep. An age is at least 0, so Release passes -1 to
// drop them all, including those used in this frame.
template <class Key>
void TextureCache::DropUnused(std::unordered_map<Key, TintedCopy>& copies, long keep)
{
    for (auto it = copies.begin(); it != copies.end();) {
        if (m_frame - it->second.lastUsed <= keep) {
            ++it;
            continue;
        }
        DestroyCopy(it->second);
        it = copies.erase(it);
    }
}

// Must come before an entry is erased from its map: entries are copied into the maps as plain
// pointers, so erasing one frees no surface or texture.
void TextureCache::Release(Entry& e)
{
    DestroyTexture(e.texture);
    DropUnused(e.tinted, -1);
    DropUnused(e.resized, -1);
    DestroySurface(e.surface);
    e = Entry{};
}

// Compares the rounded bytes, so a nearly white tint such as 0.999 (254.7, rounded to 255) counts
// as none.
bool TextureCache::IsUntinted(Color c) { return PackTint(c) == 0xFFFFFFFFu; }

// Returns how many frames in a row the streak has lasted, this one included. Uses in frames 10, 11
// and 12 give 1, 2 and 3; a second use in frame 12 gives 3 again; after a gap in 13, frame 14
// starts over at 1.
long TextureCache::Record(Streak& streak) const
{
    if (streak.last == 0 || streak.last < m_frame - 1)
        streak.since = m_frame;
    streak.last = m_frame;
    return m_frame - streak.since + 1;
}

// Tells whether a key has been asked for in kCopyHoldFrames frames running. A fading tint or a
// growing size brings a new key each frame, so it does not fill the cache with copies that are
// used once.
template <class Key>
bool TextureCache::Held(std::unordered_map<Key, Streak>& seen, Key key) const
{
    const bool still = Record(seen[key]) >= kCopyHoldFrames;
    // Animations leave a streak per step behind. Past 128 of them the broken ones are pruned; the
    // key just recorded has age 0 and stays.
    if (seen.size() > 4 * kTintsPerPicture)
        std::erase_if(seen, [&](const auto& item) { return m_frame - item.second.last > 2; });
    return still;
}

// Makes the texture in the caller's slot on first need and adds its bytes. The blend mode is set
// on each call because one texture can serve an opaque draw and a faded one in turn.
SDL_Texture* TextureCache::TextureOf(SDL_Texture*& texture, SDL_Surface* surface, bool blend)
{
    if (!texture && surface) {
        texture = MakeTexture(m_renderer, surface);
        m_bytes += BytesOf(texture);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return texture;
}

// Owns the surface from here on: with kept pixels it is stored in the copy, otherwise it is
// uploaded and freed. If the upload fails both pointers are null, which the callers test for.
TextureCache::TintedCopy TextureCache::MakeCopy(SDL_Surface* surface, bool blend)
{
    TintedCopy copy{nullptr, nullptr, m_frame};
    if (m_keepPixels) {
        copy.surface = surface; // a texture is made when a draw needs one
        m_bytes += BytesOf(surface);
        return copy;
    }
    TextureOf(copy.texture, surface, blend);
    SDL_FreeSurface(surface);
    return copy;
}

// Tries the untinted picture, then a baked copy, then baking a new one; whatever cannot be baked,
// or has not held long enough, falls back to modulating the entry's own texture.
TextureCache::Picture TextureCache::Tinted(Entry& e, Color tint, bool needTexture)
{
    const Uint32 key = PackTint(tint);
    // Blending can be skipped when the picture is opaque and the tint's alpha byte is 0xFF; a tint
    // of 0xFFFFFF80 makes even an opaque picture blend.
    const bool blend = !(e.opaque && (key & 0xFF) == 0xFF);
    SDL_Surface* kept = m_keepPixels ? e.surface : nullptr;
    auto modulated = [&]() -> Picture {
        SDL_Texture* texture = TextureOf(e.texture, e.surface, blend);
        e.textureUsed = m_frame;
        if (texture)
            Tint(texture, tint);
        // The kept surface is handed out for an untinted draw alone: its pixels do not carry the
        // modulation, so copying them would lose the tint.
        return {texture, key == 0xFFFFFFFFu ? kept : nullptr, blend};
    };
    if (key == 0xFFFFFFFFu)
        return needTexture || !kept ? modulated() : Picture{nullptr, kept, blend};
    if (auto it = e.tinted.find(key); it != e.tinted.end()) {
        TintedCopy& copy = it->second;
        copy.lastUsed = m_frame;
        if (needTexture || !copy.surface)
            TextureOf(copy.texture, copy.surface, blend);
        return {copy.texture, copy.surface, blend};
    }
    const bool still = Held(e.seenTints, key);
    // Baking writes into the pixels, so it works on a duplicate. Once 32 tints are stored, further
    // ones keep being modulated.
    SDL_Surface* copy = still && e.surface && e.tinted.size() < kTintsPerPicture ? SDL_DuplicateSurface(e.surface) : nullptr;
    if (!copy)
        return modulated();
    BakeTint(copy, key);
    TintedCopy made = MakeCopy(copy, blend);
    if (!made.texture && !made.surface)
        return modulated();
    // The texture has to exist before the emplace: the map stores a copy of these pointers, and
    // one made afterwards would be missing from it.
    if (needTexture)
        TextureOf(made.texture, made.surface, blend);
    e.tinted.emplace(key, made);
    return {made.texture, made.surface, blend};
}

// Returns an empty Picture while no copy at this size is available, so the caller needs another
// way to draw until then.
TextureCache::Picture TextureCache::Resized(Entry& e, Color tint, int width, int height)
{
    if (!e.surface || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return {};
    const Uint32 packed = PackTint(tint);
    const bool blend = !(e.opaque && (packed & 0xFF) == 0xFF);
    // Width and height get 16 bits each, hence the 0xFFFF bound above. An untinted 300x200 copy
    // has the key 0xFFFFFFFF012C00C8.
    const Uint64 key = (Uint64(packed) << 32) | (Uint64(width) << 16) | Uint64(height);
    if (auto it = e.resized.find(key); it != e.resized.end()) {
        it->second.lastUsed = m_frame;
        return {it->second.texture, it->second.surface, blend};
    }
    // Held comes first so that the streak is recorded even when the copies are full.
    if (!Held(e.seenSizes, key) || e.resized.size() >= kTintsPerPicture)
        return {};
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy)
        return {};
    // A plain scaled copy picks the same source pixels as the renderer's scaled draw.
    bool scaled = false;
    {
        // Blending onto the new, transparent surface would multiply the colours by alpha here and
        // again at the draw: red 255 at alpha 128 would be stored as about 128.
        const PlainBlits plain(e.surface);
        scaled = SDL_BlitScaled(e.surface, nullptr, copy, nullptr) == 0;
    }
    if (!scaled) {
        SDL_FreeSurface(copy);
        return {};
    }
    // Tints the scaled copy, not the source, which other tints and sizes still read.
    if (packed != 0xFFFFFFFFu)
        BakeTint(copy, packed);
    const TintedCopy made = MakeCopy(copy, blend);
    if (!made.texture && !made.surface)
        return {};
    e.resized.emplace(key, made);
    return {made.texture, made.surface, blend};
}

// Joins the nine pieces of a bordered picture into one surface, cached in m_sprites under the
// sprite's path, the pad's size and the variant. The variant must not be 0, the value of plain
// pictures, or the two would be confused. Null means that the size has not held long enough or
// that the pad could not be made.
TextureCache::Entry* TextureCache::Pad(const Engine::Sprite& sprite, Entry& e, const PadLayout& layout, int variant)
{
    if (!e.surface || layout.width <= 0 || layout.height <= 0)
        return nullptr;
    const TextureKeys::SpriteView key{sprite.path.native(), layout.width, layout.height, variant};
    if (auto it = m_sprites.find(key); it != m_sprites.end())
        return Found(it->second);
    if (!HeldSize(key, kCopyHoldFrames))
        return nullptr;
    SDL_Surface* pad = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pad)
        return nullptr;
    // Each piece scaled as the renderer scales it (nearest) into its place; the pieces do not
    // overlap, so blending the pad once is blending the nine pieces.
    {
        const PlainBlits plain(e.surface);
        for (int i = 0; i < 9; ++i) {
            // Works on copies of the rectangles because SDL_BlitScaled writes the clipped target
            // back. Pieces without area, such as a border of width 0, are skipped.
            SDL_Rect source = layout.source[i], target = layout.target[i];
            if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0)
                SDL_BlitScaled(e.surface, &source, pad, &target);
        }
    }
    Entry entry = MakeEntry(pad, true); // made in the cache's format: no conversion
    auto [it, inserted] = m_sprites.emplace(TextureKeys::Sprite(key), entry);
    return IsDrawable(it->second) ? &it->second : nullptr;
}

template <class M>
void TextureCache::ReleaseAll(M& map)
{
    for (auto& [key, e] : map)
        Release(e);
    map.clear();
}

// The streaks go too, so copies have to earn their hold again. m_failed stays: a broken sprite is
// tried again but not logged a second time.
void TextureCache::ClearCaches()
{
    ReleaseAll(m_sprites);
    ReleaseAll(m_runs);
    m_seen.clear();
    m_shown.clear();
}

// Lets go of pictures unused for kKeepFrames, and of copies unused for kKeepCopyFrames.
template <class M>
void TextureCache::EvictUnused(M& map)
{
    const long frame = m_frame;
    for (auto it = map.begin(); it != map.end();) {
        // Rasters made while a size was changing are kept as briefly as copies, since their size
        // may not come back.
        const long keep = IsCopy(it->first) || it->second.transient ? kKeepCopyFrames : kKeepFrames;
        if (frame - it->second.lastUsed > keep) {
            Release(it->second);
            it = map.erase(it);
            continue;
        }
        DropUnused(it->second.tinted, kKeepCopyFrames);
        DropUnused(it->second.resized, kKeepCopyFrames);
        DropIdleTexture(it->second, kKeepCopyFrames);
        ++it;
    }
}

void TextureCache::Evict()
{
    // A streak last seen more than 2 frames ago is already broken, as Record restarts after a
    // single missed frame, so dropping it loses nothing.
    std::erase_if(m_seen, [&](const auto& item) { return m_frame - item.second.last > 2; });
    std::erase_if(m_shown, [&](const auto& item) { return m_frame - item.second.last > 2; });
    EvictUnused(m_sprites);
    EvictUnused(m_runs);
}

// Counts frames in a row for one picture at one size. It has to be called in each frame the size
// is wanted, as a missed frame starts the count again.
bool TextureCache::HeldSize(const TextureKeys::SpriteView& key, long frames)
{
    auto it = m_seen.find(key);
    if (it == m_seen.end())
        it = m_seen.emplace(TextureKeys::Sprite(key), Streak{}).first;
    return Record(it->second) >= frames;
}

// True through the whole frame in which a path turns up after a gap, whatever its size. Sprite
// does not ask while it finds the exact raster, so the first frame of a size change after a still
// spell counts as first shown too.
bool TextureCache::IsFirstShown(std::string_view path)
{
    const TextureKeys::SpriteView key{path, 0, 0, -1};
    auto it = m_shown.find(key);
    if (it == m_shown.end())
        it = m_shown.emplace(TextureKeys::Sprite(key), Streak{}).first;
    return Record(it->second) == 1;
}

// Stamps failed entries as well, so a picture that cannot be drawn stays cached while it is asked
// for and is not loaded again each frame.
TextureCache::Entry* TextureCache::Found(Entry& entry)
{
    entry.lastUsed = m_frame;
    return IsDrawable(entry) ? &entry : nullptr;
}

// Finds or loads the picture for a drawn size, which may be negative, as its absolute value is
// used. Files that are not vector pictures have one entry whatever the size. Vector ones need a
// non-zero sprite.size, since the scales divide by it.
TextureCache::Entry* TextureCache::Sprite(const Engine::Sprite& sprite, float drawWidth, float drawHeight)
{
    const std::string& path = sprite.path.native();
    TextureKeys::SpriteView key{path, 0, 0}; // a picture loaded as it is
    bool transient = false;                  // rasterised for a size that is changing
    if (sprite.vector) {
        // A size drawn in two frames running (a still picture) is rasterised exactly, so it is
        // copied without scaling; sizes that change every frame (animations) use a bucket: the
        // larger side rounded up, which keeps the cache small.
        const int exactW = std::max(1, static_cast<int>(std::lround(std::abs(drawWidth))));
        const int exactH = std::max(1, static_cast<int>(std::lround(std::abs(drawHeight))));
        const TextureKeys::SpriteView exactKey{path, exactW, exactH};
        if (auto it = m_sprites.find(exactKey); it != m_sprites.end())
            return Found(it->second);
        // The rasteriser keeps the picture's shape (the smaller of the two scales, sides rounded
        // up): the exact size is used when that raster is within a pixel of the drawn size, so
        // that it is then drawn unscaled.
        const float scale = std::min(static_cast<float>(exactW) / sprite.size.x, static_cast<float>(exactH) / sprite.size.y);
        // A 100x50 picture drawn at 200x100 has scale 2 and fits exactly. Drawn at 200x200 the
        // scale is still 2, the raster would be 200x100, and the 100 missing pixels rule the exact
        // size out.
        const bool keepsAspect = std::ceil(sprite.size.x * scale) - std::abs(drawWidth) <= 1.5f &&
                                 std::ceil(sprite.size.y * scale) - std::abs(drawHeight) <= 1.5f &&
                                 std::abs(drawWidth) - sprite.size.x * scale <= 1.5f && std::abs(drawHeight) - sprite.size.y * scale <= 1.5f;
        // A picture that comes into view is rasterised exactly too, so that a still one keeps
        // its look from its first frame on.
        const bool still = HeldSize(exactKey, 2);
        transient = !still;
        const bool shown = still || IsFirstShown(path);
        const float nativeMax = std::max(sprite.size.x, sprite.size.y);
        // Takes the larger of the two scales so that the raster covers both sides: 100x50 drawn at
        // 120x80 has scales 1.2 and 1.6, which gives 160.
        const float drawMax = std::max(std::abs(drawWidth / sprite.size.x), std::abs(drawHeight / sprite.size.y)) * nativeMax;
        // A big picture whose size is changing shares a raster across the sizes of its animation.
        const bool animatedBig = !shown && drawMax >= static_cast<float>(RasterSize::kExactFrom);
        if (shown && keepsAspect) {
            key = exactKey;
        } else if (Entry* shared = animatedBig ? SharedRaster(path, drawWidth, drawHeight) : nullptr) {
            return Found(*shared);
        } else {
            const int bucket = animatedBig ? RasterSize::Step(drawMax) : RasterSize::Bucket(drawMax);
            const float factor = static_cast<float>(bucket) / nativeMax;
            // The 0.01 absorbs float error: a product of 160.00001 would otherwise round up to 161
            // and make a second raster of nearly the same size.
            key.width = std::max(1, static_cast<int>(std::ceil(sprite.size.x * factor - 0.01f)));
            key.height = std::max(1, static_cast<int>(std::ceil(sprite.size.y * factor - 0.01f)));
        }
    }
    if (auto it = m_sprites.find(key); it != m_sprites.end())
        return Found(it->second);
    SDL_Surface* surface = nullptr;
    bool argb = false;
    if (sprite.vector && m_store && m_store->IsActive()) {
        surface = Rasterise(path, key.width, key.height, argb);
    } else if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        if (sprite.vector) {
            surface = IMG_LoadSizedSVG_RW(rw, key.width, key.height);
        } else {
            // The 0 leaves the stream open, so the close below serves both loaders.
            surface = IMG_Load_RW(rw, 0);
        }
        SDL_RWclose(rw);
    }
    Entry entry = MakeEntry(surface, argb);
    entry.transient = transient;
    // The insert succeeds once per sprite name, which limits the log to one line. The failed entry
    // is still stored below.
    if (!IsDrawable(entry) && m_failed.insert(sprite.name).second)
        Log::Error("Sprite " + sprite.name + ": cannot draw " + path + ": " + IMG_GetError());
    auto [it, inserted] = m_sprites.emplace(TextureKeys::Sprite(key), entry);
    return IsDrawable(it->second) ? &it->second : nullptr;
}

// Gets the raster from the store or makes and saves it; the caller owns the returned surface. The
// key hashes the file's content, so an edited file does not match its old raster. argb is set for
// each surface returned, which spares MakeEntry a conversion.
SDL_Surface* TextureCache::Rasterise(const std::string& path, int width, int height, bool& argb)
{
    argb = false;
    std::string bytes;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        const Sint64 size = SDL_RWsize(rw);
        // Accepts 1 byte up to just under 64 MiB, which also keeps the size within the int cast
        // below; an unknown size is negative and fails here.
        if (size > 0 && size < (Sint64(64) << 20)) {
            bytes.resize(static_cast<std::size_t>(size));
            if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size())
                bytes.clear();
        }
        SDL_RWclose(rw);
    }
    if (bytes.empty()) {
        // Sprite logs IMG_GetError, which reads SDL's error, so the reason is put there.
        SDL_SetError("cannot read %s", path.c_str());
        return nullptr;
    }
    const RasterStore::Key key{RasterStore::HashContent(bytes), width, height};
    SDL_Surface* stored = nullptr;
    const bool found = m_store->Load(key, [&](int w, int h) -> std::uint32_t* {
        stored = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The store gets a bare pixel pointer without a pitch, so a surface with padded rows is
        // refused.
        return stored && stored->pitch == w * 4 ? static_cast<std::uint32_t*>(stored->pixels) : nullptr;
    });
    if (found) {
        argb = true;
        return stored;
    }
    // The load can fail after the callback has already allocated the surface.
    if (stored)
        SDL_FreeSurface(stored);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!raster)
        return nullptr;
    // Converted before saving, so that what is stored has the same ARGB8888 layout that the load
    // callback provides.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raster);
    if (!converted)
        return nullptr;
    m_store->Save(key, static_cast<const std::uint32_t*>(converted->pixels), converted->w, converted->h, converted->pitch);
    argb = true;
    return converted;
}

// Finds a raster of the same path that covers the drawn size without exceeding kStep times it, and
// prefers the narrowest. Pads are skipped by their variant. The half pixel of tolerance lets a 400
// wide raster serve a width of 400.4.
TextureCache::Entry* TextureCache::SharedRaster(const std::string& path, float drawWidth, float drawHeight)
{
    const float w = std::abs(drawWidth), h = std::abs(drawHeight);
    Entry* best = nullptr;
    for (auto& [key, e] : m_sprites) {
        if (key.variant != 0 || key.path != path || !IsDrawable(e))
            continue;
        const float fw = static_cast<float>(e.width), fh = static_cast<float>(e.height);
        if (fw + 0.5f < w || fh + 0.5f < h || fw > w * RasterSize::kStep + 1.0f || fh > h * RasterSize::kStep + 1.0f)
            continue;
        if (!best || e.width < best->width)
            best = &e;
    }
    return best;
}

// Renders the run in white, so that multiplying by a tint gives exactly the tint's colour and one
// raster serves all colours. When the font or the rendering fails, an empty entry is stored and
// null returned.
TextureCache::Entry* TextureCache::Run(int face, int size, const std::string& script, bool rtl, const std::string& text)
{
    const TextureKeys::RunView key{face, size, rtl, script, text};
    if (auto it = m_runs.find(key); it != m_runs.end())
        return Found(it->second);
    Entry entry;
    entry.lastUsed = m_frame;
    if (auto* font = static_cast<TTF_Font*>(TextEngine::Instance().PrepareFont(face, size, script, rtl)))
        entry = MakeEntry(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    auto [it, inserted] = m_runs.emplace(TextureKeys::Run(key), entry);
    return IsDrawable(it->second) ? &it->second : nullptr;
}

} // namespace Engine
