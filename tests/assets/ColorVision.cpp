/*
 * Measures how far apart two sRGB colours look to a viewer with normal or simulated dichromatic
 * vision. PerceivedDistance runs the whole chain on each colour: decode to linear light, apply the
 * vision matrix, convert to Lab, then compare the two results with CIEDE2000. The order matters,
 * because the matrices and the Lab conversion both expect linear components. The functions keep no
 * state; ParseHex and LinearToSrgb stand outside that chain.
 */
#include "ColorVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colorvision {
namespace {

using Matrix = std::array<Rgb, 3>;

// Machado et al. 2009, severity 1.0; each row sums to 1 so greys stay grey.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view VisionName(Vision vision) {
  switch (vision) {
    case Vision::NORMAL: return "normal";
    case Vision::PROTANOPIA: return "protanopia";
    case Vision::DEUTERANOPIA: return "deuteranopia";
    case Vision::TRITANOPIA: return "tritanopia";
  }
  return "?";
}

std::optional<Rgb> ParseHex(std::string_view text) {
  // The length test comes first so that the highest index read below, text[6], exists.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  Rgb rgb{};
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    rgb[i] = (high * 16 + low) / 255.0;
  }
  return rgb;
}

Rgb SrgbToLinear(const Rgb& srgb) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    const double v = srgb[i];
    out[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  return out;
}

Rgb LinearToSrgb(const Rgb& linear) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    // Clamping first keeps a negative value away from pow, where a fractional exponent would give
    // NaN.
    const double v = std::clamp(linear[i], 0.0, 1.0);
    out[i] = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  }
  return out;
}

Rgb Simulate(const Rgb& linear, Vision vision) {
  // A new Vision value needs its own case here, since the loop below dereferences this pointer.
  const Matrix* matrix = nullptr;
  switch (vision) {
    case Vision::NORMAL: return linear;
    case Vision::PROTANOPIA: matrix = &kProtanopia; break;
    case Vision::DEUTERANOPIA: matrix = &kDeuteranopia; break;
    case Vision::TRITANOPIA: matrix = &kTritanopia; break;
  }
  Rgb out{};
  for (int row = 0; row < 3; ++row) {
    double sum = 0.0;
    for (int col = 0; col < 3; ++col) sum += (*matrix)[row][col] * linear[col];
    // The rows have negative and above-one weights, so saturated colours can leave the range: pure
    // green under protanopia gives a red of 1.052583, cut to 1.
    out[row] = std::clamp(sum, 0.0, 1.0);
  }
  return out;
}

Lab LinearToLab(const Rgb& linear) {
  const auto [r, g, b] = linear;
  // Dividing by the white point makes white (1, 1, 1) give x = y = z = 1, hence L* = 100 and a* =
  // b* = 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  constexpr double kEpsilon = 216.0 / 24389.0;
  constexpr double kKappa = 24389.0 / 27.0;
  // The straight segment takes over near black, where f(0) = 16/116 makes L* exactly 0.
  auto f = [](double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const Lab& first, const Lab& second) {
  const auto [l1, a1, b1] = first;
  const auto [l2, a2, b2] = second;
  const double c1 = std::hypot(a1, b1), c2 = std::hypot(a2, b2);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Stretches a* for weakly coloured pairs: g is 0.5 at zero chroma and falls towards 0 as chroma
  // grows.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
  const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
  auto hue = [](double b, double ap) {
    if (b == 0.0 && ap == 0.0) return 0.0;
    const double h = Degrees(std::atan2(b, ap));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
  // A grey has no hue, so its hue counts as 0, the hue difference stays 0 and the sum of hues
  // below is simply the other colour's hue.
  const bool achromatic = c1p * c2p == 0.0;

  double dhp = 0.0;
  if (!achromatic) {
    dhp = h2p - h1p;
    // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
    if (dhp > 180.0) dhp -= 360.0;
    else if (dhp < -180.0) dhp += 360.0;
  }
  const double dLp = l2 - l1;
  const double dCp = c2p - c1p;
  const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2.0));

  const double lMean = (l1 + l2) / 2.0;
  const double cpMean = (c1p + c2p) / 2.0;
  double hpMean = h1p + h2p;
  if (!achromatic) {
    // Averages across the 0/360 seam when the hues lie more than half a turn apart: 350 and 20 sum
    // to 370, giving 5 instead of 185.
    if (std::abs(h1p - h2p) <= 180.0) hpMean /= 2.0;
    else hpMean = hpMean < 360.0 ? (hpMean + 360.0) / 2.0 : (hpMean - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hpMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hpMean)) +
                   0.32 * std::cos(Radians(3.0 * hpMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hpMean - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hpMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
  const double lShift = std::pow(lMean - 50.0, 2.0);
  const double sl = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
  const double sc = 1.0 + 0.045 * cpMean;
  const double sh = 1.0 + 0.015 * cpMean * t;
  // Couples chroma and hue differences for blues, strongest at a mean hue of 275 degrees. Swapping
  // the colours flips both signs, so the product, and the distance, stay the same.
  const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
  const double tl = dLp / sl, tc = dCp / sc, th = dHp / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double PerceivedDistance(const Rgb& firstSrgb, const Rgb& secondSrgb, Vision vision) {
  const Lab first = LinearToLab(Simulate(SrgbToLinear(firstSrgb), vision));
  const Lab second = LinearToLab(Simulate(SrgbToLinear(secondSrgb), vision));
  return DeltaE2000(first, second);
}

}  // namespace colorvision
