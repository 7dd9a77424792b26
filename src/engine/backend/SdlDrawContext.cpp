/*
 * Draws sprites, nine-piece pads, rectangles, triangles and text through an SDL renderer, with
 * pictures taken from the texture cache. Sprites, pads and text look first for a picture already
 * at its drawn size, which CopyUnscaled blends into the software target's pixels or, failing that,
 * hands to the renderer; scaled, rotated and flipped pictures go through the renderer. Both ways
 * write to one surface, so the direct one flushes the renderer's queue before it touches pixels.
 * Both obey the clip stack, the renderer through ApplyClip and the direct way through
 * DrawableRect. BeginFrame comes before a frame's draws: it empties the clip stack and reads the
 * output size that DrawSprite tests against.
 */
#include "engine/backend/SdlDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/PixelBlend.h"
#include "engine/backend/TextEngine.h"

namespace Engine {
namespace {

Uint8 Byte(float v) { return TextureCache::ToByte(v); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A non-zero number for the pieces of a pad layout (pads of one size may differ in their borders).
int LayoutVariant(const TextureCache::PadLayout& layout)
{
    // Source and target rectangles are mixed in piece by piece, so a change in either gives
    // another number.
    std::size_t h = 0;
    for (int i = 0; i < 9; ++i)
        for (const SDL_Rect* r : {&layout.source[i], &layout.target[i]})
            for (int v : {r->x, r->y, r->w, r->h})
                h = TextureKeys::Mix(h, static_cast<std::size_t>(v));
    // The mask drops the sign bit and the low bit is forced on, so the result is positive and odd:
    // a hash of 6 becomes 7, and 0 becomes 1.
    return static_cast<int>(h & 0x7FFFFFFF) | 1;
}

} // namespace

// The target is kept only when its pixels are 0xAARRGGBB and can be written without locking;
// otherwise m_target is null and everything goes through the renderer.
SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, SDL_Surface* target)
    : m_renderer(renderer),
      m_target(target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target) ? target : nullptr),
      m_textures(renderer)
{
    // Concerns the renderer's own fills, not textures. SDL starts with no blending, and a
    // translucent DrawRect would then overwrite what lies under it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // BlendIntoTarget needs the pictures' pixels in memory; without a target they would be kept
    // for nothing.
    m_textures.SetKeepPixels(m_target != nullptr);
}

SdlDrawContext::~SdlDrawContext() = default;

// Needs m_target, which both callers check first. Only the innermost clip is looked at, because
// PushClip has already cut it to the ones around it. False means that nothing can show.
bool SdlDrawContext::DrawableRect(SDL_Rect& rect) const
{
    const SDL_Rect bounds{0, 0, m_target->w, m_target->h};
    if (m_clips.empty()) {
        rect = bounds;
        return true;
    }
    return SDL_IntersectRect(&m_clips.back(), &bounds, &rect) == SDL_TRUE;
}

// True means that the picture is dealt with, also when no part of it is visible; only false asks
// the caller to draw it through the renderer.
bool SdlDrawContext::BlendIntoTarget(const TextureCache::Picture& picture, const SDL_Rect& source, int x, int y)
{
    if (!m_target || !picture.pixels)
        return false;
    const SDL_Surface* src = picture.pixels;
    // The part of the source inside the picture, then the part of that on the drawable target.
    const SDL_Rect bounds{0, 0, src->w, src->h};
    SDL_Rect inside{}, drawable{}, out{};
    if (!SDL_IntersectRect(&source, &bounds, &inside))
        return true;
    // What is cut off the source's left or top moves the destination by as much. A source at x =
    // -2, 10 wide, of a picture 8 wide drawn at x = 50 becomes 8 pixels drawn at 52.
    const SDL_Rect dst{x + inside.x - source.x, y + inside.y - source.y, inside.w, inside.h};
    if (!DrawableRect(drawable) || !SDL_IntersectRect(&dst, &drawable, &out))
        return true;
    SDL_RenderFlush(m_renderer); // what the renderer has queued goes first
    // The same for what the clip or the target's edge cuts off: with dst.x = -3 and out.x = 0,
    // reading starts 3 pixels into the row.
    const int sx = inside.x + out.x - dst.x, sy = inside.y + out.y - dst.y;
    for (int row = 0; row < out.h; ++row) {
        // The pitch counts bytes, so the row is found on a byte pointer and the column is added
        // only after the cast to pixels.
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(src->pixels) + (sy + row) * src->pitch) + sx;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(m_target->pixels) + (out.y + row) * m_target->pitch) + out.x;
        if (picture.blend)
            PixelBlend::BlendRow(from, to, out.w);
        else
            std::memcpy(to, from, static_cast<std::size_t>(out.w) * 4);
    }
    return true;
}

// Returns as BlendIntoTarget does: false only without a target, true also when the fill is wholly
// clipped away.
bool SdlDrawContext::FillIntoTarget(SDL_Rect rect, SDL_Color c)
{
    if (!m_target)
        return false;
    SDL_Rect drawable{}, out{};
    if (!DrawableRect(drawable) || !SDL_IntersectRect(&rect, &drawable, &out))
        return true;
    SDL_RenderFlush(m_renderer);
    // Packed as 0xAARRGGBB to match the target: red 255, green 128, blue 0 and alpha 128 give
    // 0x80FF8000.
    const std::uint32_t colour = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    for (int row = 0; row < out.h; ++row)
        PixelBlend::FillRow(colour, reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(m_target->pixels) + (out.y + row) * m_target->pitch) + out.x, out.w);
    return true;
}

void SdlDrawContext::CopyUnscaled(const TextureCache::Picture& picture, const SDL_Rect& source, int x, int y)
{
    if (BlendIntoTarget(picture, source, x, y))
        return;
    const SDL_Rect dst{x, y, source.w, source.h};
    SDL_RenderCopy(m_renderer, picture.texture, &source, &dst);
}

void SdlDrawContext::BeginFrame()
{
    m_textures.BeginFrame();
    // A clip left pushed in the last frame must not cut this one.
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &m_outputWidth, &m_outputHeight);
}


// The colour's alpha is ignored: the frame starts opaque.
void SdlDrawContext::Clear(Color color)
{
    SDL_SetRenderDrawColor(m_renderer, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(m_renderer);
}



// `source` is in fractions of the picture, while the quad is in screen pixels, turned in degrees
// about its centre.
void SdlDrawContext::DrawSprite(const Sprite& sprite, const ScreenQuad& quad, Color tint, Rect source)
{
    if (quad.size.x < 0.5f || quad.size.y < 0.5f || tint.a <= 0.0f)
        return;
    // The size that the whole picture would have on screen. Half of a picture drawn 100 pixels
    // wide (source.width 0.5) asks the cache for one 200 wide, so that the part shown is sharp.
    const float fullW = source.width > 0 ? quad.size.x / source.width : quad.size.x;
    const float fullH = source.height > 0 ? quad.size.y / source.height : quad.size.y;
    auto* e = m_textures.Sprite(sprite, fullW, fullH);
    if (!e)
        return;
    // Fractions become texture pixels, at least one each way, so that a very thin source does not
    // round away to nothing.
    SDL_Rect src{static_cast<int>(std::lround(source.x * e->width)), static_cast<int>(std::lround(source.y * e->height)),
                 std::max(1, static_cast<int>(std::lround(source.width * e->width))),
                 std::max(1, static_cast<int>(std::lround(source.height * e->height)))};
    SDL_FRect dst{quad.centre.x - quad.size.x * 0.5f, quad.centre.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
    const bool full = src.x == 0 && src.y == 0 && src.w == e->width && src.h == e->height;
    if (std::abs(quad.angle) < 0.01f && !quad.flipX && !quad.flipY) {
        // Whole pixels: a texture of the drawn size is copied unscaled.
        const int w = static_cast<int>(std::lround(quad.size.x)), h = static_cast<int>(std::lround(quad.size.y));
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
        if (w == src.w && h == src.h) {
            CopyUnscaled(m_textures.Tinted(*e, tint, false), src, static_cast<int>(dst.x), static_cast<int>(dst.y));
            return;
        }
        // A still picture drawn at another size than its texture (tinted or not): copied from a
        // copy scaled once. Through the renderer only unclipped and wholly on the target, where it
        // scales the whole picture the same way; into a software target always (clipped there).
        const bool onTarget = m_clips.empty() && dst.x >= 0 && dst.y >= 0 &&
                              dst.x + dst.w <= static_cast<float>(m_outputWidth) && dst.y + dst.h <= static_cast<float>(m_outputHeight);
        if (full && (onTarget || m_target)) {
            const TextureCache::Picture resized = m_textures.Resized(*e, tint, w, h);
            // With neither a texture nor pixels there is no resized copy to use, and the renderer
            // scales the picture below.
            if (resized.texture || resized.pixels) {
                CopyUnscaled(resized, SDL_Rect{0, 0, w, h}, static_cast<int>(dst.x), static_cast<int>(dst.y));
                return;
            }
        }
        // The texture itself is used here, so Tinted is asked with true, where the draws through
        // CopyUnscaled pass false.
        SDL_RenderCopyF(m_renderer, m_textures.Tinted(*e, tint, true).texture, full ? nullptr : &src, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.flipX)
        flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY)
        flip |= SDL_FLIP_VERTICAL;
    // The null pivot makes SDL turn the picture about the centre of `dst`, clockwise for a
    // positive angle.
    SDL_RenderCopyExF(m_renderer, m_textures.Tinted(*e, tint, true).texture, full ? nullptr : &src, &dst, quad.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// The corners keep their size, the edges stretch one way and the middle both ways.
void SdlDrawContext::DrawSliced(const Sprite& sprite, Rect r, float borderScale, Color tint)
{
    if (r.width < 0.5f || r.height < 0.5f || tint.a <= 0.0f)
        return;
    // Fetched at the scale of the borders, not at the pad's size, so that the corners are copied
    // at about one to one.
    auto* e = m_textures.Sprite(sprite, sprite.size.x * borderScale, sprite.size.y * borderScale);
    if (!e)
        return;
    // Texture pixels per unit of the sprite's size, for turning the borders into cuts in the
    // texture.
    const float tx = static_cast<float>(e->width) / sprite.size.x, ty = static_cast<float>(e->height) / sprite.size.y;
    const SpriteBorder& b = sprite.border;
    // Screen border sizes, shrunk together when the rect is smaller than both borders.
    float l = b.left * borderScale, rgt = b.right * borderScale, t = b.top * borderScale, bot = b.bottom * borderScale;
    // Borders of 30 and 10 in a rect 20 wide get k = 0.5 and become 15 and 5, which leaves no
    // middle.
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
    // The pad in whole pixels from its rounded top left, so that its layout depends on its size
    // only and the nine pieces meet without seams.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    // The far edge is rounded and not the width, so pads that share an edge meet on the same
    // pixel: x = 10.4 and width 20.3 reach from 10 to 31, which is 21 pixels.
    const int w = static_cast<int>(std::lround(r.x + r.width)) - x0, h = static_cast<int>(std::lround(r.y + r.height)) - y0;
    // A narrow pad can still round to nothing: x = 10.6 and width 0.6 start and end at 11.
    if (w <= 0 || h <= 0)
        return;
    // Four cuts along each axis bound three pieces: sx and sy in the texture, dx and dy in pixels
    // from the pad's corner.
    const float sx[4] = {0, b.left * tx, static_cast<float>(e->width) - b.right * tx, static_cast<float>(e->width)};
    const float sy[4] = {0, b.top * ty, static_cast<float>(e->height) - b.bottom * ty, static_cast<float>(e->height)};
    const int dx[4] = {0, static_cast<int>(std::lround(l)), w - static_cast<int>(std::lround(rgt)), w};
    const int dy[4] = {0, static_cast<int>(std::lround(t)), h - static_cast<int>(std::lround(bot)), h};
    TextureCache::PadLayout layout;
    layout.width = w;
    layout.height = h;
    // Pieces are numbered row by row, so the corners are 0, 2, 6 and 8 and the middle is 4.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            layout.source[j * 3 + i] = {static_cast<int>(std::lround(sx[i])), static_cast<int>(std::lround(sy[j])),
                                        static_cast<int>(std::lround(sx[i + 1] - sx[i])), static_cast<int>(std::lround(sy[j + 1] - sy[j]))};
            layout.target[j * 3 + i] = {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        }
    }
    // A pad held still at one size is put together once and then copied whole.
    if (auto* pad = m_textures.Pad(sprite, *e, layout, LayoutVariant(layout))) {
        CopyUnscaled(m_textures.Tinted(*pad, tint, false), SDL_Rect{0, 0, pad->width, pad->height}, x0, y0);
        return;
    }
    SDL_Texture* texture = m_textures.Tinted(*e, tint, true).texture;
    for (int i = 0; i < 9; ++i) {
        const SDL_Rect& src = layout.source[i];
        const SDL_Rect dst{x0 + layout.target[i].x, y0 + layout.target[i].y, layout.target[i].w, layout.target[i].h};
        // A border of zero, or a middle squeezed out by the shrinking above, leaves empty pieces.
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
            SDL_RenderCopy(m_renderer, texture, &src, &dst);
    }
}

// An upright rectangle is a plain fill; a turned one is drawn as two triangles.
void SdlDrawContext::DrawRect(const ScreenQuad& quad, Color color)
{
    if (color.a <= 0.0f)
        return;
    if (std::abs(quad.angle) < 0.01f) {
        const SDL_Color c = ToSdl(color);
        const SDL_FRect rect{quad.centre.x - quad.size.x * 0.5f, quad.centre.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
        // Whole pixels as the software renderer takes them (cut towards zero, at least one).
        const SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(1, static_cast<int>(rect.w)),
                              std::max(1, static_cast<int>(rect.h))};
        if (FillIntoTarget(pixels, c))
            return;
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &rect);
        return;
    }
    const float rad = quad.angle * 3.14159265f / 180.0f;
    // Half of the rectangle's width and height as turned vectors. With y pointing down a positive
    // angle turns clockwise, as for sprites: 40 × 10 at 90 degrees gives ax = (0, 20) and ay =
    // (-5, 0).
    const Vector2 ax{std::cos(rad) * quad.size.x * 0.5f, std::sin(rad) * quad.size.x * 0.5f};
    const Vector2 ay{-std::sin(rad) * quad.size.y * 0.5f, std::cos(rad) * quad.size.y * 0.5f};
    const Vector2 p0 = quad.centre - ax - ay, p1 = quad.centre + ax - ay, p2 = quad.centre + ax + ay, p3 = quad.centre - ax + ay;
    // Two triangles that share the diagonal from p0 to p2.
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
    // Without an index list every three vertices in a row make a triangle; without a texture only
    // their colours count.
    SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(count), nullptr, 0);
}


void SdlDrawContext::DrawText(const TextLayout& layout, Vector2 topLeft, float scale, Color color)
{
    if (color.a <= 0.0f)
        return;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            // Empty or made of spaces only. Skipping it moves nothing, as each run carries its own
            // position.
            if (run.text.find_first_not_of(' ') == std::string::npos)
                continue;
            // Asked for at the layout's pixel size; `scale` comes in only when copying, so text
            // that grows or shrinks keeps using the same picture.
            auto* e = m_textures.Run(run.face, layout.pixelSize, run.script, run.rtl, run.text);
            if (!e)
                continue;
            // A tag's colour replaces the text's but still fades with it: a tag alpha of 0.5 in
            // text of alpha 0.4 is drawn at 0.2.
            Color c = run.colored ? run.color : color;
            if (run.colored)
                c.a *= color.a;
            const SDL_FRect dst{topLeft.x + run.x * scale, topLeft.y + run.y * scale, static_cast<float>(e->width) * scale,
                                static_cast<float>(e->height) * scale};
            if (std::abs(scale - 1.0f) < 1e-3f) {
                CopyUnscaled(m_textures.Tinted(*e, c, false), SDL_Rect{0, 0, e->width, e->height}, static_cast<int>(std::round(dst.x)),
                             static_cast<int>(std::round(dst.y)));
                continue;
            }
            SDL_RenderCopyF(m_renderer, m_textures.Tinted(*e, c, true).texture, nullptr, &dst);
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
    // Rounded outwards, so that a partly covered pixel stays drawable: x = 10.4 and width 5.2 clip
    // from 10 to 16.
    SDL_Rect r{static_cast<int>(std::floor(screenRect.x)), static_cast<int>(std::floor(screenRect.y)),
               static_cast<int>(std::ceil(screenRect.x + screenRect.width)) - static_cast<int>(std::floor(screenRect.x)),
               static_cast<int>(std::ceil(screenRect.y + screenRect.height)) - static_cast<int>(std::floor(screenRect.y))};
    // A nested clip can only narrow the one around it. One with nothing in common is pushed as an
    // empty rect, so that its PopClip still has an entry to remove.
    if (!m_clips.empty()) {
        SDL_Rect out{};
        if (!SDL_IntersectRect(&m_clips.back(), &r, &out))
            out = {0, 0, 0, 0};
        r = out;
    }
    m_clips.push_back(r);
    ApplyClip();
}

// Brings back the clip around the removed one, or none when the stack is empty; an extra call does
// no harm to the stack.
void SdlDrawContext::PopClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
    ApplyClip();
}

} // namespace Engine
