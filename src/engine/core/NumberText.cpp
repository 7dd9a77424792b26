/*
 * Parses whole strings as numbers and prints a float briefly, yet so that it reads back the same.
 * Where the library has floating-point to_chars, the public functions use it and from_chars;
 * otherwise they forward to the Detail versions, built on strtod, strtof and snprintf. A parse
 * succeeds only if the entire text is one number in range.
 */
#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Engine::NumberText {
namespace Detail {

// strtod reads more than from_chars does: refuses what from_chars would not take.
bool IsPlainNumber(std::string_view text)
{
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.front() == '-' || digits.front() == '+')
        return false;
    // strtod would take 0x1F as hexadecimal 31, while from_chars stops after the 0.
    return !(digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <class T, class Read>
bool ParseWith(std::string_view text, T& out, Read read)
{
    if (!IsPlainNumber(text))
        return false;
    // The C functions need a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = read(copy.c_str(), &end);
    // 1.5x stops at the x and is refused, as is 1e999, which sets ERANGE; out keeps its old value.
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return false;
    out = value;
    return true;
}

bool ParseDoublePortable(std::string_view text, double& out) { return ParseWith(text, out, std::strtod); }

bool ParseFloatPortable(std::string_view text, float& out) { return ParseWith(text, out, std::strtof); }

std::string_view FormatShortestPortable(float value, char (&buffer)[32])
{
    // The fewest significant digits that read back as the same float (9 always do).
    for (int digits = 1; digits <= 9; ++digits) {
        const int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // 0.1f returns at one digit, 16777216 only at eight, since seven give 16777220. NaN equals
        // nothing, so the limit of 9 ends its loop.
        if (std::strtof(buffer, nullptr) == value || digits == 9)
            return std::string_view(buffer, static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace Detail

#if defined(__cpp_lib_to_chars)

bool ParseDouble(std::string_view text, double& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Trailing text fails the call after out was written: 1.5x leaves 1.5 there, so out counts
    // only on true.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseFloat(std::string_view text, float& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string_view FormatShortest(float value, char (&buffer)[32])
{
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating null, so the view's length marks the end.
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

#else

bool ParseDouble(std::string_view text, double& out) { return Detail::ParseDoublePortable(text, out); }

bool ParseFloat(std::string_view text, float& out) { return Detail::ParseFloatPortable(text, out); }

std::string_view FormatShortest(float value, char (&buffer)[32]) { return Detail::FormatShortestPortable(value, buffer); }

#endif

} // namespace Engine::NumberText
