// The library-free number paths (used where the standard library lacks floating-point
// from_chars / to_chars) must read and write exactly as the library's do.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/NumberText.h"

namespace {

using namespace Engine::NumberText;

TEST(NumberText, PortableParseAcceptsAndRefusesAsFromChars)
{
    const char* cases[] = {"0", "-0", "1", "12.3", "-12.5", ".5", "5.", "1e3", "1E-3", "2.5e+2", "0.016666667",
        "123456789012345678901234567890", "inf", "-inf", "nan", "", "+1", " 1", "1 ", "1,5", "0x10", "-0x1",
        "--1", "-+1", "1e", "e5", "abc", "1.2.3", "-", "."};
    // The library's verdict and value against the portable path's, for double and for float.
    auto compare = [](const std::string& s, auto initial, auto portable) {
        auto expected = initial, actual = initial;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), expected);
        const bool libraryOk = ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
        EXPECT_EQ(portable(s, actual), libraryOk);
        if (libraryOk && expected == expected) {
            EXPECT_EQ(actual, expected);
        }
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        compare(text, -7.0, Detail::ParseDoublePortable);
        compare(text, -7.0f, Detail::ParseFloatPortable);
    }
}

TEST(NumberText, PortableShortestReadsBackAndIsNoLongerThanToChars)
{
    const float cases[] = {0.0f, -0.0f, 1.0f, 12.3f, 0.1f, 1.0f / 3.0f, 1e-7f, 3.4028235e38f, 1.17549435e-38f,
        123456.789f, -2.5f, 100.0f, 0.016666668f};
    for (const float value : cases) {
        SCOPED_TRACE(value);
        char mine[32], library[32];
        const std::string text(Detail::FormatShortestPortable(value, mine));
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value);
        const auto result = std::to_chars(library, library + sizeof library, value);
        const std::string expected(library, result.ptr);
        // Same digits; the notation may differ ("1e+02" against "100"), so compare significant digits.
        auto digits = [](const std::string& t) {
            std::string d;
            for (char c : t.substr(0, t.find_first_of("eE")))
                if (c >= '0' && c <= '9')
                    d += c;
            d.erase(0, d.find_first_not_of('0'));
            while (!d.empty() && d.back() == '0')
                d.pop_back();
            return d;
        };
        EXPECT_EQ(digits(text), digits(expected));
    }
}

} // namespace
