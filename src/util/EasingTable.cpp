// The one table of easing types: each member's written name and its curve, in enumeration order.
#include <algorithm>
#include <array>

#include "util/EasingCurve.h"

namespace Util::EasingCurve {
namespace {

// Ties each easing type to its text and to both forms of its curve, in an array indexed by the
// enumeration value. GetName and GetValue index it directly after a range check, while FindType
// searches it by text. A compile-time check keeps rows and values aligned. GetValue caps the
// progress, asks CurveFor for a row and falls back to Linear when there is none.
struct Entry {
    // Read by the order check and returned by FindType; indexed lookups do not need it.
    EASING_TYPE type;
    std::string_view name;
    float (*number)(float, float, float);
    Engine::Vector3 (*vector)(Engine::Vector3, Engine::Vector3, float);
};

// The text is the enumerator's own spelling, so renaming an enumerator changes what GetName
// returns and FindType accepts. &Curve appears twice because each pointer field selects its own
// overload.
#define UTIL_EASING_ENTRY(member, Curve) Entry{EASING_TYPE::member, #member, &Curve, &Curve}

// immediate has no curve of its own: it blends straight like linear.
constexpr std::array<Entry, EASING_TYPE_COUNT> kTable = {
    UTIL_EASING_ENTRY(immediate, Linear),
    UTIL_EASING_ENTRY(linear, Linear),
    UTIL_EASING_ENTRY(spring, Spring),
    UTIL_EASING_ENTRY(easeInQuad, EaseInQuad),
    UTIL_EASING_ENTRY(easeOutQuad, EaseOutQuad),
    UTIL_EASING_ENTRY(easeInOutQuad, EaseInOutQuad),
    UTIL_EASING_ENTRY(easeInCubic, EaseInCubic),
    UTIL_EASING_ENTRY(easeOutCubic, EaseOutCubic),
    UTIL_EASING_ENTRY(easeInOutCubic, EaseInOutCubic),
    UTIL_EASING_ENTRY(easeInQuart, EaseInQuart),
    UTIL_EASING_ENTRY(easeOutQuart, EaseOutQuart),
    UTIL_EASING_ENTRY(easeInOutQuart, EaseInOutQuart),
    UTIL_EASING_ENTRY(easeInQuint, EaseInQuint),
    UTIL_EASING_ENTRY(easeOutQuint, EaseOutQuint),
    UTIL_EASING_ENTRY(easeInOutQuint, EaseInOutQuint),
    UTIL_EASING_ENTRY(easeInSine, EaseInSine),
    UTIL_EASING_ENTRY(easeOutSine, EaseOutSine),
    UTIL_EASING_ENTRY(easeInOutSine, EaseInOutSine),
    UTIL_EASING_ENTRY(easeInExpo, EaseInExpo),
    UTIL_EASING_ENTRY(easeOutExpo, EaseOutExpo),
    UTIL_EASING_ENTRY(easeInOutExpo, EaseInOutExpo),
    UTIL_EASING_ENTRY(easeInCirc, EaseInCirc),
    UTIL_EASING_ENTRY(easeOutCirc, EaseOutCirc),
    UTIL_EASING_ENTRY(easeInOutCirc, EaseInOutCirc),
    UTIL_EASING_ENTRY(easeInBounce, EaseInBounce),
    UTIL_EASING_ENTRY(easeOutBounce, EaseOutBounce),
    UTIL_EASING_ENTRY(easeInOutBounce, EaseInOutBounce),
    UTIL_EASING_ENTRY(easeInBack, EaseInBack),
    UTIL_EASING_ENTRY(easeOutBack, EaseOutBack),
    UTIL_EASING_ENTRY(easeInOutBack, EaseInOutBack),
    UTIL_EASING_ENTRY(easeInElastic, EaseInElastic),
    UTIL_EASING_ENTRY(easeOutElastic, EaseOutElastic),
    UTIL_EASING_ENTRY(easeInOutElastic, EaseInOutElastic),
};

#undef UTIL_EASING_ENTRY

// Also catches a forgotten row: the array would be filled up with zeroed entries whose type is 0,
// which fails at any later index.
constexpr bool InOrder()
{
    for (int32_t i = 0; i < EASING_TYPE_COUNT; ++i)
        if (static_cast<int32_t>(kTable[static_cast<std::size_t>(i)].type) != i)
            return false;
    return true;
}
static_assert(InOrder(), "the easing table must follow the enumeration order");

// The entry that runs for this type, or none when the progress only blends straight.
const Entry* CurveFor(EASING_TYPE type)
{
    const auto index = static_cast<int32_t>(type);
    // An EASING_TYPE can hold any int32_t, so -1 or 33 must be turned away before the array is
    // indexed.
    if (index < 0 || index >= EASING_TYPE_COUNT || type == EASING_TYPE::immediate || type == EASING_TYPE::linear)
        return nullptr;
    return &kTable[static_cast<std::size_t>(index)];
}

} // namespace

std::string_view GetName(EASING_TYPE type)
{
    // Unlike CurveFor, this gives immediate and linear their own rows, so both have a name.
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= EASING_TYPE_COUNT)
        return {};
    return kTable[static_cast<std::size_t>(index)].name;
}

std::optional<EASING_TYPE> FindType(std::string_view name)
{
    // The match is exact and case-sensitive: "easeInQuad" is found, "EaseInQuad" is not.
    const auto it = std::find_if(kTable.begin(), kTable.end(), [name](const Entry& e) { return e.name == name; });
    if (it == kTable.end())
        return std::nullopt;
    return it->type;
}

float GetValue(float start, float end, float val, EASING_TYPE type)
{
    // A val of 1.2 becomes exactly 1, which the elastic curves need to hit their end test.
    const float t = std::min(val, 1.0f);
    if (const Entry* entry = CurveFor(type))
        return entry->number(start, end, t);
    return Linear(start, end, t);
}

Engine::Vector3 GetValue(Engine::Vector3 start, Engine::Vector3 end, float val, EASING_TYPE type)
{
    // Same selection as the number form, but easeOutBack overshoots less here.
    const float t = std::min(val, 1.0f);
    if (const Entry* entry = CurveFor(type))
        return entry->vector(start, end, t);
    return Linear(start, end, t);
}

} // namespace Util::EasingCurve
