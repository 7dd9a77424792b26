/*
 * Copies typed values out of a JSON object into component fields. The Read overloads share one
 * pattern: Find looks up the key, a type check guards the conversion, and Bad logs a mismatch. An
 * absent key is silent, so the caller's default stands.
 */
#include "engine/render/JsonProps.h"

#include "engine/backend/RichText.h"
#include "engine/core/Log.h"

namespace Engine::JsonProps {
namespace {

// The result points into props and is good only while props lives unchanged. A key holding JSON
// null is still found, so the readers report it as bad.
const nlohmann::json* Find(const nlohmann::json& props, const char* key)
{
    if (!props.is_object())
        return nullptr;
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}

void Bad(std::string_view type, const char* key, const nlohmann::json& value)
{
    Log::Error(std::string(type) + ": bad property " + key + " = " + value.dump());
}

} // namespace

bool Has(const nlohmann::json& props, const char* key) { return Find(props, key) != nullptr; }

void Read(const nlohmann::json& props, std::string_view type, const char* key, float& out)
{
    if (const auto* v = Find(props, key)) {
        // Whole numbers pass too: 3 is read as 3.0.
        if (v->is_number())
            out = v->get<float>();
        else
            Bad(type, key, *v);
    }
}

void Read(const nlohmann::json& props, std::string_view type, const char* key, int& out)
{
    if (const auto* v = Find(props, key)) {
        // Stricter than the float reader: 2.0 is stored as a floating-point number and is refused,
        // not rounded.
        if (v->is_number_integer())
            out = v->get<int>();
        else
            Bad(type, key, *v);
    }
}

void Read(const nlohmann::json& props, std::string_view type, const char* key, bool& out)
{
    if (const auto* v = Find(props, key)) {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Bad(type, key, *v);
    }
}

void Read(const nlohmann::json& props, std::string_view type, const char* key, std::string& out)
{
    if (const auto* v = Find(props, key)) {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Bad(type, key, *v);
    }
}

void Read(const nlohmann::json& props, std::string_view type, const char* key, Vector2& out)
{
    if (const auto* v = Find(props, key)) {
        // The array and size checks must come first, since indexing a const array past its end is
        // undefined.
        if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
            out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        else
            Bad(type, key, *v);
    }
}

void Read(const nlohmann::json& props, std::string_view type, const char* key, Color& out)
{
    if (const auto* v = Find(props, key)) {
        // Stays empty both for a non-string and for text that does not parse, so both end in the
        // same error.
        std::optional<Color> c;
        if (v->is_string())
            c = RichText::ParseHexColor(v->get<std::string>());
        if (c)
            out = *c;
        else
            Bad(type, key, *v);
    }
}

} // namespace Engine::JsonProps
