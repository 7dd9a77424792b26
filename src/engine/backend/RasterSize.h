#pragma once
// The size a vector picture is rasterised at for a drawn size: rounded up to a bucket that grows
// by a quarter octave (so a picture is never drawn more than 19% smaller than its texture, and an
// animation of its size makes few textures), exactly from kExactFrom pixels up (backgrounds and
// big panels, which are few) unless the size is changing. No SDL in here.
namespace Engine::RasterSize {

constexpr int kExactFrom = 512;
constexpr float kStep = 1.189207f; // 2^(1/4): one bucket to the next

int Bucket(float pixels);
// The bucket at any size, big ones too (for a big picture whose size is changing).
int Step(float pixels);

} // namespace Engine::RasterSize
