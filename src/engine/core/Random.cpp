/*
 * Keeps one process-wide generator and draws integers, floats and raw bits from it. Callers share
 * a single sequence, so an extra draw anywhere shifts what later draws return. Seeding restarts
 * that sequence from a known state.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace Engine::Random {
namespace {

// xoshiro256** seeded by splitmix64: fast, small state, same sequence everywhere.
struct Generator {
    std::uint64_t s[4];

    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void SetSeed(std::uint64_t seed)
    {
        // SplitMix advances the by-value seed, so the four words differ and the state is not all
        // zero even for seed 0; an all-zero state would yield 0 forever.
        for (auto& word : s)
            word = SplitMix(seed);
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen()
{
    // Until Seed is called, the sequence depends on the clock at first use.
    static Generator gen = [] {
        Generator g{};
        g.SetSeed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return g;
    }();
    return gen;
}

} // namespace

void Seed(std::uint64_t seed) { Gen().SetSeed(seed); }

std::uint64_t NextBits() { return Gen().Next(); }

int Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, since INT_MAX - INT_MIN overflows int. Range(3, 10) has span 7 and yields 3
    // to 9.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = Gen().Next();
    } while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

// 24 bits fit a float exactly, and the largest gives exactly 1.
float Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

} // namespace Engine::Random
