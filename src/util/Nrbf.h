#pragma once
// The MS-NRBF binary object-graph format (the .NET binary formatter's stream), written and read
// by our own code. The writer produces a header, class records with member types, strings,
// single-dimension arrays and the message end. The reader is strict: it knows a fixed set of
// record kinds and never loads a type by name; every length is checked against the bytes left,
// nesting and element counts are bounded, and any violation throws Nrbf::Error. Its result is a
// plain graph of objects that typed code (util/Serialization.h) reads with further checks.
#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Util::Nrbf {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The declared type of one member of a class record.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

// ---- writing ----

class Writer {
public:
    Writer();

    // The id of the object the stream starts from (1 unless set).
    void SetRootId(int32_t id);
    std::vector<uint8_t> Finish();

    int32_t NewId() { return m_nextId++; }
    // The id of a library record, written the first time the name is used.
    int32_t Library(const std::string& name);

    // Starts a class record. The first object of a class name carries the full metadata; later
    // ones refer to it. The caller then writes exactly one value per member, in order.
    void BeginClass(const std::string& className, int32_t libraryId, const std::vector<std::string>& memberNames,
                    const std::vector<MemberType>& memberTypes);

    // Member values of a primitive member (raw, no record header).
    void Int32(int32_t value) { Raw(value); }
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void Single(float value) { Raw(value); }
    void DateTime(int64_t ticksAndKind) { Raw(ticksAndKind); }
    // Member values that are records.
    void String(std::string_view text);
    void Null();
    // A one-dimensional array of elements of the given type; the caller writes `length` elements.
    void BeginArray(int32_t length, const MemberType& elementType);

private:
    template <class T>
    void Raw(T value)
    {
        Append(&value, sizeof(T));
    }
    void Append(const void* data, size_t size);
    void Byte(uint8_t value) { m_bytes.push_back(value); }
    void Text(std::string_view text);
    void TypeInfo(const MemberType& type);

    std::vector<uint8_t> m_bytes;
    int32_t m_nextId = 1;
    std::map<std::string, int32_t> m_libraries;
    std::map<std::string, int32_t> m_classMetadata;
};

// ---- reading ----

struct Value {
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, DateTime, Reference };
    Kind kind = Kind::Null;
    int64_t integer = 0; // Integer, DateTime (raw ticks and kind), Boolean (0 or 1)
    uint64_t unsignedValue = 0;
    double number = 0.0;
    int32_t reference = 0; // object id
};

struct Object {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    std::string className;                // Class
    const std::vector<std::string>* memberNames = nullptr; // Class; owned by the graph's metadata
    std::vector<Value> values;            // Class members in order, or Array elements
    std::string text;                     // String

    // The value of a member by name, or null when the class has no such member.
    const Value* Member(std::string_view name) const;
};

struct Limits {
    int maxDepth = 32;
    int32_t maxObjects = 1 << 20;
};

class Graph {
public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Decodes a whole stream; throws Error.
    static Graph Read(std::span<const uint8_t> bytes, Limits limits = {});

    const Object& Root() const { return Get(m_rootId); }
    // The object a reference value points at; throws Error for a dangling reference.
    const Object& Get(int32_t id) const;
    const Object& Resolve(const Value& value) const;

private:
    friend class Reader;
    struct Metadata {
        std::string className;
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;
    };
    std::map<int32_t, Object> m_objects;
    std::map<int32_t, Metadata> m_metadata; // by the id of the object that first carried it
    std::map<int32_t, std::string> m_libraries;
    int32_t m_rootId = 0;
};

} // namespace Util::Nrbf
