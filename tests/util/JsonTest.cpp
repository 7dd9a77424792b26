/*
 * Checks Util::Json by writing structs to text, reading texts into structs and comparing the
 * results. The Fields specialisations tie JSON names to struct members, and EnumCount bounds the
 * values read for Colour. These specialisations stand before the tests because a template must be
 * specialised before the first use that would instantiate it. The tests then cover exact output,
 * defaults, round trips, refused input and the nesting limit.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "util/Json.h"

namespace {

enum class Colour : int32_t { RED, GREEN, BLUE };

struct Inner {
    int32_t a = 7;
    bool flag = true;
};

// The defaults of count, speed, name and colour differ from zero or empty, so a member the reader
// leaves alone can be told from one it has cleared.
struct Sample {
    int32_t count = 3;
    float speed = 1.5f;
    std::string name = "x";
    Colour colour = Colour::GREEN;
    std::vector<Inner> list;
    std::array<std::shared_ptr<Inner>, 2> slots{};
    std::optional<Inner> extra;
};

// Every integer width and sign, with enumerations of narrow and unsigned kinds.
enum class Small : uint8_t { A, B = 200 };
// One negative and one positive value in 8 bits: -100 treated as unsigned would come out as 156.
enum class Signed : int8_t { Low = -100, High = 100 };

// Holds integers, booleans and enumerations only; a float or text member would make the
// IsDirectText check on this type fail.
struct Widths {
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    char c = 0;
    bool b = false;
    Small small = Small::A;
    Signed sign = Signed::Low;
};

} // namespace

template <>
struct Util::Fields<Widths> {
    using T = Widths;
    // The expected texts below follow the order of this tuple, so moving an entry changes the
    // output even if the struct stays as it is.
    static constexpr auto list = std::make_tuple(Field("i8", &T::i8), Field("u8", &T::u8), Field("i16", &T::i16),
                                                 Field("u16", &T::u16), Field("i64", &T::i64), Field("u64", &T::u64),
                                                 Field("c", &T::c), Field("b", &T::b), Field("small", &T::small),
                                                 Field("sign", &T::sign));
};
template <>
struct Util::Fields<Inner> {
    static constexpr auto list = std::make_tuple(Field("a", &Inner::a), Field("flag", &Inner::flag));
};
template <>
struct Util::Fields<Sample> {
    using T = Sample;
    static constexpr auto list = std::make_tuple(Field("count", &T::count), Field("speed", &T::speed),
                                                 Field("name", &T::name), Field("colour", &T::colour),
                                                 Field("list", &T::list), Field("slots", &T::slots),
                                                 Field("extra", &T::extra));
};
template <>
struct Util::EnumCount<Colour> {
    // With 3, the values 0 to 2 are read while 3 and -1 are refused, so a new Colour needs a
    // higher count. Small and Signed have no count here; the tests only write them.
    static constexpr int32_t value = 3;
};

using Util::Json::DeserializeObject;
using Util::Json::SerializeObject;

TEST(JsonWrite, CompactDeclarationOrderEveryField)
{
    Sample sample;
    sample.list = {{1, false}, {2, true}};
    // Only the second slot is filled, so the output must hold a null in first place to keep the
    // position.
    sample.slots[1] = std::make_shared<Inner>(Inner{5, false});
    // 12.3f is stored as about 12.3000002; the expected 12.3 therefore asks for the short digits
    // of the float, not those of its value widened to double.
    sample.speed = 12.3f;
    EXPECT_EQ(SerializeObject(sample),
              R"({"count":3,"speed":12.3,"name":"x","colour":1,"list":[{"a":1,"flag":false},{"a":2,"flag":true}],)"
              R"("slots":[null,{"a":5,"flag":false}],"extra":null})");
    EXPECT_EQ(SerializeObject(std::deque<Inner>{}), "[]");
    EXPECT_EQ(SerializeObject(0.1f), "0.1");
    EXPECT_EQ(SerializeObject(2.0f), "2.0");
    // Values JSON cannot hold are written so that they read back.
    EXPECT_EQ(SerializeObject(std::numeric_limits<float>::infinity()), "0.0");
    EXPECT_EQ(SerializeObject(std::numeric_limits<float>::quiet_NaN()), "0.0");
}

TEST(JsonWrite, IntegerRecordsWrittenStraightMatchTheTreeWriter)
{
    // Checked at compile time, because without the direct path the comparison below would only
    // hold the tree writer against itself.
    static_assert(Util::Json::Detail::IsDirectText<std::vector<Widths>>());
    static_assert(!Util::Json::Detail::IsDirectText<Sample>()); // floats and texts go through the tree
    std::vector<Widths> rows(3);
    // The lowest signed and highest unsigned values give the longest numbers, 20 characters each
    // for i64 and u64.
    rows[1] = {-128, 255, -32768, 65535, std::numeric_limits<int64_t>::min(), std::numeric_limits<uint64_t>::max(),
               'z', true, Small::B, Signed::High};
    // 7 names no enumerator of Small but is a valid value, as the underlying type is fixed; both
    // writers must give the plain number.
    rows[2] = {127, 1, 32767, 0, std::numeric_limits<int64_t>::max(), 0, -1, false, static_cast<Small>(7), Signed::Low};
    EXPECT_EQ(SerializeObject(rows), Util::Json::SerializeThroughTree(rows));
    EXPECT_EQ(SerializeObject(rows[0]), R"({"i8":0,"u8":0,"i16":0,"u16":0,"i64":0,"u64":0,"c":0,"b":false,"small":0,"sign":-100})");
    EXPECT_EQ(SerializeObject(std::deque<std::array<int32_t, 2>>{{1, -2}, {3, 4}}), "[[1,-2],[3,4]]");
    EXPECT_EQ(SerializeObject(std::vector<Widths>{}), "[]");
}

TEST(JsonRead, AbsentMembersKeepDefaultsUnknownIgnored)
{
    const auto sample = DeserializeObject<Sample>(R"({"name":"y","comment":"ignored","list":[{"a":9}]})");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->count, 3);
    EXPECT_EQ(sample->name, "y");
    EXPECT_EQ(sample->colour, Colour::GREEN);
    ASSERT_EQ(sample->list.size(), 1u);
    EXPECT_EQ(sample->list[0].a, 9);
    // Defaults also hold inside list elements: the element gives only a, so flag keeps its true.
    EXPECT_TRUE(sample->list[0].flag);
    // A null text is not an error but gives an empty result, unlike the damaged texts further
    // down, which throw.
    EXPECT_FALSE(DeserializeObject<Sample>("null"));
}

TEST(JsonRead, RoundTripsEveryFieldKind)
{
    Sample sample;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would
    // only be applied after the literal.
    sample.count = -2147483647 - 1;
    sample.speed = 0.3333333f;
    // A three-byte UTF-8 character, then a quote, a backslash and a line feed, which JSON allows
    // in a string only when escaped.
    sample.name = "\xed\x95\x9c\"\\\n";
    sample.colour = Colour::BLUE;
    sample.list = {{0, false}};
    sample.slots[0] = std::make_shared<Inner>(Inner{4, true});
    sample.extra = Inner{8, false};
    const auto text = SerializeObject(sample);
    const auto back = DeserializeObject<Sample>(text);
    ASSERT_TRUE(back);
    // Sample has no equality operator, so the second text stands in for a comparison of the
    // members, including those behind the shared pointers.
    EXPECT_EQ(SerializeObject(*back), text);
    EXPECT_EQ(back->speed, sample.speed);
    ASSERT_TRUE(back->slots[0]);
    EXPECT_FALSE(back->slots[1]);
}

TEST(JsonRead, RefusesDamagedTexts)
{
    const char* bad[] = {
        R"({"count":"3"})",           // wrong member type
        R"({"count":2147483648})",    // beyond 32 bits
        R"({"count":-2147483649})",
        R"({"count":1.5})",           // not an integer
        R"({"speed":1e300})",         // beyond a float
        R"({"colour":3})",            // no such enumerator
        R"({"colour":-1})",
        R"({"list":{}})",
        R"({"list":[null]})",         // a hole in a list of records
        R"({"list":[1]})",
        R"({"slots":[null]})",        // wrong slot count
        R"({"extra":[]})",
        R"([])",
        R"({"name":"\ud800"})",       // lone surrogate
        "{\"name\":\"\xff\"}",        // invalid UTF-8
        R"({"count":3)",              // truncated
        R"({"count":3}x)",
        "",
    };
    // EXPECT_THROW lets the loop go on after a failure, and the streamed text tells which entry
    // failed.
    for (const char* text : bad)
        EXPECT_THROW(DeserializeObject<Sample>(text), Util::Json::Error) << text;
}

TEST(JsonRead, DuplicateMembersAndDeepNestingDoNotCrash)
{
    const auto sample = DeserializeObject<Sample>(R"({"count":1,"count":2})");
    ASSERT_TRUE(sample);
    // The later of two equal names wins.
    EXPECT_EQ(sample->count, 2);
    // Without a depth limit, a recursive parser could use up the stack on this many brackets; the
    // test wants an Error instead.
    std::string deep(100000, '[');
    EXPECT_THROW(Util::Json::Parse(deep), Util::Json::Error);
    // Exactly MaxDepth levels must still parse, so the limit itself is allowed.
    std::string fine = std::string(Util::Json::MaxDepth, '[') + std::string(Util::Json::MaxDepth, ']');
    EXPECT_NO_THROW(Util::Json::Parse(fine));
}
