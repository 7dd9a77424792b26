/*
 * Maps C++ values to .NET object records and back by compile-time type. Going out, Dictionary::Add
 * stores a closure over the value, GetSerialize runs it, and WriteMember and WriteRecord recurse
 * through fields and list elements. Coming in, DecodedDictionary holds the parsed graph, and Get
 * lets ReadMember and ReadRecord walk it, checking kinds and class names before they store
 * anything. A new member type needs a branch in MemberTypeOf, WriteMember and ReadMember alike.
 */
#pragma once
// The binary object-graph serialiser of the cloud payload: a dictionary from key text to a record
// or a list of records, written in MS-NRBF as the .NET formatter lays out a
// Dictionary<string, object>, List<T>, enumerations and dates. Records are walked through their
// field lists (util/Fields.h) and named by Util::Serialization::TypeName<T>.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "util/DateTime.h"
#include "util/Fields.h"
#include "util/Nrbf.h"

namespace Util::Serialization {

// Specialise for every record and enumeration that goes into a payload.
template <class T>
struct TypeName;

inline constexpr const char* LibraryName = "BallPour, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

namespace Detail {

// The brackets keep the commas of an assembly-qualified name inside one generic argument: name X
// with library "Y, Version=1" gives [X, Y, Version=1].
inline std::string Qualified(const std::string& name, const char* library) { return "[" + name + ", " + library + "]"; }

template <class L>
std::string ListName()
{
    return "System.Collections.Generic.List`1[" + Qualified(TypeName<typename L::value_type>::value, LibraryName) + "]";
}

// Gives the declared type of a member, which must agree with what WriteMember emits for the same
// T. MS-NRBF attaches a primitive code to primitive members, so Int32 merely fills that slot in
// the String, SystemClass and Class branches. Enumerations and records both reach the last branch,
// as classes of the given library.
template <class T>
Nrbf::MemberType MemberTypeOf(int32_t library)
{
    using Nrbf::BinaryType;
    using Nrbf::PrimitiveType;
    if constexpr (std::is_same_v<T, bool>)
        return {BinaryType::Primitive, PrimitiveType::Boolean, {}, 0};
    else if constexpr (std::is_same_v<T, int32_t>)
        return {BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
    else if constexpr (std::is_same_v<T, float>)
        return {BinaryType::Primitive, PrimitiveType::Single, {}, 0};
    else if constexpr (std::is_same_v<T, DateTime>)
        return {BinaryType::Primitive, PrimitiveType::DateTime, {}, 0};
    else if constexpr (std::is_same_v<T, std::string>)
        return {BinaryType::String, PrimitiveType::Int32, {}, 0};
    else if constexpr (IsList<T>::value)
        return {BinaryType::SystemClass, PrimitiveType::Int32, ListName<T>(), 0};
    else
        return {BinaryType::Class, PrimitiveType::Int32, TypeName<T>::value, library};
}

// Declared ahead because WriteRecord calls it for its fields, while WriteMember calls WriteRecord
// for nested records and list elements.
template <class T>
void WriteMember(Nrbf::Writer& w, const T& value, int32_t library);

template <class R>
void WriteRecord(Nrbf::Writer& w, const R& record, int32_t library)
{
    std::vector<std::string> names;
    std::vector<Nrbf::MemberType> types;
    // The field list is walked twice: the class header needs the names and types before the first
    // value. Both walks visit the fields in the same order, which pairs each value with its name.
    ForEachField<R>([&](const auto& field) {
        names.emplace_back(field.name);
        types.push_back(MemberTypeOf<typename std::decay_t<decltype(field)>::Type>(library));
    });
    w.BeginClass(TypeName<R>::value, library, names, types);
    ForEachField<R>([&](const auto& field) { WriteMember(w, record.*field.member, library); });
}

template <class T>
void WriteMember(Nrbf::Writer& w, const T& value, int32_t library)
{
    if constexpr (std::is_same_v<T, bool>) {
        w.Boolean(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        w.Int32(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Single(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        // Ticks fill the low 62 bits and the kind the top two, so a kind of 1 sets bit 62.
        // ReadMember splits them again with a mask and a shift.
        w.DateTime(value.ticks | (static_cast<int64_t>(value.kind) << 62));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (std::is_enum_v<T>) {
        // An enumeration is boxed as a class with the single member value__.
        w.BeginClass(TypeName<T>::value, library, {"value__"}, {MemberTypeOf<int32_t>(library)});
        w.Int32(static_cast<int32_t>(value));
    } else if constexpr (IsList<T>::value) {
        using Element = typename T::value_type;
        const auto size = static_cast<int32_t>(value.size());
        auto itemsType = MemberTypeOf<Element>(library);
        itemsType.className += "[]";
        w.BeginClass(ListName<T>(), 0, {"_items", "_size", "_version"},
                     {itemsType, MemberTypeOf<int32_t>(library), MemberTypeOf<int32_t>(library)});
        w.BeginArray(size, MemberTypeOf<Element>(library));
        for (const auto& element : value)
            WriteRecord(w, element, library);
        // The array was written at its exact length, so _size repeats it.
        w.Int32(size);
        w.Int32(0);
    } else if constexpr (Record<T>) {
        WriteRecord(w, value, library);
    } else {
        static_assert(sizeof(T) == 0, "no binary form for this type");
    }
}

[[noreturn]] inline void Fail(const char* what) { throw Nrbf::Error(what); }

template <class T>
void ReadMember(const Nrbf::Graph& graph, const Nrbf::Value& value, T& out, int depth);

template <class R>
void ReadRecord(const Nrbf::Graph& graph, const Nrbf::Value& value, R& out, int depth)
{
    const Nrbf::Object& object = graph.Resolve(value);
    if (object.kind != Nrbf::Object::Kind::Class || object.className != TypeName<R>::value)
        Fail("unexpected class");
    ForEachField<R>([&](const auto& field) {
        // A field absent from the payload is skipped and keeps the value out already had, and
        // payload members without a field are ignored.
        if (const Nrbf::Value* member = object.Member(field.name))
            ReadMember(graph, *member, out.*field.member, depth + 1);
    });
}

template <class T>
void ReadMember(const Nrbf::Graph& graph, const Nrbf::Value& value, T& out, int depth)
{
    using Kind = Nrbf::Value::Kind;
    // Depth grows with each nested member, so a graph that refers back to itself ends in an error
    // instead of exhausting the stack.
    if (depth > 32)
        Fail("nested too deeply");
    if constexpr (std::is_same_v<T, bool>) {
        if (value.kind != Kind::Boolean)
            Fail("expected a boolean");
        out = value.integer != 0;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // The stored integer is wider than 32 bits: 2147483648 fails here rather than wrapping to
        // a negative number.
        if (value.kind != Kind::Integer || value.integer < std::numeric_limits<int32_t>::min() ||
            value.integer > std::numeric_limits<int32_t>::max())
            Fail("expected a 32-bit integer");
        out = static_cast<int32_t>(value.integer);
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.kind != Kind::Float)
            Fail("expected a number");
        out = static_cast<float>(value.number);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (value.kind != Kind::DateTime)
            Fail("expected a date");
        // Masking off the kind bits also rules out negative ticks, so the upper limit is the one
        // range test needed. The shift below is done unsigned to keep copies of the sign bit out;
        // kinds 2 and 3 both become LOCAL.
        const int64_t ticks = value.integer & 0x3FFF'FFFF'FFFF'FFFFLL;
        const auto kind = static_cast<int32_t>((static_cast<uint64_t>(value.integer) >> 62) & 3);
        if (ticks > DateTime::MaxTicks)
            Fail("date out of range");
        out = DateTime{ticks, kind == 1 ? DateTime::KIND::UTC
                                        : (kind == 0 ? DateTime::KIND::UNSPECIFIED : DateTime::KIND::LOCAL)};
    } else if constexpr (std::is_same_v<T, std::string>) {
        const Nrbf::Object& object = graph.Resolve(value);
        if (object.kind != Nrbf::Object::Kind::String)
            Fail("expected a string");
        out = object.text;
    } else if constexpr (std::is_enum_v<T>) {
        int32_t raw = 0;
        // Accepts the boxed class that WriteMember emits as well as a bare integer. Both forms go
        // through the int32_t branch for its range check and then through IsValidEnum before the
        // cast.
        if (value.kind == Kind::Reference) {
            const Nrbf::Object& object = graph.Resolve(value);
            const Nrbf::Value* inner = object.Member("value__");
            if (object.kind != Nrbf::Object::Kind::Class || object.className != TypeName<T>::value || !inner)
                Fail("unexpected enumeration");
            ReadMember(graph, *inner, raw, depth + 1);
        } else {
            ReadMember(graph, value, raw, depth + 1);
        }
        if (!IsValidEnum<T>(raw))
            Fail("enumeration value out of range");
        out = static_cast<T>(raw);
    } else if constexpr (IsList<T>::value) {
        const Nrbf::Object& list = graph.Resolve(value);
        if (list.kind != Nrbf::Object::Kind::Class || list.className != ListName<T>())
            Fail("unexpected list");
        const Nrbf::Value* items = list.Member("_items");
        const Nrbf::Value* sizeValue = list.Member("_size");
        if (!items || !sizeValue)
            Fail("list without items");
        int32_t size = 0;
        ReadMember(graph, *sizeValue, size, depth + 1);
        const Nrbf::Object& array = graph.Resolve(*items);
        // The array may be longer than _size, since a .NET list keeps spare capacity: 4 slots with
        // a size of 3 give three elements, and the fourth is left unresolved. The sign is tested
        // before the cast to size_t, which would turn -1 into a huge number.
        if (array.kind != Nrbf::Object::Kind::Array || size < 0 || static_cast<size_t>(size) > array.values.size())
            Fail("bad list size");
        out.clear();
        for (int32_t i = 0; i < size; ++i) {
            out.emplace_back();
            ReadRecord(graph, array.values[static_cast<size_t>(i)], out.back(), depth + 1);
        }
    } else if constexpr (Record<T>) {
        ReadRecord(graph, value, out, depth);
    } else {
        static_assert(sizeof(T) == 0, "no binary form for this type");
    }
}

} // namespace Detail

// The dictionary to serialise: keys with the live values they stand for, in insertion order.
class Dictionary {
public:
    template <class T>
    void Add(std::string key, const T& value)
    {
        // The closure holds a reference, not a copy: value must outlive the last GetSerialize
        // call, and changes made before that call are what gets written. Keys are not compared
        // here, but GetDeserialize rejects repeats, so callers must keep them distinct.
        m_entries.push_back({std::move(key), [&value](Nrbf::Writer& w, int32_t library) {
                                 Detail::WriteMember(w, value, library);
                             }});
    }

private:
    friend std::vector<uint8_t> GetSerialize(const Dictionary& dictionary);
    struct Entry {
        std::string key;
        std::function<void(Nrbf::Writer&, int32_t)> write;
    };
    std::vector<Entry> m_entries;
};

std::vector<uint8_t> GetSerialize(const Dictionary& dictionary);

// A decoded dictionary. Get throws Nrbf::Error when the value does not have the expected shape.
class DecodedDictionary {
public:
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    template <class T>
    T Get(const std::string& key) const
    {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            Detail::Fail("missing key");
        // Value-initialised so that fields missing from the payload come out as defaults; each
        // call decodes the stored value afresh.
        T value{};
        Detail::ReadMember(m_graph, it->second, value, 0);
        return value;
    }

private:
    friend DecodedDictionary GetDeserialize(std::span<const uint8_t> bytes);
    // Must be kept together with m_values, whose entries can refer to objects inside it.
    Nrbf::Graph m_graph;
    std::map<std::string, Nrbf::Value> m_values;
};

// Decodes a payload written by GetSerialize; throws Nrbf::Error.
DecodedDictionary GetDeserialize(std::span<const uint8_t> bytes);

} // namespace Util::Serialization
