#include "engine/backend/SdlDrawContext.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/TextEngine.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Raster sizes grow by a quarter octave, so a sprite is never drawn more than 19% smaller than
// its texture; sizes from kExactFrom up are rasterised exactly (backgrounds and big panels, few).
constexpr float kBucketStep = 1.189207f;
constexpr int kExactFrom = 512;
constexpr std::size_t kTextureLimit = 768;
constexpr long kKeepFrames = 300;

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Whether every pixel is opaque (such pictures are copied without blending).
bool IsOpaque(SDL_Surface* surface)
{
    if (!surface->format->Amask)
        return true;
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

Uint32 PackTint(Color c) { return (Uint32(Byte(c.r)) << 24) | (Uint32(Byte(c.g)) << 16) | (Uint32(Byte(c.b)) << 8) | Byte(c.a); }

constexpr std::size_t kTintsPerPicture = 32;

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

void Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

} // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer) : m_renderer(renderer)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlDrawContext::~SdlDrawContext() { ClearCaches(); }

SdlDrawContext::Entry SdlDrawContext::MakeEntry(SDL_Surface* loaded)
{
    Entry entry;
    entry.lastUsed = m_frame;
    if (!loaded)
        return entry;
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

void SdlDrawContext::Release(Entry& e)
{
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    for (auto& [tint, t] : e.tinted)
        SDL_DestroyTexture(t.texture);
    if (e.surface)
        SDL_FreeSurface(e.surface);
    e = Entry{};
}

SDL_Texture* SdlDrawContext::TintedTexture(Entry& e, Color tint)
{
    const Uint32 key = PackTint(tint);
    SDL_SetTextureBlendMode(e.texture, e.opaque && (key & 0xFF) == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (key == 0xFFFFFFFFu) {
        Tint(e.texture, Color::White());
        return e.texture;
    }
    if (auto it = e.tinted.find(key); it != e.tinted.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    long& seen = e.seenTints[key];
    const bool still = seen > 0 && seen >= m_frame - 1;
    seen = m_frame;
    if (!still || !e.surface || e.tinted.size() >= kTintsPerPicture) {
        if (e.seenTints.size() > 4 * kTintsPerPicture)
            std::erase_if(e.seenTints, [&](const auto& item) { return m_frame - item.second > 2; });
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
    e.tinted.emplace(key, Tinted{texture, m_frame});
    return texture;
}

void SdlDrawContext::ClearCaches()
{
    for (auto* map : {&m_sprites, &m_runs}) {
        for (auto& [key, e] : *map)
            Release(e);
        map->clear();
    }
    m_seen.clear();
}

void SdlDrawContext::BeginFrame()
{
    ++m_frame;
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_sprites.size() + m_runs.size() > kTextureLimit || m_seen.size() > kTextureLimit)
        Evict();
}

void SdlDrawContext::Evict()
{
    std::erase_if(m_seen, [&](const auto& item) { return m_frame - item.second > 2; });
    for (auto* map : {&m_sprites, &m_runs}) {
        for (auto it = map->begin(); it != map->end();) {
            if (m_frame - it->second.lastUsed > kKeepFrames) {
                Release(it->second);
                it = map->erase(it);
            } else {
                for (auto t = it->second.tinted.begin(); t != it->second.tinted.end();) {
                    if (m_frame - t->second.lastUsed > kKeepFrames) {
                        SDL_DestroyTexture(t->second.texture);
                        t = it->second.tinted.erase(t);
                    } else {
                        ++t;
                    }
                }
                ++it;
            }
        }
    }
}

void SdlDrawContext::Clear(Color color)
{
    SDL_SetRenderDrawColor(m_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(m_renderer);
}

int SdlDrawContext::BucketFor(float pixels)
{
    const int wanted = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    if (wanted >= kExactFrom)
        return wanted;
    float b = 8.0f;
    while (static_cast<int>(std::lround(b)) < wanted)
        b *= kBucketStep;
    return static_cast<int>(std::lround(b));
}

SdlDrawContext::Entry* SdlDrawContext::SpriteTexture(const Sprite& sprite, float drawWidth, float drawHeight)
{
    const std::string path = sprite.path.string();
    int rasterW = 0, rasterH = 0;
    std::string key;
    if (sprite.vector) {
        // A size drawn in two frames running (a still picture) is rasterised exactly, so it is
        // copied without scaling; sizes that change every frame (animations) use a bucket: the
        // larger side rounded up, which keeps the cache small.
        const int exactW = std::max(1, static_cast<int>(std::lround(std::abs(drawWidth))));
        const int exactH = std::max(1, static_cast<int>(std::lround(std::abs(drawHeight))));
        const std::string exactKey = path + '#' + std::to_string(exactW) + 'x' + std::to_string(exactH);
        if (auto it = m_sprites.find(exactKey); it != m_sprites.end()) {
            it->second.lastUsed = m_frame;
            return it->second.texture ? &it->second : nullptr;
        }
        const float aspect = sprite.size.x / sprite.size.y;
        const bool keepsAspect = std::abs(static_cast<float>(exactW) / aspect - static_cast<float>(exactH)) <= 1.0f;
        long& seen = m_seen[exactKey];
        const bool still = seen >= m_frame - 1 && seen > 0;
        seen = m_frame;
        if (still && keepsAspect) {
            key = exactKey;
            rasterW = exactW;
            rasterH = exactH;
        } else {
            const float nativeMax = std::max(sprite.size.x, sprite.size.y);
            const float drawMax =
                std::max(std::abs(drawWidth / sprite.size.x), std::abs(drawHeight / sprite.size.y)) * nativeMax;
            const int bucket = BucketFor(drawMax);
            const float factor = static_cast<float>(bucket) / nativeMax;
            rasterW = std::max(1, static_cast<int>(std::ceil(sprite.size.x * factor - 0.01f)));
            rasterH = std::max(1, static_cast<int>(std::ceil(sprite.size.y * factor - 0.01f)));
            key = path + '#' + std::to_string(rasterW) + 'x' + std::to_string(rasterH);
        }
    } else {
        key = path + "#png";
    }
    if (auto it = m_sprites.find(key); it != m_sprites.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
        if (sprite.vector) {
            surface = IMG_LoadSizedSVG_RW(rw, rasterW, rasterH);
        } else {
            surface = IMG_Load_RW(rw, 0);
        }
        SDL_RWclose(rw);
    }
    Entry entry = MakeEntry(surface);
    if (!entry.texture && m_failed.insert(sprite.name).second)
        Log::Error("Sprite " + sprite.name + ": cannot draw " + path + ": " + IMG_GetError());
    auto [it, inserted] = m_sprites.emplace(key, entry);
    return it->second.texture ? &it->second : nullptr;
}

void SdlDrawContext::DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, Rect source)
{
    if (quad.size.x < 0.5f || quad.size.y < 0.5f || tint.a <= 0.0f)
        return;
    const float fullW = source.width > 0 ? quad.size.x / source.width : quad.size.x;
    const float fullH = source.height > 0 ? quad.size.y / source.height : quad.size.y;
    Entry* e = SpriteTexture(sprite, fullW, fullH);
    if (!e)
        return;
    SDL_Texture* texture = TintedTexture(*e, tint);
    const SDL_Rect src{static_cast<int>(std::lround(source.x * e->width)), static_cast<int>(std::lround(source.y * e->height)),
                       std::max(1, static_cast<int>(std::lround(source.width * e->width))),
                       std::max(1, static_cast<int>(std::lround(source.height * e->height)))};
    SDL_FRect dst{quad.centre.x - quad.size.x * 0.5f, quad.centre.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
    const bool full = src.x == 0 && src.y == 0 && src.w == e->width && src.h == e->height;
    if (std::abs(quad.angle) < 0.01f && !quad.flipX && !quad.flipY) {
        // Whole pixels: a texture of the drawn size is then copied without scaling.
        dst = {std::round(dst.x), std::round(dst.y), std::round(quad.size.x), std::round(quad.size.y)};
        SDL_RenderCopyF(m_renderer, texture, full ? nullptr : &src, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.flipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY)
        flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(m_renderer, texture, full ? nullptr : &src, &dst, quad.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawContext::DrawSliced(const Sprite& sprite, Rect r, float borderScale, Color tint)
{
    if (r.width < 0.5f || r.height < 0.5f || tint.a <= 0.0f)
        return;
    Entry* e = SpriteTexture(sprite, sprite.size.x * borderScale, sprite.size.y * borderScale);
    if (!e)
        return;
    SDL_Texture* texture = TintedTexture(*e, tint);
    const float tx = static_cast<float>(e->width) / sprite.size.x, ty = static_cast<float>(e->height) / sprite.size.y;
    const SpriteBorder& b = sprite.border;
    // Screen border sizes, shrunk together when the rect is smaller than both borders.
    float l = b.left * borderScale, rgt = b.right * borderScale, t = b.top * borderScale, bot = b.bottom * borderScale;
    if (l + rgt > r.width && l + rgt > 0) {
        const float k = r.width / (l + rgt);
        l *= k;
        rgt *= k;
    }
    if (t + bot > r.height && t + bot > 0) {
        const float k = r.height / (t + bot);
        t *= k;
        bot *= k;
    }
    const float sx[4] = {0, b.left * tx, static_cast<float>(e->width) - b.right * tx, static_cast<float>(e->width)};
    const float sy[4] = {0, b.top * ty, static_cast<float>(e->height) - b.bottom * ty, static_cast<float>(e->height)};
    const float dx[4] = {r.x, r.x + l, r.x + r.width - rgt, r.x + r.width};
    const float dy[4] = {r.y, r.y + t, r.y + r.height - bot, r.y + r.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{static_cast<int>(std::lround(sx[i])), static_cast<int>(std::lround(sy[j])),
                               static_cast<int>(std::lround(sx[i + 1] - sx[i])), static_cast<int>(std::lround(sy[j + 1] - sy[j]))};
            // Snap to whole pixels so the nine pieces meet without seams.
            const float x0 = std::round(dx[i]), x1 = std::round(dx[i + 1]), y0 = std::round(dy[j]), y1 = std::round(dy[j + 1]);
            const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
                continue;
            SDL_RenderCopyF(m_renderer, texture, &src, &dst);
        }
    }
}

void SdlDrawContext::DrawRect(const ScreenQuad& quad, Color color)
{
    if (color.a <= 0.0f)
        return;
    if (std::abs(quad.angle) < 0.01f) {
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{quad.centre.x - quad.size.x * 0.5f, quad.centre.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
        SDL_RenderFillRectF(m_renderer, &rect);
        return;
    }
    const float rad = quad.angle * 3.14159265f / 180.0f;
    const Vector2 ax{std::cos(rad) * quad.size.x * 0.5f, std::sin(rad) * quad.size.x * 0.5f};
    const Vector2 ay{-std::sin(rad) * quad.size.y * 0.5f, std::cos(rad) * quad.size.y * 0.5f};
    const Vector2 p0 = quad.centre - ax - ay, p1 = quad.centre + ax - ay, p2 = quad.centre + ax + ay, p3 = quad.centre - ax + ay;
    DrawTriangles({{p0, color}, {p1, color}, {p2, color}, {p0, color}, {p2, color}, {p3, color}});
}

void SdlDrawContext::DrawTriangles(const std::vector<Vertex>& vertices)
{
    if (vertices.size() < 3)
        return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        v[i] = {{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color), {0, 0}};
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

SdlDrawContext::Entry* SdlDrawContext::RunTexture(int face, int size, const std::string& script, bool rtl, const std::string& text)
{
    std::string key = std::to_string(face) + ':' + std::to_string(size) + ':' + script + (rtl ? "R:" : "L:") + text;
    if (auto it = m_runs.find(key); it != m_runs.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUsed = m_frame;
    if (auto* font = static_cast<TTF_Font*>(TextEngine::Instance().PrepareFont(face, size, script, rtl)))
        entry = MakeEntry(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    auto [it, inserted] = m_runs.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void SdlDrawContext::DrawText(const TextLayout& layout, Vector2 topLeft, float scale, Color color)
{
    if (color.a <= 0.0f)
        return;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos)
                continue;
            Entry* e = RunTexture(run.face, layout.pixelSize, run.script, run.rtl, run.text);
            if (!e)
                continue;
            Color c = run.colored ? run.color : color;
            if (run.colored)
                c.a *= color.a;
            SDL_Texture* texture = TintedTexture(*e, c);
            SDL_FRect dst{topLeft.x + run.x * scale, topLeft.y + run.y * scale, static_cast<float>(e->width) * scale,
                          static_cast<float>(e->height) * scale};
            if (std::abs(scale - 1.0f) < 1e-3f) {
                dst.x = std::round(dst.x);
                dst.y = std::round(dst.y);
            }
            SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
        }
    }
}

void SdlDrawContext::ApplyClip()
{
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const SDL_Rect& r = m_clips.back();
    if (r.w <= 0 || r.h <= 0) {
        // An empty clip: clip to a pixel outside the target so nothing draws.
        const SDL_Rect none{-10, -10, 1, 1};
        SDL_RenderSetClipRect(m_renderer, &none);
        return;
    }
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlDrawContext::PushClip(Rect screenRect)
{
    SDL_Rect r{static_cast<int>(std::floor(screenRect.x)), static_cast<int>(std::floor(screenRect.y)),
               static_cast<int>(std::ceil(screenRect.x + screenRect.width)) - static_cast<int>(std::floor(screenRect.x)),
               static_cast<int>(std::ceil(screenRect.y + screenRect.height)) - static_cast<int>(std::floor(screenRect.y))};
    if (!m_clips.empty()) {
        SDL_Rect out{};
        if (!SDL_IntersectRect(&m_clips.back(), &r, &out))
            out = {0, 0, 0, 0};
        r = out;
    }
    m_clips.push_back(r);
    ApplyClip();
}

void SdlDrawContext::PopClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
    ApplyClip();
}

} // namespace Engine
