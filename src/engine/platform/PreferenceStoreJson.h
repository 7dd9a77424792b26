#pragma once
// The exact reader of the preference file and of the JSON texts it holds. A stored text is read as
// one JSON value and nothing else: no NUL byte anywhere (nlohmann's reader stops at one and takes
// what came before), no key twice in one object (nlohmann lets the last one win silently), and
// nesting no deeper than MaxDepth. A text misread loosely could be taken for good progress and then
// push the good backup out, so every such text is refused with the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::PreferenceJson {

// Containers nested deeper than this are refused.
inline constexpr int MaxDepth = 64;

namespace Detail {
struct Refused {
    const char* reason;
};
} // namespace Detail

// The value of `text`, or none with the reason in `reason`. Json is nlohmann::json or ordered_json.
template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& reason)
{
    if (text.find('\0') != std::string_view::npos) {
        reason = "a NUL byte in the text";
        return std::nullopt;
    }
    using Event = typename Json::parse_event_t;
    // Keys seen in each open object; an object that ends with fewer members than keys had one twice.
    std::vector<std::size_t> keyCounts;
    const typename Json::parser_callback_t check = [&](int depth, Event event, Json& parsed) {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            if (depth >= MaxDepth)
                throw Detail::Refused{"nested too deeply"};
            if (event == Event::object_start)
                keyCounts.push_back(0);
            break;
        case Event::key:
            ++keyCounts.back();
            break;
        case Event::object_end:
            if (parsed.size() != keyCounts.back())
                throw Detail::Refused{"a key twice in one object"};
            keyCounts.pop_back();
            break;
        default:
            break;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), check);
    } catch (const Detail::Refused& refused) {
        reason = refused.reason;
    } catch (const nlohmann::json::exception& e) {
        reason = e.what();
    }
    return std::nullopt;
}

} // namespace Engine::PreferenceJson
