/*
 * Blends rows of 32-bit pixels over a target, from a source row or from one constant colour.
 * BlendRow and FillRow pass through Dispatch, which runs the AVX2 loop when HasAvx2 says so and
 * the portable loop otherwise. The AVX2 loops take eight pixels a step and hand the last count % 8
 * to BlendPixel or FillPixel, the same functions the portable loops use. A change to the rounding
 * in one path therefore has to be made in the other, or the tail of a row would differ from its
 * start.
 */
#include "engine/backend/PixelBlend.h"

#if defined(__x86_64__) || defined(__i386__)
#define BALLPOUR_BLEND_X86 1
#include <immintrin.h>
#endif

namespace Engine::PixelBlend {
namespace {

// Each channel: s·m / 256 + d·(255 − a) / 256, each rounded down, where m is the pixel's alpha a
// for the colours and 255 for the alpha itself (the renderer's own blend, to the step). A fully
// opaque pixel is copied and a fully clear one leaves the target alone.
inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 0)
        return d;
    // Not just a shortcut: the formula below would turn a channel of 255 into 255 · 255 / 256 =
    // 254.
    if (a == 255)
        return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t m = shift == 24 ? 255 : a;
        // With a = 128, a colour of 200 over 100 gives 100 + 49 = 149, and the alpha over an
        // opaque target gives 127 + 126 = 253. The two weights never add up to more than 255, so
        // the sum stays within its byte and cannot spill into the next channel.
        const std::uint32_t c = ((((s >> shift) & 0xFF) * m) >> 8) + ((((d >> shift) & 0xFF) * (255 - a)) >> 8);
        out |= c << shift;
    }
    return out;
}

// Each channel: d·(255 − a) / 255 + c·a / 255 (the colour premultiplied), alpha likewise.
struct Fill {
    std::uint32_t premultiplied[4]; // b, g, r, a
    std::uint32_t inverse;
};

// Does the part of the fill that is the same for the whole row once. A colour channel of 200 at
// alpha 128 becomes 200 · 128 / 255 = 100, with an inverse of 127.
Fill MakeFill(std::uint32_t color)
{
    const std::uint32_t a = color >> 24;
    Fill f{};
    for (int i = 0; i < 3; ++i)
        f.premultiplied[i] = ((color >> (8 * i)) & 0xFF) * a / 255;
    f.premultiplied[3] = a;
    f.inverse = 255 - a;
    return f;
}

inline std::uint32_t FillPixel(const Fill& f, std::uint32_t d)
{
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t dc = (d >> (8 * i)) & 0xFF;
        // A target channel of 100 under that fill gives 100 · 127 / 255 = 49, plus 100 = 149. An
        // opaque target stays opaque: 127 + 128 = 255. The sum does not pass 255, so the mask
        // drops nothing.
        out |= ((dc * f.inverse / 255 + f.premultiplied[i]) & 0xFF) << (8 * i);
    }
    return out;
}

#ifdef BALLPOUR_BLEND_X86

// The target attribute allows AVX2 instructions in this function alone, so the rest of the program
// still runs on processors without them. Call it only after HasAvx2 has returned true.
__attribute__((target("avx2"))) void BlendRowAvx2(const std::uint32_t* src, std::uint32_t* dst, int count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i all255 = _mm256_set1_epi16(255);
    // Spreads each pixel's alpha word over its four words.
    const __m256i spreadAlpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                                 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    // 255 in the alpha word of each pixel: the alpha itself is weighted by 255, not by alpha.
    const __m256i alphaWords = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i sa = _mm256_and_si256(s, opaque);
        const __m256i clear = _mm256_cmpeq_epi32(sa, zero);
        const __m256i full = _mm256_cmpeq_epi32(sa, opaque);
        // testc with all ones is true when all eight compare masks are set, so a fully clear group
        // leaves the target unread and unwritten.
        if (_mm256_testc_si256(clear, _mm256_set1_epi32(-1)))
            continue; // nothing to draw
        __m256i* out = reinterpret_cast<__m256i*>(dst + x);
        if (_mm256_testc_si256(full, _mm256_set1_epi32(-1))) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        __m256i halves[2];
        for (int half = 0; half < 2; ++half) {
            // Widens bytes to 16-bit words, four pixels per half. Unpacking works inside each
            // 128-bit lane and so does the packing below, so the pixels come back in their own
            // order.
            const __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
            const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
            const __m256i a16 = _mm256_shuffle_epi8(s16, spreadAlpha);
            // A product is at most 255 · 255 = 65025, which fits an unsigned word; the shift must
            // therefore be the logical one. The OR makes the alpha word's weight 255 whatever the
            // alpha is.
            const __m256i fromSrc = _mm256_srli_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a16, alphaWords)), 8);
            const __m256i fromDst = _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(all255, a16)), 8);
            halves[half] = _mm256_add_epi16(fromSrc, fromDst);
        }
        __m256i r = _mm256_packus_epi16(halves[0], halves[1]);
        // Mixed groups need the exact copies put back, as in BlendPixel: the arithmetic above
        // takes an opaque 255 to 254, and a target value of 200 under a clear pixel to 199.
        r = _mm256_blendv_epi8(r, s, full);
        r = _mm256_blendv_epi8(r, d, clear);
        _mm256_storeu_si256(out, r);
    }
    for (; x < count; ++x)
        dst[x] = BlendPixel(src[x], dst[x]);
}

// Gives the same values as FillPixel, eight pixels at a time. Needs AVX2, like BlendRowAvx2.
__attribute__((target("avx2"))) void FillRowAvx2(std::uint32_t color, std::uint32_t* dst, int count)
{
    const Fill f = MakeFill(color);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i inverse = _mm256_set1_epi16(static_cast<short>(f.inverse));
    const __m256i divide = _mm256_set1_epi16(static_cast<short>(0x8081)); // x / 255 = x · 0x8081 >> 23
    // Words lie in the order b, g, r, a, the order in which unpacking a little-endian 0xAARRGGBB
    // pixel yields them.
    const __m256i add = _mm256_setr_epi16(
        static_cast<short>(f.premultiplied[0]), static_cast<short>(f.premultiplied[1]), static_cast<short>(f.premultiplied[2]),
        static_cast<short>(f.premultiplied[3]), static_cast<short>(f.premultiplied[0]), static_cast<short>(f.premultiplied[1]),
        static_cast<short>(f.premultiplied[2]), static_cast<short>(f.premultiplied[3]), static_cast<short>(f.premultiplied[0]),
        static_cast<short>(f.premultiplied[1]), static_cast<short>(f.premultiplied[2]), static_cast<short>(f.premultiplied[3]),
        static_cast<short>(f.premultiplied[0]), static_cast<short>(f.premultiplied[1]), static_cast<short>(f.premultiplied[2]),
        static_cast<short>(f.premultiplied[3]));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i* out = reinterpret_cast<__m256i*>(dst + x);
        const __m256i d = _mm256_loadu_si256(out);
        __m256i halves[2];
        for (int half = 0; half < 2; ++half) {
            const __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
            // The high half of the product is a shift by 16 and 7 more make 23. For 100 · 127 =
            // 12700 the high half is 6374, and 6374 >> 7 = 49, the same as 12700 / 255. The
            // unsigned multiply matters, since 0x8081 is negative as a signed word.
            const __m256i scaled = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(d16, inverse), divide), 7);
            halves[half] = _mm256_add_epi16(scaled, add);
        }
        _mm256_storeu_si256(out, _mm256_packus_epi16(halves[0], halves[1]));
    }
    for (; x < count; ++x)
        dst[x] = FillPixel(f, dst[x]);
}

bool HasAvx2()
{
    // The processor is asked on the first call and the answer is kept. The init call comes first
    // so that the query also works while static objects are still being constructed.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

constexpr auto BlendRowVectorised = BlendRowAvx2;
constexpr auto FillRowVectorised = FillRowAvx2;
#else
constexpr void (*BlendRowVectorised)(const std::uint32_t*, std::uint32_t*, int) = nullptr;
constexpr void (*FillRowVectorised)(std::uint32_t, std::uint32_t*, int) = nullptr;
#endif

} // namespace

void BlendRowPortable(const std::uint32_t* src, std::uint32_t* dst, int count)
{
    for (int x = 0; x < count; ++x)
        dst[x] = BlendPixel(src[x], dst[x]);
}

void FillRowPortable(std::uint32_t color, std::uint32_t* dst, int count)
{
    const Fill f = MakeFill(color);
    for (int x = 0; x < count; ++x)
        dst[x] = FillPixel(f, dst[x]);
}

bool IsVectorised()
{
#ifdef BALLPOUR_BLEND_X86
    return HasAvx2();
#else
    return false;
#endif
}

namespace {

// The vectorised loop where the processor has it, else the plain one.
template <class A>
void Dispatch([[maybe_unused]] void (*vectorised)(A, std::uint32_t*, int), void (*portable)(A, std::uint32_t*, int), A a,
              std::uint32_t* dst, int count)
{
#ifdef BALLPOUR_BLEND_X86
    if (HasAvx2()) {
        vectorised(a, dst, count);
        return;
    }
#endif
    portable(a, dst, count);
}

} // namespace

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int count)
{
    Dispatch<const std::uint32_t*>(BlendRowVectorised, BlendRowPortable, src, dst, count);
}

void FillRow(std::uint32_t color, std::uint32_t* dst, int count)
{
    Dispatch<std::uint32_t>(FillRowVectorised, FillRowPortable, color, dst, count);
}

} // namespace Engine::PixelBlend
