// Every sprite picture must stay within what the game's SVG loader renders: no <use>, <text>,
// filters, masks or clip paths, colours written as #RRGGBB, gradients in user space, and every
// url(#id) pointing at a gradient defined in the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty text, which
  // SvgProblems then reports for its lack of a root element.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What is wrong with one SVG text, one line per problem; empty when it is fine.
std::vector<std::string> SvgProblems(const std::string& svg) {
  // The text is scanned with regular expressions, not parsed as XML, so markup inside an XML
  // comment is judged too. Problems are collected instead of stopping at the first.
  std::vector<std::string> problems;
  static const std::regex kUnsupported(R"x(<(use|text|filter|mask|clipPath|image|pattern|style)\b)x");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kUnsupported); it != std::sregex_iterator(); ++it) {
    problems.push_back("unsupported element <" + (*it)[1].str() + ">");
  }
  // Width must come before height in the tag, and both must be plain digits: "8.5", "100%" or
  // "8px" don't match.
  static const std::regex kRoot(R"x(<svg\b[^>]*\bwidth="\d+"[^>]*\bheight="\d+")x");
  if (!std::regex_search(svg, kRoot)) problems.push_back("root <svg> without whole-pixel width and height");

  // All gradient ids are gathered before any paint is checked, so a shape may refer to a gradient
  // defined further down.
  std::set<std::string> gradients;
  static const std::regex kGradient(R"x(<(linearGradient|radialGradient)\b([^>]*)>)x");
  // The x delimiter is needed because the pattern itself contains a closing parenthesis followed
  // by a quote, which would end a plain raw string.
  static const std::regex kId(R"x(\bid="([^"]+)")x");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kGradient); it != std::sregex_iterator(); ++it) {
    const std::string attributes = (*it)[2].str();
    std::smatch id;
    if (std::regex_search(attributes, id, kId)) gradients.insert(id[1].str());
    if (attributes.find(R"x(gradientUnits="userSpaceOnUse")x") == std::string::npos) {
      // A failed search leaves the match empty, so a gradient without an id is reported as "?".
      problems.push_back("gradient " + (id.empty() ? std::string("?") : id[1].str()) + " not in user space");
    }
  }
  static const std::regex kPaint(R"x(\b(fill|stroke|stop-color)="([^"]*)")x");
  static const std::regex kHex(R"x(#[0-9A-Fa-f]{6})x");
  static const std::regex kUrl(R"x(url\(#([^)]+)\))x");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kPaint); it != std::sregex_iterator(); ++it) {
    const std::string attribute = (*it)[1].str(), value = (*it)[2].str();
    std::smatch url;
    // The whole value has to match, so "#FFF" and eight-digit colours fail. "none" is fine for
    // fill and stroke, but a gradient stop needs a real colour.
    if (std::regex_match(value, kHex) || (value == "none" && attribute != "stop-color")) continue;
    if (attribute != "stop-color" && std::regex_match(value, url, kUrl)) {
      if (!gradients.contains(url[1].str())) problems.push_back("url(#" + url[1].str() + ") names no gradient");
      // A url value is finished here either way; without this a good reference would also be
      // reported as not being a colour.
      continue;
    }
    problems.push_back(attribute + "=\"" + value + "\" is not a #RRGGBB colour");
  }
  return problems;
}

TEST(SpriteSvg, ProblemsAreFoundInBrokenPictures) {
  struct Case {
    const char* svg;
    bool fine;
  };
  // Each broken picture breaks one rule and is otherwise valid, so a case fails if its rule stops
  // working. The first shows that a gradient reference, "none" and a stop colour pass together.
  const Case cases[] = {
      {R"x(<svg width="8" height="8"><defs><linearGradient id="g" gradientUnits="userSpaceOnUse"><stop stop-color="#FFFFFF"/></linearGradient></defs><rect fill="url(#g)" stroke="none"/></svg>)x", true},
      {R"x(<svg width="8" height="8"><circle fill="#12AB9F" stroke="#000000"/></svg>)x", true},
      {R"x(<svg width="8" height="8"><text>7</text></svg>)x", false},
      {R"x(<svg width="8" height="8"><use href="#a"/></svg>)x", false},
      {R"x(<svg width="8" height="8"><g clip-path="x"><clipPath id="c"/></g></svg>)x", false},
      {R"x(<svg width="8" height="8"><circle fill="red"/></svg>)x", false},
      {R"x(<svg width="8" height="8"><circle fill="rgb(1,2,3)"/></svg>)x", false},
      {R"x(<svg width="8" height="8"><circle fill="#FFF"/></svg>)x", false},
      {R"x(<svg width="8" height="8"><circle fill="url(#missing)"/></svg>)x", false},
      {R"x(<svg width="8" height="8"><defs><radialGradient id="g"><stop stop-color="#FFFFFF"/></radialGradient></defs><circle fill="url(#g)"/></svg>)x", false},
      {R"x(<svg viewBox="0 0 8 8"><circle fill="#FFFFFF"/></svg>)x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SvgProblems(c.svg).empty(), c.fine) << c.svg;
}

TEST(SpriteSvg, EverySpriteUsesOnlyWhatTheLoaderRenders) {
  const fs::path root = fs::path(BALLPOUR_SOURCE_DIR) / "assets" / "sprites";
  // Stops here if the folder is missing, as the directory iterator would otherwise throw.
  ASSERT_TRUE(fs::is_directory(root)) << root;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    ++checked;
    for (const auto& problem : SvgProblems(ReadText(entry.path()))) {
      // A non-fatal failure, so one run lists every problem in every picture.
      ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << problem;
    }
  }
  // Without this the test would pass when no picture was found at all.
  EXPECT_GT(checked, 0);
}

}  // namespace
