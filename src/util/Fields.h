#pragma once
// Field lists of plain records: each record names its fields once, in declaration order, and the
// JSON helper and the binary serialiser walk that list. A record opts in by specialising
// Util::Fields<T> with `static constexpr auto list = std::make_tuple(Util::Field("name", &T::name), ...)`.
#include <cstdint>
#include <deque>
#include <tuple>
#include <vector>
#include <type_traits>

namespace Util {

template <class C, class M>
struct FieldInfo {
    const char* name;
    M C::*member;
    using Type = M;
};

template <class C, class M>
constexpr FieldInfo<C, M> Field(const char* name, M C::*member)
{
    return {name, member};
}

template <class T>
struct Fields;

template <class T>
concept Record = requires { Fields<T>::list; };

template <Record T, class F>
constexpr void ForEachField(F&& visit)
{
    std::apply([&](const auto&... field) { (visit(field), ...); }, Fields<T>::list);
}

// std::vector and std::deque: the list shapes records may hold.
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsList<std::deque<T, A>> : std::true_type {};

// The number of valid values of an enumeration, 0..count-1; specialise it to have stored values
// checked. Enumerations without it accept any integer.
template <class E>
struct EnumCount {
    static constexpr int32_t value = -1;
};

template <class E>
constexpr bool IsValidEnum(std::underlying_type_t<E> raw)
{
    if constexpr (EnumCount<E>::value < 0)
        return true;
    else
        return raw >= 0 && raw < EnumCount<E>::value;
}

} // namespace Util
