/*
 * Turns marked-up text into plain characters and a parallel list of optional colours. Parse walks
 * the characters, asks MatchTag at each '<' whether a known tag starts there, and keeps the open
 * colours on a stack whose top colours the characters that follow. StripTags does the same walk
 * and keeps only the text.
 */
#include "engine/backend/RichText.h"

#include "engine/backend/Utf8.h"

namespace Engine::RichText {
namespace {

int HexDigit(char32_t c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// A tag starting at text[i] == '<': its length, or 0 when it is not one we know.
std::size_t MatchTag(std::u32string_view text, std::size_t i, std::optional<Color>& openColor, bool& closeColor)
{
    const std::size_t end = text.find(U'>', i);
    if (end == std::u32string_view::npos)
        return 0;
    const std::u32string_view body = text.substr(i + 1, end - i - 1);
    const std::string tag = Utf8::Encode(body);
    closeColor = false;
    openColor.reset();
    if (tag == "/color") {
        closeColor = true;
        return end - i + 1;
    }
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size")
        return end - i + 1;
    // rfind from position 0 tests the prefix only. "size=12" passes, while "size=" and "size=1.5"
    // fail and stay in the text.
    if (tag.rfind("size=", 0) == 0 && tag.size() > 5 && tag.find_first_not_of("0123456789", 5) == std::string::npos)
        return end - i + 1;
    if (tag.rfind("color=", 0) == 0) {
        std::string value = tag.substr(6);
        // The quotes are optional but must match, and the length check keeps a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (auto c = ParseHexColor(value)) {
            openColor = c;
            return end - i + 1;
        }
    }
    return 0;
}

} // namespace

std::optional<Color> ParseHexColor(std::string_view text)
{
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" fills three entries and
    // leaves 255, 128, 0, 255.
    int v[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k < (text.size() - 1) / 2; ++k) {
        const int hi = HexDigit(static_cast<char32_t>(text[1 + 2 * k]));
        const int lo = HexDigit(static_cast<char32_t>(text[2 + 2 * k]));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        v[k] = hi * 16 + lo;
    }
    return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

Styled Parse(std::u32string_view text, bool rich)
{
    Styled out;
    out.text.reserve(text.size());
    std::vector<Color> stack;
    for (std::size_t i = 0; i < text.size();) {
        if (rich && text[i] == U'<') {
            std::optional<Color> open;
            bool close = false;
            if (const std::size_t n = MatchTag(text, i, open, close)) {
                // A closing tag with no open colour is still removed from the text but pops
                // nothing.
                if (open)
                    stack.push_back(*open);
                else if (close && !stack.empty())
                    stack.pop_back();
                i += n;
                continue;
            }
        }
        // Tabs draw as spaces and carriage returns not at all (fonts have no glyph for them).
        if (text[i] != U'\r') {
            // Text and colours grow together, so one index fits both; a dropped carriage return
            // adds to neither.
            out.text.push_back(text[i] == U'\t' ? U' ' : text[i]);
            out.colors.push_back(stack.empty() ? std::nullopt : std::optional<Color>(stack.back()));
        }
        ++i;
    }
    return out;
}

std::string StripTags(std::string_view utf8) { return Utf8::Encode(Parse(Utf8::Decode(utf8), true).text); }

} // namespace Engine::RichText
