/*
 * Tests the binary serializer and the stream reader beneath it. A sample dictionary is written
 * once per test and then read back whole, cut short, extended or randomly damaged. Decodes turns
 * the reader's own error into false and lets other exceptions through, so damaged input must be
 * either fully readable or properly refused. The later tests build streams byte by byte to reach
 * limits that the writer would not produce.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>

#include "util/Serialization.h"

namespace {

enum class Stage : int32_t { A, B, C };

struct Entry {
    int32_t number = 0;
    bool done = false;
    Stage stage = Stage::A;
};

struct Profile {
    Util::DateTime when;
    int32_t coins = 0;
    float ratio = 0.0f;
    std::string label;
};

} // namespace

template <>
struct Util::Fields<Entry> {
    static constexpr auto list =
        std::make_tuple(Field("number", &Entry::number), Field("done", &Entry::done), Field("stage", &Entry::stage));
};
// Between them Entry and Profile cover integers, booleans, enums, dates, floats and text.
template <>
struct Util::Fields<Profile> {
    static constexpr auto list = std::make_tuple(Field("when", &Profile::when), Field("coins", &Profile::coins),
                                                 Field("ratio", &Profile::ratio), Field("label", &Profile::label));
};
template <>
struct Util::EnumCount<Stage> {
    static constexpr int32_t value = 3;
};
template <>
struct Util::Serialization::TypeName<Entry> {
    static constexpr const char* value = "Entry";
};
template <>
struct Util::Serialization::TypeName<Profile> {
    static constexpr const char* value = "Profile";
};
// The enum needs a type name as well as the records, along with its EnumCount above.
template <>
struct Util::Serialization::TypeName<Stage> {
    static constexpr const char* value = "Stage";
};

namespace {

using namespace Util;

std::vector<uint8_t> SamplePayload()
{
    // The objects are static, so they outlive the dictionary whether or not it keeps references to
    // them. The three entries use all the Stage values.
    static std::deque<Entry> entries = {{1, true, Stage::C}, {2, false, Stage::B}, {3, true, Stage::A}};
    static Profile profile{DateTime::FromLocal(2026, 5, 4, 3, 2, 1, 5), 250, 0.75f, "\xea\xb0\x80 ok"};
    Serialization::Dictionary dictionary;
    dictionary.Add("entries", entries);
    dictionary.Add("profile", profile);
    return Serialization::GetSerialize(dictionary);
}

// Reads a payload as the game would: either it decodes completely or it throws Nrbf::Error.
bool Decodes(std::span<const uint8_t> bytes)
{
    try {
        const auto decoded = Serialization::GetDeserialize(bytes);
        // The typed reads matter although their results are dropped: a stream can be well formed
        // and still hold values that do not fit the record. A key that is absent is skipped, so a
        // payload without it still counts as decoded.
        if (decoded.Has("entries"))
            decoded.Get<std::deque<Entry>>("entries");
        if (decoded.Has("profile"))
            decoded.Get<Profile>("profile");
        return true;
    } catch (const Nrbf::Error&) {
        // Only Nrbf::Error means refused. Any other exception leaves this function and fails the
        // calling test.
        return false;
    }
}

} // namespace

TEST(Serialization, RoundTripsRecordsListsEnumsAndDates)
{
    const auto bytes = SamplePayload();
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], 0);       // stream header
    EXPECT_EQ(bytes.back(), 11);  // message end
    const auto decoded = Serialization::GetDeserialize(bytes);
    ASSERT_TRUE(decoded.Has("entries"));
    EXPECT_FALSE(decoded.Has("other"));
    const auto entries = decoded.Get<std::deque<Entry>>("entries");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_TRUE(entries[0].done);
    EXPECT_EQ(entries[0].stage, Stage::C);
    EXPECT_EQ(entries[1].stage, Stage::B);
    const auto profile = decoded.Get<Profile>("profile");
    EXPECT_EQ(profile.when, DateTime::FromLocal(2026, 5, 4, 3, 2, 1, 5));
    // The kind is checked on its own, so a date that kept its time but lost its local marking
    // would be noticed.
    EXPECT_EQ(profile.when.kind, DateTime::KIND::LOCAL);
    EXPECT_EQ(profile.coins, 250);
    EXPECT_EQ(profile.ratio, 0.75f);
    EXPECT_EQ(profile.label, "\xea\xb0\x80 ok");
    // Asking for the wrong shape is an error, not a guess.
    EXPECT_THROW(decoded.Get<Profile>("entries"), Nrbf::Error);
    EXPECT_THROW(decoded.Get<std::deque<Entry>>("profile"), Nrbf::Error);
}

TEST(Serialization, EveryTruncationIsRefused)
{
    const auto bytes = SamplePayload();
    // Length 0 is included and the full length is not, so every proper prefix has to fail.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Decodes(std::span(bytes.data(), length))) << length;
    std::vector<uint8_t> longer = bytes;
    // One byte after the end marker is enough for a refusal; trailing data is not ignored.
    longer.push_back(0);
    EXPECT_FALSE(Decodes(longer));
}

TEST(Serialization, MutatedPayloadsNeverCrash)
{
    const auto bytes = SamplePayload();
    // The fixed seed repeats the same 4000 mutations on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(12345);
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> copy = bytes;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            const size_t at = random() % copy.size();
            switch (random() % 3) {
            case 0: copy[at] = static_cast<uint8_t>(random()); break;
            case 1: copy[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
            // These bytes push counts and ids to extremes: as the top byte of a little-endian
            // 32-bit number, 0x7F makes it huge and 0xFF makes it negative.
            default: copy[at] = (random() % 2) ? 0xFF : 0x7F; break;
            }
        }
        refused += Decodes(copy) ? 0 : 1;
    }
    // Some mutations leave a valid payload, such as a changed coin count, so no single round can
    // be required to fail.
    EXPECT_GT(refused, 0);
}

namespace {

// Hand-made streams for the reader's limits.
struct Stream {
    std::vector<uint8_t> bytes;
    void Byte(uint8_t b) { bytes.push_back(b); }
    void Int(int32_t v)
    {
        uint8_t raw[4];
        // Copies the machine's own byte order, which matches the stream format on a little-endian
        // host.
        std::memcpy(raw, &v, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    void Text(const std::string& s)
    {
        // The length takes a single byte, which is right for strings of up to 127 bytes; longer
        // ones need the multi-byte form.
        Byte(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // Writes the kind byte, the root id, the header id and version 1.0. The root defaults to 1, so
    // a test gives its main object that id.
    void Header(int32_t root = 1)
    {
        Byte(0);
        Int(root);
        Int(-1);
        Int(1);
        Int(0);
    }
};

} // namespace

TEST(NrbfReader, RefusesStreamsBeyondItsLimits)
{
    struct Case {
        const char* what;
        std::function<void(Stream&)> build;
    };
    // Each stream contains the end byte 11, so none is refused merely for lacking it. In the
    // string case the bytes FF FF 7F carry seven bits each and announce 2097151 bytes that are not
    // there. The null run claims 3 elements in an array of 2.
    const Case cases[] = {
        {"no header", [](Stream& s) { s.Byte(11); }},
        {"wrong version", [](Stream& s) { s.Byte(0); s.Int(1); s.Int(-1); s.Int(2); s.Int(0); s.Byte(11); }},
        {"unknown record kind", [](Stream& s) { s.Header(); s.Byte(21); s.Byte(11); }},
        {"members without types", [](Stream& s) { s.Header(); s.Byte(3); s.Int(1); s.Text("X"); s.Int(0); s.Int(1); s.Byte(11); }},
        {"root missing", [](Stream& s) { s.Header(5); s.Byte(6); s.Int(1); s.Text("a"); s.Byte(11); }},
        {"string longer than the stream", [](Stream& s) { s.Header(); s.Byte(6); s.Int(1); s.Byte(0xFF); s.Byte(0xFF); s.Byte(0x7F); s.Byte(11); }},
        {"negative array length", [](Stream& s) { s.Header(); s.Byte(16); s.Int(1); s.Int(-1); s.Byte(11); }},
        {"huge array length", [](Stream& s) { s.Header(); s.Byte(16); s.Int(1); s.Int(0x7FFFFFFF); s.Byte(11); }},
        {"huge primitive array", [](Stream& s) { s.Header(); s.Byte(15); s.Int(1); s.Int(100); s.Byte(8); s.Int(0); s.Byte(11); }},
        {"null run past the end", [](Stream& s) { s.Header(); s.Byte(16); s.Int(1); s.Int(2); s.Byte(13); s.Byte(3); s.Byte(11); }},
        {"repeated object id", [](Stream& s) { s.Header(); s.Byte(6); s.Int(1); s.Text("a"); s.Byte(6); s.Int(1); s.Text("b"); s.Byte(11); }},
        {"class from unknown library", [](Stream& s) { s.Header(); s.Byte(5); s.Int(1); s.Text("C"); s.Int(0); s.Int(9); s.Byte(11); }},
        {"metadata of nothing", [](Stream& s) { s.Header(); s.Byte(1); s.Int(1); s.Int(7); s.Byte(11); }},
        {"invalid UTF-8", [](Stream& s) { s.Header(); s.Byte(6); s.Int(1); s.Byte(2); s.Byte(0xC3); s.Byte(0x28); s.Byte(11); }},
        {"char primitive", [](Stream& s) { s.Header(); s.Byte(15); s.Int(1); s.Int(1); s.Byte(3); s.Byte('a'); s.Byte(11); }},
        {"multi-dimension array", [](Stream& s) { s.Header(); s.Byte(7); s.Int(1); s.Byte(2); s.Int(2); s.Int(1); s.Int(1); s.Byte(2); s.Byte(11); }},
        {"bytes after the end", [](Stream& s) { s.Header(); s.Byte(6); s.Int(1); s.Text("a"); s.Byte(11); s.Byte(0); }},
        {"deep nesting",
         [](Stream& s) {
             s.Header();
             // Each array has one element, which is the next array, and the innermost holds a
             // null. The ids are all different, so the depth is what stands out.
             for (int i = 0; i < 200; ++i) { s.Byte(16); s.Int(i + 1); s.Int(1); }
             s.Byte(10);
             s.Byte(11);
         }},
    };
    for (const auto& c : cases) {
        Stream s;
        c.build(s);
        EXPECT_THROW(Nrbf::Graph::Read(s.bytes), Nrbf::Error) << c.what;
    }
}

TEST(NrbfReader, ForwardReferencesResolveAndCyclesStop)
{
    // An object array whose element refers to the array itself: the reader keeps it, typed
    // reading of such a graph fails instead of recursing forever.
    Stream s;
    s.Header();
    // Array with id 1, the root, and two elements. The first names id 2, which is defined only
    // after the array, so references cannot be settled while the array is being read.
    s.Byte(16);
    s.Int(1);
    s.Int(2);
    s.Byte(9);
    s.Int(2); // forward reference
    s.Byte(9);
    s.Int(1); // the array itself
    s.Byte(6);
    s.Int(2);
    s.Text("later");
    s.Byte(11);
    const auto graph = Nrbf::Graph::Read(s.bytes);
    EXPECT_EQ(graph.Root().values.size(), 2u);
    // The element is stored as a reference, and Resolve follows it to the string.
    EXPECT_EQ(graph.Resolve(graph.Root().values[0]).text, "later");
    // The graph loads, but asking for a dictionary from it has to end in Nrbf::Error.
    EXPECT_FALSE(Decodes(s.bytes));
}
