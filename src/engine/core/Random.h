#pragma once
// Seedable random numbers shared by the whole game. Deterministic for a given seed on every platform.
#include <cstdint>

namespace Engine::Random {

void Seed(std::uint64_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float Value();
std::uint64_t NextBits();

} // namespace Engine::Random
