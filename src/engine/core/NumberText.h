#pragma once
// Numbers to and from text, the same with either standard library: std::from_chars / to_chars for
// floating point where the library has them (libstdc++), a strtod / snprintf path with the same
// results where it does not (the libc++ of the WebAssembly toolchain). Always the "C" notation.
#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Engine::NumberText {

// The whole of `text` as one number (no spaces, no leading '+', no hexadecimal); false otherwise.
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);
// The shortest decimal text that reads back as exactly `value` ("12.3" for 12.3f).
std::string_view FormatShortest(float value, char (&buffer)[32]);

namespace Detail {
// The library-free paths, always built so that tests compare them with the library's.
bool ParseDoublePortable(std::string_view text, double& out);
bool ParseFloatPortable(std::string_view text, float& out);
std::string_view FormatShortestPortable(float value, char (&buffer)[32]);
} // namespace Detail

template <class T>
bool Parse(std::string_view text, T& out)
{
    if constexpr (std::is_same_v<T, double>) {
        return ParseDouble(text, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text, out);
    } else {
        static_assert(std::is_integral_v<T>, "Parse reads integers, float and double");
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end && !text.empty();
    }
}

} // namespace Engine::NumberText
