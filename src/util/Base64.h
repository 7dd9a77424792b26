#pragma once
// Bytes as base64 text (RFC 4648, with padding) and back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Util::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
// None when the text is not base64.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

} // namespace Util::Base64
