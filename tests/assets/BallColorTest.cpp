// The ball colours must stay apart for players with any of the three dichromacies.
// Each ball picture names its main colour in the gradient stop with id "body".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ColorVision.h"

namespace {

using colorvision::Rgb;
using colorvision::Vision;

constexpr int kBallCount = 13;

// Smallest CIEDE2000 distance allowed between two ball colours in any kind of vision.
// Red #D62728 and green #2CA02C, a pair deuteranopes mix up, come out about 4.6 apart.
constexpr double kMinDistance = 10.0;

constexpr Vision kVisions[] = {Vision::NORMAL, Vision::PROTANOPIA, Vision::DEUTERANOPIA, Vision::TRITANOPIA};

std::filesystem::path BallPath(int number) {
  return std::filesystem::path(BALLPOUR_SOURCE_DIR) / "assets" / "sprites" / "ball" /
         ("ball" + std::to_string(number) + ".svg");
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stop-color of the one gradient stop with id "body"; none when there is no such stop,
// more than one, or its colour is not written as #RRGGBB.
std::optional<std::string> BodyColor(const std::string& svg) {
  static const std::regex kBodyStop(R"x(<stop\b[^>]*\bid="body"[^>]*>)x");
  static const std::regex kStopColor(R"x(\bstop-color="(#[0-9A-Fa-f]{6})")x");
  auto stops = std::sregex_iterator(svg.begin(), svg.end(), kBodyStop);
  if (std::distance(stops, std::sregex_iterator()) != 1) return std::nullopt;
  const std::string tag = stops->str();
  std::smatch color;
  if (!std::regex_search(tag, color, kStopColor)) return std::nullopt;
  return color[1].str();
}

struct Ball {
  std::string name;
  std::string hex;
  Rgb rgb;
};

std::vector<Ball> LoadBalls() {
  std::vector<Ball> balls;
  for (int number = 1; number <= kBallCount; ++number) {
    const auto path = BallPath(number);
    const auto text = ReadText(path);
    if (!text) {
      ADD_FAILURE() << "cannot read " << path;
      continue;
    }
    const auto hex = BodyColor(*text);
    if (!hex) {
      ADD_FAILURE() << path << " has no single <stop id=\"body\" stop-color=\"#RRGGBB\">";
      continue;
    }
    balls.push_back({"ball" + std::to_string(number), *hex, *colorvision::ParseHex(*hex)});
  }
  return balls;
}

struct ClosestPair {
  double distance = 1e9;
  std::string first;
  std::string second;
};

ClosestPair FindClosestPair(const std::vector<Ball>& balls, Vision vision) {
  ClosestPair closest;
  for (size_t i = 0; i < balls.size(); ++i) {
    for (size_t j = i + 1; j < balls.size(); ++j) {
      const double d = colorvision::PerceivedDistance(balls[i].rgb, balls[j].rgb, vision);
      if (d < closest.distance) {
        closest = {d, balls[i].name + " " + balls[i].hex, balls[j].name + " " + balls[j].hex};
      }
    }
  }
  return closest;
}

TEST(BallColor, BodyColorReadsOnlyOneWellFormedBodyStop) {
  struct Case {
    const char* svg;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {R"x(<stop id="body" offset="42%" stop-color="#F33E44"/>)x", "#F33E44"},
      {R"x(<stop offset="42%" stop-color="#0a8386" id="body"/>)x", "#0a8386"},
      {R"x(<stop offset="0%" stop-color="#FFFFFF"/><stop id="body" stop-color="#123456"/>)x", "#123456"},
      {R"x(<stop offset="42%" stop-color="#F33E44"/>)x", std::nullopt},
      {R"x(<stop id="body" stop-color="#F3E"/>)x", std::nullopt},
      {R"x(<stop id="body" stop-color="rgb(1,2,3)"/>)x", std::nullopt},
      {R"x(<stop id="body" stop-color="#111111"/><stop id="body" stop-color="#222222"/>)x", std::nullopt},
      {R"x(<stop id="bodyline" stop-color="#111111"/>)x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BodyColor(c.svg), c.expected) << c.svg;
}

TEST(BallColor, EveryBallNamesItsBodyColor) {
  EXPECT_EQ(LoadBalls().size(), static_cast<size_t>(kBallCount));
}

TEST(BallColor, BallsStayApartInEveryKindOfVision) {
  const auto balls = LoadBalls();
  ASSERT_EQ(balls.size(), static_cast<size_t>(kBallCount));
  for (const Vision vision : kVisions) {
    const ClosestPair closest = FindClosestPair(balls, vision);
    RecordProperty(std::string(colorvision::VisionName(vision)), std::to_string(closest.distance));
    EXPECT_GE(closest.distance, kMinDistance)
        << colorvision::VisionName(vision) << ": " << closest.first << " and " << closest.second << " are only "
        << closest.distance << " apart";
  }
}

// The threshold must be strict enough to reject a pair that a dichromat confuses.
TEST(BallColor, ThresholdRejectsARedGreenPair) {
  const std::vector<Ball> redGreen = {{"red", "#D62728", *colorvision::ParseHex("#D62728")},
                                      {"green", "#2CA02C", *colorvision::ParseHex("#2CA02C")}};
  EXPECT_GE(FindClosestPair(redGreen, Vision::NORMAL).distance, 3 * kMinDistance);
  EXPECT_LT(FindClosestPair(redGreen, Vision::DEUTERANOPIA).distance, kMinDistance);
}

}  // namespace
