/*
 * Turns sprite pictures and text runs into SDL textures and keeps them, along with tinted and
 * rescaled copies. Sprite and Run look an entry up by its key, build and store it on a miss, and
 * hand out a pointer; Tinted and Resized then pick or bake the texture to draw from that entry.
 * The frame counter drives everything: a baked copy is made once its tint or size has held, and
 * sweeps compare the counter with each last use. BeginFrame must therefore run once per frame,
 * before the drawing. It may also evict entries, so entry pointers should not be kept across it.
 */
#include "engine/backend/TextureCache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/RasterSize.h"
#include "engine/backend/TextEngine.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// A soft limit on sprites plus runs, copies not counted. Above it BeginFrame sweeps every frame,
// but a sweep still spares whatever was used within kKeepFrames.
constexpr std::size_t kTextureLimit = 768;
// Caps the baked tints and the scaled copies of an entry, each separately; Held also derives its
// pruning threshold from it.
constexpr std::size_t kTintsPerPicture = 32;
constexpr long kSweepFrames = 60;

// Whether every pixel is opaque (such pictures are copied without blending).
bool IsOpaque(SDL_Surface* surface)
{
    if (!surface->format->Amask)
        return true;
    // The scan below reads whole 32-bit pixels. Answering false for other depths costs blending
    // but cannot draw wrongly.
    if (surface->format->BytesPerPixel != 4)
        return false;
    SDL_LockSurface(surface);
    bool opaque = true;
    const Uint32 amask = surface->format->Amask;
    for (int y = 0; y < surface->h && opaque; ++y) {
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

// Red sits in the top byte and alpha in the lowest, unlike the ARGB pixels of the surfaces. For
// example (1, 0.5, 0, 1) packs to 0xFF8000FF.
Uint32 PackTint(Color c)
{
    return (Uint32(TextureCache::ToByte(c.r)) << 24) | (Uint32(TextureCache::ToByte(c.g)) << 16) |
           (Uint32(TextureCache::ToByte(c.b)) << 8) | TextureCache::ToByte(c.a);
}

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

// Rounds before clamping: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and is held to 255.
Uint8 TextureCache::ToByte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

void TextureCache::Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

TextureCache::~TextureCache() { ClearCaches(); }

void TextureCache::BeginFrame()
{
    // The first frame is number 1, which leaves 0 free to mean "not drawn yet" in the seen maps.
    ++m_frame;
    // Once a second (at 60 frames) the pictures unused for kKeepFrames are let go (texts such as a
    // level number are drawn for a while and never again), and at once when the cache runs over
    // its limit.
    if (m_frame % kSweepFrames == 0 || m_sprites.size() + m_runs.size() > kTextureLimit || m_seen.size() > kTextureLimit)
        Evict();
}

// Takes ownership of the loaded surface and frees it. A null surface or a failed conversion gives
// an entry without a texture, which callers store as a remembered failure.
TextureCache::Entry TextureCache::MakeEntry(SDL_Surface* loaded)
{
    Entry entry;
    entry.lastUsed = m_frame;
    if (!loaded)
        return entry;
    // One fixed pixel format lets Tinted unpack channels by shifting and lets IsOpaque read every
    // picture as 32-bit pixels.
    entry.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!entry.surface)
        return entry;
    entry.width = entry.surface->w;
    entry.height = entry.surface->h;
    entry.opaque = IsOpaque(entry.surface);
    entry.texture = MakeTexture(m_renderer, entry.surface);
    return entry;
}

namespace {

void DestroyCopies(std::unordered_map<Uint32, TextureCache::TintedCopy>& copies)
{
    for (auto& [key, copy] : copies)
        SDL_DestroyTexture(copy.texture);
    copies.clear();
}

// Lets go of copies unused for kKeepFrames.
void DropUnused(std::unordered_map<Uint32, TextureCache::TintedCopy>& copies, long frame)
{
    std::erase_if(copies, [&](const auto& item) {
        // The predicate destroys the texture itself, because erasing a TintedCopy frees nothing in
        // SDL.
        if (frame - item.second.lastUsed <= TextureCache::kKeepFrames)
            return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

} // namespace

void TextureCache::Release(Entry& e)
{
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    DestroyCopies(e.tinted);
    DestroyCopies(e.resized);
    if (e.surface)
        SDL_FreeSurface(e.surface);
    // Resetting clears the freed pointers, so a second Release of the same entry does nothing.
    e = Entry{};
}

bool TextureCache::IsUntinted(Color c) { return PackTint(c) == 0xFFFFFFFFu; }

// A new key starts at 0 and so is not held. A key last drawn in frame 41 is held in frame 42 but
// not in 43; a second draw within one frame counts as held too.
bool TextureCache::Held(std::unordered_map<Uint32, long>& seen, Uint32 key) const
{
    long& last = seen[key];
    const bool still = last > 0 && last >= m_frame - 1;
    last = m_frame;
    // A tint that fades adds a key per frame. Past 128 keys the stale ones go; the current key was
    // just stamped and stays.
    if (seen.size() > 4 * kTintsPerPicture)
        std::erase_if(seen, [&](const auto& item) { return m_frame - item.second > 2; });
    return still;
}

// Expects an entry that has a texture. The result may be the shared texture with its modulation
// set for this tint, so draw it before asking for another tint of the same entry.
SDL_Texture* TextureCache::Tinted(Entry& e, Color tint)
{
    const Uint32 key = PackTint(tint);
    // Set on every call, since the previous tint may have left the other mode. Blending can be
    // skipped when both the picture and the tint are opaque.
    SDL_SetTextureBlendMode(e.texture, e.opaque && (key & 0xFF) == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (key == 0xFFFFFFFFu) {
        // Resets the modulation an earlier tint may have left on the shared texture.
        Tint(e.texture, Color::White());
        return e.texture;
    }
    if (auto it = e.tinted.find(key); it != e.tinted.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    const bool still = Held(e.seenTints, key);
    if (!still || !e.surface || e.tinted.size() >= kTintsPerPicture) {
        Tint(e.texture, tint);
        return e.texture;
    }
    SDL_Surface* copy = SDL_DuplicateSurface(e.surface);
    if (!copy) {
        Tint(e.texture, tint);
        return e.texture;
    }
    const Uint32 tr = key >> 24, tg = (key >> 16) & 0xFF, tb = (key >> 8) & 0xFF, ta = key & 0xFF;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            // Multiplies each channel by the tint with rounding: 200 under a tint of 128 gives
            // (25600 + 127) / 255 = 100. A tint of 255 leaves the channel unchanged, and no result
            // exceeds 255, so channels cannot spill into each other when packed.
            const Uint32 a = ((p >> 24) * ta + 127) / 255, r = (((p >> 16) & 0xFF) * tr + 127) / 255;
            const Uint32 g = (((p >> 8) & 0xFF) * tg + 127) / 255, b = ((p & 0xFF) * tb + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(copy);
    SDL_Texture* texture = MakeTexture(m_renderer, copy);
    SDL_FreeSurface(copy);
    if (!texture) {
        Tint(e.texture, tint);
        return e.texture;
    }
    if (!(e.opaque && ta == 0xFF))
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    e.tinted.emplace(key, TintedCopy{texture, m_frame});
    return texture;
}

SDL_Texture* TextureCache::Resized(Entry& e, int width, int height)
{
    // Both sides must fit 16 bits because the key packs them into one word: 640 × 360 becomes
    // 0x02800168.
    if (!e.surface || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return nullptr;
    const Uint32 key = (Uint32(width) << 16) | Uint32(height);
    if (auto it = e.resized.find(key); it != e.resized.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    // Held comes first so that the size is recorded even when the entry has no room for more
    // copies.
    if (!Held(e.seenSizes, key) || e.resized.size() >= kTintsPerPicture)
        return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy)
        return nullptr;
    // A plain scaled copy picks the same source pixels as the renderer's scaled draw.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(e.surface, &mode);
    // With blending on, the blit would mix the picture into the empty copy and darken translucent
    // colours; without it colour and alpha are copied as they are. The surface outlives this call,
    // so its mode is restored afterwards.
    SDL_SetSurfaceBlendMode(e.surface, SDL_BLENDMODE_NONE);
    const bool scaled = SDL_BlitScaled(e.surface, nullptr, copy, nullptr) == 0;
    SDL_SetSurfaceBlendMode(e.surface, mode);
    SDL_Texture* texture = scaled ? MakeTexture(m_renderer, copy) : nullptr;
    SDL_FreeSurface(copy);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    e.resized.emplace(key, TintedCopy{texture, m_frame});
    return texture;
}

template <class M>
void TextureCache::ReleaseAll(M& map)
{
    // Entry has no destructor that frees its SDL objects, so they must be released before the map
    // is cleared.
    for (auto& [key, e] : map)
        Release(e);
    map.clear();
}

// Invalidates every Entry pointer handed out. The names in m_failed stay, so a failing sprite is
// not logged again afterwards.
void TextureCache::ClearCaches()
{
    ReleaseAll(m_sprites);
    ReleaseAll(m_runs);
    m_seen.clear();
}

// Lets go of pictures and baked tints unused for kKeepFrames.
template <class M>
void TextureCache::EvictUnused(M& map)
{
    const long frame = m_frame;
    for (auto it = map.begin(); it != map.end();) {
        // An entry last used in frame 100 survives a sweep in frame 400 and goes in one from 401
        // on.
        if (frame - it->second.lastUsed > kKeepFrames) {
            Release(it->second);
            it = map.erase(it);
            continue;
        }
        // An entry still in use sheds its old copies, each of which has its own last use.
        DropUnused(it->second.tinted, frame);
        DropUnused(it->second.resized, frame);
        ++it;
    }
}

void TextureCache::Evict()
{
    // Only a size drawn in the previous or current frame counts as held, so older records have no
    // effect and can go.
    std::erase_if(m_seen, [&](const auto& item) { return m_frame - item.second > 2; });
    EvictUnused(m_sprites);
    EvictUnused(m_runs);
}

// Failures are stamped as well, so a picture that failed is not loaded again while it keeps being
// asked for.
TextureCache::Entry* TextureCache::Found(Entry& entry)
{
    entry.lastUsed = m_frame;
    return entry.texture ? &entry : nullptr;
}

TextureCache::Entry* TextureCache::Sprite(const Engine::Sprite& sprite, float drawWidth, float drawHeight)
{
    const std::string& path = sprite.path.native();
    TextureKeys::SpriteView key{path, 0, 0}; // a picture loaded as it is
    if (sprite.vector) {
        // A size drawn in two frames running (a still picture) is rasterised exactly, so it is
        // copied without scaling; sizes that change every frame (animations) use a bucket: the
        // larger side rounded up, which keeps the cache small.
        const int exactW = std::max(1, static_cast<int>(std::lround(std::abs(drawWidth))));
        // The absolute value lets a mirrored draw share the upright raster, and the minimum of 1
        // avoids an empty one.
        const int exactH = std::max(1, static_cast<int>(std::lround(std::abs(drawHeight))));
        const TextureKeys::SpriteView exactKey{path, exactW, exactH};
        if (auto it = m_sprites.find(exactKey); it != m_sprites.end())
            return Found(it->second);
        const float aspect = sprite.size.x / sprite.size.y;
        // A 200 × 100 picture drawn at 50 × 25 passes, as 50 / 2 = 25; drawn at 50 × 40 it is 15
        // pixels off and takes a bucket.
        const bool keepsAspect = std::abs(static_cast<float>(exactW) / aspect - static_cast<float>(exactH)) <= 1.0f;
        // Searching by view first builds the key's string only for a size not yet recorded.
        auto seenIt = m_seen.find(exactKey);
        if (seenIt == m_seen.end())
            seenIt = m_seen.emplace(TextureKeys::Sprite(exactKey), 0L).first;
        long& seen = seenIt->second;
        const bool still = seen >= m_frame - 1 && seen > 0;
        seen = m_frame;
        if (still && keepsAspect) {
            key = exactKey;
        } else {
            const float nativeMax = std::max(sprite.size.x, sprite.size.y);
            // Takes the stronger of the two scales so the raster covers both sides: 200 × 100
            // drawn at 50 × 40 scales by 0.25 and 0.4, giving 0.4 × 200 = 80.
            const float drawMax =
                std::max(std::abs(drawWidth / sprite.size.x), std::abs(drawHeight / sprite.size.y)) * nativeMax;
            const int bucket = RasterSize::Bucket(drawMax);
            const float factor = static_cast<float>(bucket) / nativeMax;
            // Subtracting 0.01 keeps a float error such as 48.00001 from rounding up to 49.
            key.width = std::max(1, static_cast<int>(std::ceil(sprite.size.x * factor - 0.01f)));
            key.height = std::max(1, static_cast<int>(std::ceil(sprite.size.y * factor - 0.01f)));
        }
    }
    if (auto it = m_sprites.find(key); it != m_sprites.end())
        return Found(it->second);
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        if (sprite.vector) {
            surface = IMG_LoadSizedSVG_RW(rw, key.width, key.height);
        } else {
            surface = IMG_Load_RW(rw, 0);
        }
        // Neither loader closes the stream (the 0 above tells IMG_Load_RW not to), so it is closed
        // here on success and failure alike.
        SDL_RWclose(rw);
    }
    Entry entry = MakeEntry(surface);
    if (!entry.texture && m_failed.insert(sprite.name).second)
        Log::Error("Sprite " + sprite.name + ": cannot draw " + path + ": " + IMG_GetError());
    // Failures are stored too, which saves reopening a bad file every frame. The map's copy of the
    // entry now owns the surface and texture.
    auto [it, inserted] = m_sprites.emplace(TextureKeys::Sprite(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

TextureCache::Entry* TextureCache::Run(int face, int size, const std::string& script, bool rtl, const std::string& text)
{
    const TextureKeys::RunView key{face, size, rtl, script, text};
    if (auto it = m_runs.find(key); it != m_runs.end())
        return Found(it->second);
    Entry entry;
    entry.lastUsed = m_frame;
    // PrepareFont applies script and direction to the font, so it has to come before rendering.
    // White text takes on any tint exactly, so one entry serves all colours of a run.
    if (auto* font = static_cast<TTF_Font*>(TextEngine::Instance().PrepareFont(face, size, script, rtl)))
        entry = MakeEntry(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    auto [it, inserted] = m_runs.emplace(TextureKeys::Run(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

} // namespace Engine
