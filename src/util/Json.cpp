/*
 * Parses JSON text in two passes: a bracket count that bounds nesting, then the library's parser,
 * with both failures reported as Error.
 */
#include "util/Json.h"

namespace Util::Json {
namespace {

// Bracket depth outside strings; stops early once the limit is passed.
bool WithinDepth(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

Value Parse(std::string_view text)
{
    // Must come before parsing, so that over-nested text never reaches the parser.
    if (!WithinDepth(text))
        throw Error("nested too deeply");
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw Error(e.what());
    }
}

} // namespace Util::Json
