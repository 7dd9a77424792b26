#pragma once
// The JSON helper: records to and from JSON texts through nlohmann's reader and writer. Records are
// walked through their field lists (util/Fields.h), so members come out in declaration order, every
// field is written, enumerations as integers and an empty pointer or optional as null. Reading
// matches members by name, keeps the constructor's value for an absent member and ignores unknown
// ones; a member of the wrong kind makes the whole text fail (Util::Json::Error).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "util/DateTime.h"
#include "util/Fields.h"

namespace Util::Json {

using Value = nlohmann::ordered_json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Texts nested deeper than this are refused before parsing.
inline constexpr int MaxDepth = 64;

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};

template <class T>
void ToValue(const T& value, Value& out);
template <class T>
void FromValue(const Value& in, T& out);

namespace Detail {

inline Value FloatValue(float value)
{
    // JSON has no NaN or infinity (they would be written as null and never read back): 0 instead.
    if (!std::isfinite(value))
        return Value(0.0);
    // The shortest text that reads back as the same float, so 12.3f is written 12.3.
    char buffer[32];
    return Value(std::strtod(std::string(Engine::NumberText::FormatShortest(value, buffer)).c_str(), nullptr));
}

template <class P>
void AssignNullable(const Value& in, P& out)
{
    using Element = typename P::element_type;
    if (in.is_null()) {
        out = P{};
        return;
    }
    Element element{};
    FromValue(in, element);
    if constexpr (std::is_same_v<P, std::shared_ptr<Element>>)
        out = std::make_shared<Element>(std::move(element));
    else
        out = std::make_unique<Element>(std::move(element));
}

[[noreturn]] inline void Fail(const char* what) { throw Error(what); }

} // namespace Detail

template <class T>
void ToValue(const T& value, Value& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = value;
    } else if constexpr (std::is_same_v<T, float>) {
        out = Detail::FloatValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out = Date::Format(value);
    } else if constexpr (IsList<T>::value || IsArray<T>::value) {
        out = Value::array();
        for (const auto& element : value) {
            Value item;
            ToValue(element, item);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsNullable<T>::value) {
        if (value)
            ToValue(*value, out);
        else
            out = nullptr;
    } else if constexpr (Record<T>) {
        out = Value::object();
        // Members are unique by construction, so they are appended without the lookup of operator[].
        auto& members = out.template get_ref<Value::object_t&>();
        members.reserve(std::tuple_size_v<std::decay_t<decltype(Fields<T>::list)>>);
        ForEachField<T>([&](const auto& field) {
            members.emplace_back(field.name, nullptr);
            ToValue(value.*field.member, members.back().second);
        });
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
void FromValue(const Value& in, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean())
            Detail::Fail("expected a boolean");
        out = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        FromValue(in, raw);
        if (!IsValidEnum<T>(raw))
            Detail::Fail("enumeration value out of range");
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (in.is_number_unsigned()) {
            if (in.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                Detail::Fail("integer out of range");
        } else if (in.is_number_integer()) {
            const int64_t v = in.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                Detail::Fail("integer out of range");
        } else {
            Detail::Fail("expected an integer");
        }
        out = in.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number())
            Detail::Fail("expected a number");
        const double v = in.get<double>();
        if (v > static_cast<double>(std::numeric_limits<T>::max()) ||
            v < -static_cast<double>(std::numeric_limits<T>::max()))
            Detail::Fail("number out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string())
            Detail::Fail("expected a string");
        out = in.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!in.is_string())
            Detail::Fail("expected a date text");
        const auto date = Date::Parse(in.get_ref<const std::string&>());
        if (!date)
            Detail::Fail("not a date");
        out = *date;
    } else if constexpr (IsList<T>::value) {
        out.clear();
        if (in.is_null())
            return;
        if (!in.is_array())
            Detail::Fail("expected an array");
        if constexpr (requires { out.reserve(std::size_t{}); })
            out.reserve(in.size());
        for (const auto& item : in) {
            // A hole in a list of records is damage, unlike an empty ball slot.
            if constexpr (IsNullable<typename T::value_type>::value)
                if (item.is_null())
                    Detail::Fail("null in a list");
            out.emplace_back();
            FromValue(item, out.back());
        }
    } else if constexpr (IsArray<T>::value) {
        if (!in.is_array() || in.size() != out.size())
            Detail::Fail("expected an array of fixed length");
        for (std::size_t i = 0; i < out.size(); ++i)
            FromValue(in[i], out[i]);
    } else if constexpr (IsNullable<T>::value) {
        if constexpr (IsOptional<T>::value) {
            if (in.is_null()) {
                out.reset();
            } else {
                typename T::value_type element{};
                FromValue(in, element);
                out = std::move(element);
            }
        } else {
            Detail::AssignNullable(in, out);
        }
    } else if constexpr (Record<T>) {
        if (!in.is_object())
            Detail::Fail("expected an object");
        ForEachField<T>([&](const auto& field) {
            const auto it = in.find(field.name);
            if (it != in.end())
                FromValue(*it, out.*field.member);
        });
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// Parses a JSON text; throws Error on bad syntax, invalid UTF-8 or nesting beyond MaxDepth.
Value Parse(std::string_view text);

namespace Detail {

// Values written straight to text, without building the tree: booleans, enumerations, integers,
// and records and lists made of them only (the level records). The text is the tree's, byte for
// byte; member names are plain identifiers, written unescaped.
template <class T>
constexpr bool IsDirectText()
{
    if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T>)
        return true;
    else if constexpr (IsList<T>::value || IsArray<T>::value)
        return IsDirectText<typename T::value_type>();
    else if constexpr (Record<T>)
        return std::apply([](const auto&... field) { return (IsDirectText<typename std::decay_t<decltype(field)>::Type>() && ...); },
                          Fields<T>::list);
    else
        return false;
}

template <class T>
void WriteDirectText(const T& value, std::string& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteDirectText(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_integral_v<T>) {
        char buffer[24];
        using Wide = std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>;
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<Wide>(value)).ptr;
        out.append(buffer, end);
    } else if constexpr (IsList<T>::value || IsArray<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            WriteDirectText(element, out);
        }
        out += ']';
    } else {
        out += '{';
        bool first = true;
        ForEachField<T>([&](const auto& field) {
            if (!first)
                out += ',';
            first = false;
            out += '"';
            out += field.name;
            out += "\":";
            WriteDirectText(value.*field.member, out);
        });
        out += '}';
    }
}

} // namespace Detail

// The compact JSON text of a value, through the tree of nlohmann's writer.
template <class T>
std::string SerializeThroughTree(const T& value)
{
    Value json;
    ToValue(value, json);
    return json.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// The compact JSON text of a value.
template <class T>
std::string SerializeObject(const T& value)
{
    if constexpr (Detail::IsDirectText<T>()) {
        std::string text;
        if constexpr (IsList<T>::value)
            text.reserve(value.size() * 48 + 2);
        Detail::WriteDirectText(value, text);
        return text;
    } else {
        return SerializeThroughTree(value);
    }
}

// A value built from a JSON text; throws Error when the text does not fit the type. The JSON text
// null gives none.
template <class T>
std::optional<T> DeserializeObject(std::string_view text)
{
    const Value json = Parse(text);
    if (json.is_null())
        return std::nullopt;
    T value{};
    FromValue(json, value);
    return value;
}

} // namespace Util::Json
