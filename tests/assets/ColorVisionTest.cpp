/*
 * Checks the colour-vision helpers that other asset tests rely on, from the distance formula up to
 * the full simulation chain. The distance is compared with reference values, while the simulation
 * is checked by properties: greys must not change and confusable pairs must move closer together.
 * Parsing and the sRGB transfer curve are tested separately. Each test stands alone and uses no
 * files.
 */
#include <gtest/gtest.h>

#include "ColorVision.h"

namespace {

using namespace colorvision;

// Reference pairs from Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula".
TEST(ColorVision, DeltaE2000MatchesPublishedPairs) {
  struct Case {
    Lab first;
    Lab second;
    double expected;
  };
  // The fifth pair has hues of about 359.985 and 179.986 degrees, just under half a turn apart, so
  // it tests the hue branches close to their limit.
  const Case cases[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
      {{50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
      {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
      {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& c : cases) {
    // Both orders are tried because the distance must be symmetric; the tolerance matches the four
    // decimals of the expected values.
    EXPECT_NEAR(DeltaE2000(c.first, c.second), c.expected, 1e-4);
    EXPECT_NEAR(DeltaE2000(c.second, c.first), c.expected, 1e-4);
  }
}

TEST(ColorVision, GreysLookTheSameInEveryKindOfVision) {
  for (const double level : {0.0, 0.2, 0.5, 0.8, 1.0}) {
    for (const Vision vision : {Vision::PROTANOPIA, Vision::DEUTERANOPIA, Vision::TRITANOPIA}) {
      const Rgb seen = Simulate({level, level, level}, vision);
      // The matrix rows sum to 1 only within about 0.000001, so exact equality would fail.
      for (const double component : seen) EXPECT_NEAR(component, level, 1e-5) << VisionName(vision);
    }
  }
}

// Each dichromacy loses one axis: red and green merge for protanopes and deuteranopes,
// blue and green merge for tritanopes, while the other kinds still tell the pair apart.
TEST(ColorVision, EachDichromacyMergesItsOwnConfusionPair) {
  const Rgb red = *ParseHex("#D62728"), green = *ParseHex("#2CA02C");
  const Rgb blue = *ParseHex("#3A7BD5"), teal = *ParseHex("#2BA18A");
  // The limits are ratios against another kind of vision, so they test the merging itself and not
  // an absolute distance.
  EXPECT_LT(PerceivedDistance(red, green, Vision::DEUTERANOPIA), 0.2 * PerceivedDistance(red, green, Vision::NORMAL));
  EXPECT_LT(PerceivedDistance(red, green, Vision::DEUTERANOPIA),
            0.5 * PerceivedDistance(red, green, Vision::TRITANOPIA));
  EXPECT_LT(PerceivedDistance(blue, teal, Vision::TRITANOPIA), 0.5 * PerceivedDistance(blue, teal, Vision::NORMAL));
  EXPECT_LT(PerceivedDistance(blue, teal, Vision::TRITANOPIA),
            0.5 * PerceivedDistance(blue, teal, Vision::DEUTERANOPIA));
}

TEST(ColorVision, ParseHexAcceptsOnlySixDigitColours) {
  // 0x80 is 8 * 16 + 0 = 128. Exact comparison works since both sides divide the same integers by
  // 255.
  EXPECT_EQ(ParseHex("#FF0080"), (Rgb{1.0, 0.0, 128.0 / 255.0}));
  EXPECT_EQ(ParseHex("#ff0080"), (Rgb{1.0, 0.0, 128.0 / 255.0}));
  for (const char* bad : {"FF0080", "#FF008", "#FF00800", "#GG0080", ""}) EXPECT_FALSE(ParseHex(bad)) << bad;
}

TEST(ColorVision, LinearRoundTripKeepsEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const double v = byte / 255.0;
    // Bytes 0 to 10 take the linear part of the curve and 11 upwards the power part, so both
    // inverses are covered. The input is grey, so one channel speaks for all three.
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear({v, v, v}))[0], v, 1e-9);
  }
}

}  // namespace
