/*
 * Wraps one node of a parsed JSON tree together with its path, so that a wrong type, an unknown
 * member or a number out of range is reported with its place. Callers go down with Member and
 * Element, which return new wrappers with a longer path, and then read a leaf through a typed
 * getter. Failed checks end in Fail, which does not return, so the code after a check may rely on
 * it. A wrapper holds only a reference to its node, so the document must outlive it.
 */
#include "JsonField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Recipe.h"

namespace soundgen {

namespace {

std::string FormatNumber(double value)
{
    // Stream formatting drops trailing zeros: a limit of 19845 reads "19845", where std::to_string
    // would give "19845.000000".
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

JsonField::JsonField(const nlohmann::json& value, std::string path) : m_value(value), m_path(std::move(path)) {}

void JsonField::Fail(std::string_view message) const
{
    // The root has an empty path, so its own failures are reported under "/".
    throw RecipeError((m_path.empty() ? std::string("/") : m_path) + ": " + std::string(message));
}

void JsonField::ExpectObject(std::initializer_list<std::string_view> allowed) const
{
    ExpectObject(std::vector<std::string_view>(allowed));
}

void JsonField::ExpectObject(const std::vector<std::string_view>& allowed) const
{
    if (!m_value.is_object())
        Fail("expected an object");
    for (const auto& [key, value] : m_value.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail("unknown member \"" + key + "\"");
    }
}

bool JsonField::Has(std::string_view key) const
{
    // A member set to null counts as present, so it fails the getter's type check instead of
    // taking the fallback.
    return m_value.is_object() && m_value.contains(key);
}

JsonField JsonField::Member(std::string_view key) const
{
    if (!Has(key))
        Fail("missing member \"" + std::string(key) + "\"");
    return JsonField(m_value.at(std::string(key)), m_path + "/" + std::string(key));
}

std::vector<std::string> JsonField::Keys() const
{
    if (!m_value.is_object())
        Fail("expected an object");
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_value.items())
        keys.push_back(key);
    return keys;
}

void JsonField::ExpectArray() const
{
    if (!m_value.is_array())
        Fail("expected an array");
}

std::size_t JsonField::Size() const
{
    ExpectArray();
    return m_value.size();
}

JsonField JsonField::Element(std::size_t index) const
{
    ExpectArray();
    return JsonField(m_value.at(index), m_path + "/" + std::to_string(index));
}

double JsonField::Number(double min, double max) const
{
    if (!m_value.is_number())
        Fail("expected a number");
    const double value = m_value.get<double>();
    if (!std::isfinite(value) || value < min || value > max)
        Fail("expected a number from " + FormatNumber(min) + " to " + FormatNumber(max) + ", got " + FormatNumber(value));
    return value;
}

double JsonField::Number(std::string_view key, double fallback, double min, double max) const
{
    // Only a member that is present is range checked; the fallback is returned as it is.
    return Has(key) ? Member(key).Number(min, max) : fallback;
}

int JsonField::Integer(long long min, long long max) const
{
    // A number written as 4.0 is parsed as floating point and refused here, although its value is
    // whole.
    if (!m_value.is_number_integer())
        Fail("expected a whole number");
    const long long value = m_value.get<long long>();
    if (value < min || value > max)
        Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
             std::to_string(value));
    // The cast loses nothing as long as callers keep min and max within the range of int.
    return static_cast<int>(value);
}

int JsonField::Integer(std::string_view key, int fallback, long long min, long long max) const
{
    return Has(key) ? Member(key).Integer(min, max) : fallback;
}

bool JsonField::Bool(std::string_view key, bool fallback) const
{
    if (!Has(key))
        return fallback;
    const JsonField field = Member(key);
    if (!field.m_value.is_boolean())
        field.Fail("expected true or false");
    return field.m_value.get<bool>();
}

std::string JsonField::String() const
{
    if (!m_value.is_string())
        Fail("expected a string");
    return m_value.get<std::string>();
}

std::string JsonField::Text() const
{
    if (m_value.is_string())
        return m_value.get<std::string>();
    if (!m_value.is_array())
        Fail("expected a string or an array of strings");
    std::string text;
    for (std::size_t i = 0; i < m_value.size(); ++i) {
        text += Element(i).String();
        // The space keeps the last token of one element apart from the first of the next: ["A5:2",
        // "G5:1"] becomes "A5:2 G5:1 ". An empty array gives an empty text.
        text += ' ';
    }
    return text;
}

} // namespace soundgen
