#pragma once
// Alpha blending of 0xAARRGGBB rows for drawing straight into a software target: a picture's row
// over the target's (per-pixel alpha) and a constant colour over a row (a translucent fill). An
// AVX2 loop where the processor has it (checked once at run time), a plain loop elsewhere; both
// give the renderer's own results within one step per channel. No SDL in here.
#include <cstdint>

namespace Engine::PixelBlend {

// dst = src over dst, with src's alpha per pixel.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int count);
// dst = colour (0xAARRGGBB, not premultiplied) over dst.
void FillRow(std::uint32_t color, std::uint32_t* dst, int count);

// The plain loops, for comparison in tests.
void BlendRowPortable(const std::uint32_t* src, std::uint32_t* dst, int count);
void FillRowPortable(std::uint32_t color, std::uint32_t* dst, int count);
// Whether the vectorised loops are in use.
bool IsVectorised();

} // namespace Engine::PixelBlend
