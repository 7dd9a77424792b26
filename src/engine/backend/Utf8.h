#pragma once
// UTF-8 to code points and back.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);

} // namespace Engine::Utf8
