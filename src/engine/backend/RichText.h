#pragma once
// Rich-text colour tags: "<color=#RRGGBB>" (or #RRGGBBAA) ... "</color>", nestable. <b>, <i> and
// <size=N> tags are removed (the fonts have one weight and texts one size). Anything that is not
// a well-formed tag stays as text. Tabs become spaces; carriage returns are dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine::RichText {

struct Styled {
    std::u32string text;
    // Per character: the colour of the innermost open tag, none outside tags.
    std::vector<std::optional<Color>> colors;
};

Styled Parse(std::u32string_view text, bool rich);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text);
// Text without any tag (for measuring and for dumps).
std::string StripTags(std::string_view utf8);

} // namespace Engine::RichText
