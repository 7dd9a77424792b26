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
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::PreferenceJson {

// Containers nested deeper than this are refused.
inline constexpr int MaxDepth = 64;

namespace Detail {

// A first pass over the text that builds nothing: nesting, keys twice in an object, and the
// syntax. Both passes are linear in the text, and a text refused here costs no memory.
template <class Json>
struct Checker {
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    // The keys of each open object (nothing for an open array): a short list is looked through,
    // a long one goes into a set, so that an object of many members stays linear.
    struct Keys {
        std::vector<String> few;
        std::unordered_set<String> many;
        bool Add(const String& name)
        {
            if (!many.empty() || few.size() >= 16) {
                if (many.empty())
                    many.insert(few.begin(), few.end());
                return many.insert(name).second;
            }
            for (const String& other : few)
                if (other == name)
                    return false;
            few.push_back(name);
            return true;
        }
    };
    // One entry per open container, so its size is the nesting depth.
    std::vector<Keys> keys;
    std::string reason;

    bool Open()
    {
        if (static_cast<int>(keys.size()) >= MaxDepth) {
            reason = "nested too deeply";
            return false;
        }
        keys.emplace_back();
        return true;
    }
    bool Close()
    {
        keys.pop_back();
        return true;
    }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Integer) { return true; }
    bool number_unsigned(Unsigned) { return true; }
    bool number_float(Float, const String&) { return true; }
    bool string(String&) { return true; }
    bool binary(Binary&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool key(String& name)
    {
        if (keys.back().Add(name))
            return true;
        reason = "a key twice in one object";
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        reason = e.what();
        return false;
    }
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
    Detail::Checker<Json> checker;
    if (!Json::sax_parse(text.begin(), text.end(), &checker)) {
        reason = checker.reason.empty() ? "not JSON" : checker.reason;
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        reason = e.what();
    }
    return std::nullopt;
}

} // namespace Engine::PreferenceJson
