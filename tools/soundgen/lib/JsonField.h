#pragma once
// Checked access to one value of a parsed JSON document. Every failure throws a RecipeError that
// starts with the value's path in the document ("/tracks/0/notes/2/length").
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string path);

    const std::string& Path() const { return m_path; }
    [[noreturn]] void Fail(std::string_view message) const;

    // An object whose members are all among the allowed ones (a misspelt member is an error).
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;
    void ExpectObject(const std::vector<std::string_view>& allowed) const;
    bool Has(std::string_view key) const;
    JsonField Member(std::string_view key) const; // must be present
    std::vector<std::string> Keys() const;        // of an object

    void ExpectArray() const;
    std::size_t Size() const;
    JsonField Element(std::size_t index) const;

    double Number(double min, double max) const;
    double Number(std::string_view key, double fallback, double min, double max) const;
    int Integer(long long min, long long max) const;
    int Integer(std::string_view key, int fallback, long long min, long long max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String() const;
    // A string, or an array of strings read as one text joined by spaces.
    std::string Text() const;
    bool IsString() const { return m_value.is_string(); }

private:
    const nlohmann::json& m_value;
    std::string m_path;
};

} // namespace soundgen
