// Colour-vision helpers for asset tests: sRGB decoding, simulation of the three
// dichromacies (Machado, Oliveira & Fernandes 2009, severity 1.0, in linear RGB)
// and the CIEDE2000 colour difference.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colorvision {

using Rgb = std::array<double, 3>;  // components in [0, 1]
using Lab = std::array<double, 3>;  // L*, a*, b* (D65)

enum class Vision { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };

std::string_view VisionName(Vision vision);

// "#RRGGBB" (case-insensitive) -> sRGB in [0, 1]; none for anything else.
std::optional<Rgb> ParseHex(std::string_view text);

Rgb SrgbToLinear(const Rgb& srgb);
Rgb LinearToSrgb(const Rgb& linear);

// Simulates how a viewer with the given vision sees a colour; input and output are linear RGB.
Rgb Simulate(const Rgb& linear, Vision vision);

Lab LinearToLab(const Rgb& linear);

double DeltaE2000(const Lab& first, const Lab& second);

// Distance between two sRGB colours as seen with the given vision.
double PerceivedDistance(const Rgb& firstSrgb, const Rgb& secondSrgb, Vision vision);

}  // namespace colorvision
