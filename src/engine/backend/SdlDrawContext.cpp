/*
 * Draws sprites, nine-piece panels, rectangles, triangles and laid-out text through one SDL
 * renderer, by copying cached textures or filling geometry. BeginFrame has to run before a frame's
 * drawing: it resets the clips and reads the target size that DrawSprite checks against. Sprites
 * and text ask the texture cache for an entry, skip the draw when there is none, and otherwise
 * copy its tinted form. The clip stack is applied to the renderer at each push and pop, so the
 * draws in between are cut by it.
 */
#include "engine/backend/SdlDrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/TextEngine.h"

namespace Engine {
namespace {

Uint8 Byte(float v) { return TextureCache::ToByte(v); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

} // namespace

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer) : m_renderer(renderer), m_textures(renderer)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

SdlDrawContext::~SdlDrawContext() = default;





void SdlDrawContext::BeginFrame()
{
    m_textures.BeginFrame();
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
}


void SdlDrawContext::Clear(Color color)
{
    SDL_SetRenderDrawColor(m_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(m_renderer);
}



void SdlDrawContext::DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, Rect source)
{
    // A side of 0.5 is the smallest that still rounds to one pixel below; anything smaller draws
    // nothing.
    if (quad.size.x < 0.5f || quad.size.y < 0.5f || tint.a <= 0.0f)
        return;
    // The cache is asked for the size of the whole picture, not of the part shown: half a sprite
    // (source.width 0.5) drawn 100 wide asks for a width of 200.
    const float fullW = source.width > 0 ? quad.size.x / source.width : quad.size.x;
    const float fullH = source.height > 0 ? quad.size.y / source.height : quad.size.y;
    auto* e = m_textures.Sprite(sprite, fullW, fullH);
    if (!e)
        return;
    SDL_Texture* texture = m_textures.Tinted(*e, tint);
    const SDL_Rect src{static_cast<int>(std::lround(source.x * e->width)), static_cast<int>(std::lround(source.y * e->height)),
                       std::max(1, static_cast<int>(std::lround(source.width * e->width))),
                       std::max(1, static_cast<int>(std::lround(source.height * e->height)))};
    SDL_FRect dst{quad.centre.x - quad.size.x * 0.5f, quad.centre.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
    const bool full = src.x == 0 && src.y == 0 && src.w == e->width && src.h == e->height;
    if (std::abs(quad.angle) < 0.01f && !quad.flipX && !quad.flipY) {
        // Whole pixels: a texture of the drawn size is then copied without scaling.
        dst = {std::round(dst.x), std::round(dst.y), std::round(quad.size.x), std::round(quad.size.y)};
        // A still picture drawn at another size than its texture: copied from a texture scaled
        // once. Only unclipped and wholly on the target, where the renderer scales the whole
        // picture the same way.
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (full && (w != e->width || h != e->height) && TextureCache::IsUntinted(tint) && m_clips.empty() &&
            dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= static_cast<float>(m_outputWidth) &&
            dst.y + dst.h <= static_cast<float>(m_outputHeight)) {
            // Resized is not told the tint, which is why tinted draws are kept out above. When it
            // returns null, the renderer scales the first texture instead.
            if (SDL_Texture* resized = m_textures.Resized(*e, w, h))
                texture = resized;
        }
        SDL_RenderCopyF(m_renderer, texture, full ? nullptr : &src, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.flipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY)
        flip |= SDL_FLIP_VERTICAL;
    // The null centre makes SDL turn the picture about the middle of dst, which is quad.centre.
    SDL_RenderCopyExF(m_renderer, texture, full ? nullptr : &src, &dst, quad.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawContext::DrawSliced(const Sprite& sprite, Rect r, float borderScale, Color tint)
{
    if (r.width < 0.5f || r.height < 0.5f || tint.a <= 0.0f)
        return;
    // Asked for at the size where the borders have their screen size, not at the size of r,
    // because only the edges and the middle are meant to stretch.
    auto* e = m_textures.Sprite(sprite, sprite.size.x * borderScale, sprite.size.y * borderScale);
    if (!e)
        return;
    SDL_Texture* texture = m_textures.Tinted(*e, tint);
    const float tx = static_cast<float>(e->width) / sprite.size.x, ty = static_cast<float>(e->height) / sprite.size.y;
    const SpriteBorder& b = sprite.border;
    // Screen border sizes, shrunk together when the rect is smaller than both borders.
    float l = b.left * borderScale, rgt = b.right * borderScale, t = b.top * borderScale, bot = b.bottom * borderScale;
    // Left and right borders of 30 each in a width of 40 give k = 2/3 and become 20 each, so the
    // outer columns meet and the middle one vanishes.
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
    // Four cut lines per axis bound three columns and three rows: sx and sy in texture pixels, dx
    // and dy on the screen.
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
            // A piece is empty when its side has no border or when the middle was squeezed out.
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
    // ax and ay are half the width and half the height turned by the angle; adding them to the
    // centre or subtracting them gives the corners. With y pointing down, a positive angle turns
    // clockwise, as it does in SDL_RenderCopyExF.
    const Vector2 ax{std::cos(rad) * quad.size.x * 0.5f, std::sin(rad) * quad.size.x * 0.5f};
    const Vector2 ay{-std::sin(rad) * quad.size.y * 0.5f, std::cos(rad) * quad.size.y * 0.5f};
    const Vector2 p0 = quad.centre - ax - ay, p1 = quad.centre + ax - ay, p2 = quad.centre + ax + ay, p3 = quad.centre - ax + ay;
    const Vertex corners[6] = {{p0, color}, {p1, color}, {p2, color}, {p0, color}, {p2, color}, {p3, color}};
    DrawVertices(corners, 6);
}

void SdlDrawContext::DrawTriangles(const std::vector<Vertex>& vertices) { DrawVertices(vertices.data(), vertices.size()); }

void SdlDrawContext::DrawVertices(const Vertex* vertices, std::size_t count)
{
    if (count < 3)
        return;
    m_vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_vertices[i] = {{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color), {0, 0}};
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(count), nullptr, 0);
}


void SdlDrawContext::DrawText(const TextLayout& layout, Vector2 topLeft, float scale, Color color)
{
    if (color.a <= 0.0f)
        return;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            // Blank runs need no texture; the gap remains because each run has its own x.
            if (run.text.find_first_not_of(' ') == std::string::npos)
                continue;
            auto* e = m_textures.Run(run.face, layout.pixelSize, run.script, run.rtl, run.text);
            if (!e)
                continue;
            // A tag's colour replaces the caller's, but the caller's alpha still multiplies in, so
            // fading a text to 0.5 fades its coloured words as well.
            Color c = run.colored ? run.color : color;
            if (run.colored)
                c.a *= color.a;
            SDL_Texture* texture = m_textures.Tinted(*e, c);
            SDL_FRect dst{topLeft.x + run.x * scale, topLeft.y + run.y * scale, static_cast<float>(e->width) * scale,
                          static_cast<float>(e->height) * scale};
            // At scale 1 a whole-pixel position copies the texture texel for pixel; other scales
            // resample it anyway.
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
    // Grows outwards to whole pixels and takes the size from the rounded edges: x 10.4 with width
    // 5.2 ends at 15.6, so the clip runs from 10 to 16 and is 6 wide.
    SDL_Rect r{static_cast<int>(std::floor(screenRect.x)), static_cast<int>(std::floor(screenRect.y)),
               static_cast<int>(std::ceil(screenRect.x + screenRect.width)) - static_cast<int>(std::floor(screenRect.x)),
               static_cast<int>(std::ceil(screenRect.y + screenRect.height)) - static_cast<int>(std::floor(screenRect.y))};
    // Each entry is stored already cut by the one below it, so the last entry alone is the clip in
    // force and PopClip only has to apply it again.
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
    // A pop on an empty stack is ignored and leaves drawing unclipped.
    if (!m_clips.empty())
        m_clips.pop_back();
    ApplyClip();
}

} // namespace Engine
