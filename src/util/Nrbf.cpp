/*
 * Builds and parses a byte stream of typed records in which objects are known by integer ids. The
 * Writer appends to one buffer: its constructor lays down the header, records and raw member
 * values follow in the order the caller issues them, and Finish closes the stream. Graph::Read
 * drives a Reader that walks the bytes with a single cursor, recursing into members and elements,
 * and stores objects, class layouts and libraries in the Graph. Links between objects stay plain
 * ids until Graph::Get or Resolve looks them up, so a reference may come before its object.
 */
#include "util/Nrbf.h"

#include <cstring>

namespace Util::Nrbf {

// ---------------------------------------------------------------- writing

Writer::Writer()
{
    // The header must be the first thing in the buffer: ReadStream expects it there, and SetRootId
    // relies on its fixed layout.
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    Raw<int32_t>(1);  // the root id, see SetRootId
    Raw<int32_t>(-1); // header id
    Raw<int32_t>(1);  // major version
    Raw<int32_t>(0);  // minor version
}

// Numbers arrive here as their in-memory bytes and ReadRaw copies them back the same way, so the
// stream has the format's little-endian layout on a little-endian host.
void Writer::Append(const void* data, size_t size)
{
    const size_t at = m_bytes.size();
    m_bytes.resize(at + size);
    // An empty string_view may carry a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (size != 0)
        std::memcpy(m_bytes.data() + at, data, size);
}

// Overwrites the four bytes after the one-byte record type, so it can be called at any time before
// Finish. If Library is called first it takes id 1 and the class record after it gets 2, so the
// root id must then be set to 2.
void Writer::SetRootId(int32_t id) { std::memcpy(m_bytes.data() + 1, &id, sizeof id); }

std::vector<uint8_t> Writer::Finish()
{
    Byte(static_cast<uint8_t>(RecordType::MessageEnd));
    // Hands the buffer over without a copy. The header goes with it, so a Writer serves for one
    // stream and this must be its last call.
    return std::move(m_bytes);
}

void Writer::Text(std::string_view text)
{
    // Length as a 7-bit encoded integer, then the UTF-8 bytes.
    auto length = static_cast<uint32_t>(text.size());
    // The lowest seven bits go first and the high bit says that more follow: 300 becomes 0xAC
    // 0x02. The test at the end makes an empty string still write its one zero length byte.
    do {
        uint8_t part = length & 0x7F;
        length >>= 7;
        if (length != 0)
            part |= 0x80;
        Byte(part);
    } while (length != 0);
    Append(text.data(), text.size());
}

// Library ids come from the same counter as object ids. Call this before BeginClass or BeginArray
// uses the id, because the record cannot be put inside theirs and CheckLibrary accepts only
// libraries already read.
int32_t Writer::Library(const std::string& name)
{
    if (const auto it = m_libraries.find(name); it != m_libraries.end())
        return it->second;
    const int32_t id = NewId();
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Raw(id);
    Text(name);
    m_libraries.emplace(name, id);
    return id;
}

// Writes only what follows the binary type byte, which the callers write themselves. Strings,
// objects and their arrays need nothing more. ReadTypeInfo has to consume exactly the same fields.
void Writer::TypeInfo(const MemberType& type)
{
    switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        Text(type.className);
        break;
    case BinaryType::Class:
        Text(type.className);
        Raw(type.libraryId);
        break;
    default:
        break;
    }
}

void Writer::BeginClass(const std::string& className, int32_t libraryId, const std::vector<std::string>& memberNames,
                        const std::vector<MemberType>& memberTypes)
{
    const int32_t id = NewId();
    // The class name alone is the key. For a repeated name the library, member names and types
    // passed in are ignored, so each object of that name must have the layout of the first one.
    if (const auto it = m_classMetadata.find(className); it != m_classMetadata.end()) {
        Byte(static_cast<uint8_t>(RecordType::ClassWithId));
        Raw(id);
        Raw(it->second);
        return;
    }
    // Registered before the caller writes any member, so a nested object of the same class can
    // already refer to this metadata.
    m_classMetadata.emplace(className, id);
    // Library id 0 marks a system class, whose record ends without a library id. NewId starts at
    // 1, so Library does not hand out 0 for its first name.
    const bool system = libraryId == 0;
    Byte(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                     : RecordType::ClassWithMembersAndTypes));
    Raw(id);
    Text(className);
    Raw(static_cast<int32_t>(memberNames.size()));
    // The format groups the names, then the type bytes, then the extra type data, hence three
    // passes. Both vectors must have the same length, since the count written above comes from the
    // names alone.
    for (const auto& name : memberNames)
        Text(name);
    for (const auto& type : memberTypes)
        Byte(static_cast<uint8_t>(type.binaryType));
    for (const auto& type : memberTypes)
        TypeInfo(type);
    if (!system)
        Raw(libraryId);
}

// Each call makes a new object with its own id, even for a text written before.
void Writer::String(std::string_view text)
{
    Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Raw(NewId());
    Text(text);
}

void Writer::Null() { Byte(static_cast<uint8_t>(RecordType::ObjectNull)); }

// An element type of BinaryType::Class must name a library already written. The elements follow in
// the form the type asks for: raw values for Primitive, records otherwise.
void Writer::BeginArray(int32_t length, const MemberType& elementType)
{
    Byte(static_cast<uint8_t>(RecordType::BinaryArray));
    Raw(NewId());
    Byte(0); // single dimension
    Raw<int32_t>(1);
    Raw(length);
    Byte(static_cast<uint8_t>(elementType.binaryType));
    TypeInfo(elementType);
}

// ---------------------------------------------------------------- reading

const Value* Object::Member(std::string_view name) const
{
    // A null result means that the class has no such member; a member that is present but empty
    // gives a Value of kind Null. Arrays and strings have no member names and so always give a
    // null pointer.
    if (kind != Kind::Class || !memberNames)
        return nullptr;
    for (size_t i = 0; i < memberNames->size() && i < values.size(); ++i)
        if ((*memberNames)[i] == name)
            return &values[i];
    return nullptr;
}

const Object& Graph::Get(int32_t id) const
{
    const auto it = m_objects.find(id);
    if (it == m_objects.end())
        throw Error("reference to a missing object");
    return it->second;
}

// A Null value throws as well, so a caller that accepts null has to test the kind first.
const Object& Graph::Resolve(const Value& value) const
{
    if (value.kind != Value::Kind::Reference)
        throw Error("expected an object");
    return Get(value.reference);
}

namespace {

// Decodes each sequence to its code point, because the bit patterns alone would let through
// overlong forms, surrogates and values above 0x10FFFF.
bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<uint8_t>(text[i]);
        size_t extra;
        uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            // Catches a continuation byte without a lead byte, and 0xF8 and above.
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist: E2 82 at the end
        // of the text has extra = 2 with only two bytes left and fails.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each number of extra bytes. C0 80 decodes to 0, which
        // is below 0x80, and is refused as overlong.
        static constexpr uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

// Makes one pass over the bytes and fills the Graph as it goes. It stays outside the unnamed
// namespace because Graph's friend declaration names Util::Nrbf::Reader.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, Limits limits, Graph& graph)
        : m_bytes(bytes), m_limits(limits), m_graph(graph)
    {
    }

    void ReadStream()
    {
        if (ReadRecordType() != RecordType::SerializedStreamHeader)
            throw Error("missing stream header");
        m_graph.m_rootId = ReadInt32();
        ReadInt32(); // header id
        // The operands are evaluated left to right, so the major version is read before the minor
        // one.
        if (ReadInt32() != 1 || ReadInt32() != 0)
            throw Error("unknown format version");
        while (true) {
            const RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd)
                break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            const Value value = ReadObjectRecord(type, 0);
            if (value.kind != Value::Kind::Reference)
                throw Error("unexpected record at the top level");
        }
        if (m_pos != m_bytes.size())
            throw Error("bytes after the message end");
        // Called only for its exception: a stream whose root id names no object fails here, so
        // Root() works on every graph that Read returns. Other references are not checked until
        // they are resolved.
        m_graph.Get(m_graph.m_rootId);
    }

private:
    // Cannot wrap, because m_pos moves forward only after Need has confirmed the bytes.
    size_t Left() const { return m_bytes.size() - m_pos; }

    void Need(size_t count) const
    {
        if (count > Left())
            throw Error("truncated stream");
    }

    template <class T>
    T ReadRaw()
    {
        Need(sizeof(T));
        T value;
        // Copied rather than read through a cast pointer, since values lie at arbitrary, possibly
        // unaligned, offsets.
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    uint8_t ReadByte() { return ReadRaw<uint8_t>(); }
    int32_t ReadInt32() { return ReadRaw<int32_t>(); }

    RecordType ReadRecordType()
    {
        const uint8_t type = ReadByte();
        // Checks only that the number is a known record type. Whether that type may stand at this
        // place is decided by the caller's switch.
        if (type > static_cast<uint8_t>(RecordType::ArraySingleString))
            throw Error("unknown record type");
        return static_cast<RecordType>(type);
    }

    // A count that must be covered by the bytes still to come (each item takes at least `each`).
    int32_t ReadCount(size_t each)
    {
        const int32_t count = ReadInt32();
        // Dividing the bytes left avoids an overflow that multiplying the count could cause. With
        // 11 bytes left and items of at least 2 bytes, 5 is accepted and 6 is not.
        if (count < 0 || static_cast<size_t>(count) > Left() / each)
            throw Error("count beyond the bytes left");
        return count;
    }

    std::string ReadString()
    {
        uint32_t length = 0;
        int shift = 0;
        while (true) {
            const uint8_t part = ReadByte();
            // The fifth byte may add only three bits to the 28 already read, which keeps the
            // length below 2^31. The mask also covers the continuation bit, so a sixth byte is
            // never read.
            if (shift == 28 && (part & 0xF8) != 0)
                throw Error("string length out of range");
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0)
                break;
            shift += 7;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        if (!IsValidUtf8(text))
            throw Error("string is not UTF-8");
        return text;
    }

    // Only checks the id; the caller enters the object into the graph, and must do so before it
    // reads anything nested. The limit counts classes, arrays and strings together.
    int32_t ReadNewObjectId()
    {
        const int32_t id = ReadInt32();
        if (id == 0 || m_graph.m_objects.count(id) != 0)
            throw Error("bad or repeated object id");
        if (static_cast<int32_t>(m_graph.m_objects.size()) >= m_limits.maxObjects)
            throw Error("too many objects");
        return id;
    }

    void ReadLibrary()
    {
        const int32_t id = ReadInt32();
        std::string name = ReadString();
        if (!m_graph.m_libraries.emplace(id, std::move(name)).second)
            throw Error("repeated library id");
    }

    void CheckLibrary(int32_t id) const
    {
        if (m_graph.m_libraries.count(id) == 0)
            throw Error("unknown library");
    }

    PrimitiveType ReadPrimitiveType()
    {
        const uint8_t type = ReadByte();
        // The enum has a fixed underlying type, so casting any byte is well defined. Char and
        // Decimal are in the enum but end in the default branch.
        switch (static_cast<PrimitiveType>(type)) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return static_cast<PrimitiveType>(type);
        default:
            throw Error("unsupported primitive type");
        }
    }

    // Must agree with the number of bytes ReadPrimitive consumes, since ReadArrayBody bounds array
    // lengths with it. The default covers the 8-byte types; ReadPrimitiveType has already refused
    // the rest.
    static size_t PrimitiveSize(PrimitiveType type)
    {
        switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        default:
            return 8;
        }
    }

    Value ReadPrimitive(PrimitiveType type)
    {
        Value v;
        switch (type) {
        case PrimitiveType::Boolean: {
            const uint8_t b = ReadByte();
            if (b > 1)
                throw Error("bad boolean");
            v.kind = Value::Kind::Boolean;
            v.integer = b;
            break;
        }
        // Signed and unsigned types up to 32 bits all fit in the signed 64-bit field, so they
        // share the kind Integer.
        case PrimitiveType::Byte: v.kind = Value::Kind::Integer; v.integer = ReadRaw<uint8_t>(); break;
        case PrimitiveType::SByte: v.kind = Value::Kind::Integer; v.integer = ReadRaw<int8_t>(); break;
        case PrimitiveType::Int16: v.kind = Value::Kind::Integer; v.integer = ReadRaw<int16_t>(); break;
        case PrimitiveType::UInt16: v.kind = Value::Kind::Integer; v.integer = ReadRaw<uint16_t>(); break;
        case PrimitiveType::Int32: v.kind = Value::Kind::Integer; v.integer = ReadRaw<int32_t>(); break;
        case PrimitiveType::UInt32: v.kind = Value::Kind::Integer; v.integer = ReadRaw<uint32_t>(); break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan: v.kind = Value::Kind::Integer; v.integer = ReadRaw<int64_t>(); break;
        // Has its own kind and field because values above the int64_t maximum would not fit in
        // `integer`.
        case PrimitiveType::UInt64: v.kind = Value::Kind::Unsigned; v.unsignedValue = ReadRaw<uint64_t>(); break;
        case PrimitiveType::Single: v.kind = Value::Kind::Float; v.number = ReadRaw<float>(); break;
        case PrimitiveType::Double: v.kind = Value::Kind::Float; v.number = ReadRaw<double>(); break;
        case PrimitiveType::DateTime: v.kind = Value::Kind::DateTime; v.integer = ReadRaw<int64_t>(); break;
        default: throw Error("unsupported primitive type");
        }
        return v;
    }

    // Returns a library id unchecked; both callers pass it to CheckLibrary for class types.
    MemberType ReadTypeInfo(BinaryType binaryType)
    {
        MemberType type;
        type.binaryType = binaryType;
        switch (binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            type.className = ReadString();
            break;
        case BinaryType::Class:
            type.className = ReadString();
            type.libraryId = ReadInt32();
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        default:
            throw Error("unknown member type");
        }
        return type;
    }

    BinaryType ReadBinaryType()
    {
        const uint8_t type = ReadByte();
        if (type > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            throw Error("unknown member type");
        return static_cast<BinaryType>(type);
    }

    // Does not check that the object exists, because it may come later in the stream or still be
    // under construction. This is what lets objects refer to each other in a cycle.
    Value Reference(int32_t id) const
    {
        Value v;
        v.kind = Value::Kind::Reference;
        v.reference = id;
        return v;
    }

    // A record that stands for a value: an object (stored in the graph), a reference, a null or a
    // boxed primitive.
    Value ReadValueRecord(int depth)
    {
        RecordType type = ReadRecordType();
        // Library records may stand in front of any value record and produce no value themselves,
        // so they are consumed until the real record begins.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary();
            type = ReadRecordType();
        }
        switch (type) {
        case RecordType::MemberReference: {
            const int32_t id = ReadInt32();
            if (id == 0)
                throw Error("bad reference");
            return Reference(id);
        }
        case RecordType::ObjectNull:
            // A default Value has the kind Null.
            return {};
        case RecordType::MemberPrimitiveTyped:
            return ReadPrimitive(ReadPrimitiveType());
        default:
            return ReadObjectRecord(type, depth);
        }
    }

    Value ReadObjectRecord(RecordType type, int depth)
    {
        // Top-level records have depth 0 and each member or element record adds one. With a limit
        // of 32, depth 32 is read and 33 throws, which bounds the recursion. References, nulls and
        // boxed primitives return before this test.
        if (depth > m_limits.maxDepth)
            throw Error("nested too deeply");
        switch (type) {
        case RecordType::ClassWithId:
            return ReadClassWithId(depth);
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClassWithTypes(type == RecordType::ClassWithMembersAndTypes, depth);
        case RecordType::BinaryObjectString: {
            const int32_t id = ReadNewObjectId();
            Object object;
            object.kind = Object::Kind::String;
            object.text = ReadString();
            m_graph.m_objects.emplace(id, std::move(object));
            return Reference(id);
        }
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadSingleArray(type, depth);
        default:
            throw Error("record kind not allowed here");
        }
    }

    Value ReadClassWithTypes(bool withLibrary, int depth)
    {
        const int32_t id = ReadNewObjectId();
        Graph::Metadata metadata;
        metadata.className = ReadString();
        const int32_t count = ReadCount(2); // a name and a type byte at least
        metadata.memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            metadata.memberNames.push_back(ReadString());
        // The type bytes are collected first because the extra type data starts only after the
        // last of them.
        std::vector<BinaryType> binaryTypes;
        for (int32_t i = 0; i < count; ++i)
            binaryTypes.push_back(ReadBinaryType());
        for (int32_t i = 0; i < count; ++i)
            metadata.memberTypes.push_back(ReadTypeInfo(binaryTypes[static_cast<size_t>(i)]));
        if (withLibrary)
            CheckLibrary(ReadInt32());
        for (const auto& member : metadata.memberTypes)
            if (member.binaryType == BinaryType::Class)
                CheckLibrary(member.libraryId);
        // Stored before the members are read, since nested objects may refer to this layout and
        // each object keeps a pointer to its name list. Map nodes do not move when others are
        // added, so the reference stays valid through the recursion.
        const auto& stored = m_graph.m_metadata.emplace(id, std::move(metadata)).first->second;
        return ReadMembers(id, stored, depth);
    }

    Value ReadClassWithId(int depth)
    {
        const int32_t id = ReadNewObjectId();
        // Looks up the object that first carried the layout, which may still be unfinished: a
        // nested object can share the class of the one around it.
        const auto it = m_graph.m_metadata.find(ReadInt32());
        if (it == m_graph.m_metadata.end())
            throw Error("unknown class metadata");
        return ReadMembers(id, it->second, depth);
    }

    Value ReadMembers(int32_t id, const Graph::Metadata& metadata, int depth)
    {
        // Reserve the id first so that a nested record cannot take it.
        Object& placeholder = m_graph.m_objects[id];
        placeholder.kind = Object::Kind::Class;
        std::vector<Value> values;
        values.reserve(metadata.memberTypes.size());
        for (const auto& member : metadata.memberTypes) {
            // A primitive member is raw bytes with no record type in front; any other member is a
            // full record.
            if (member.binaryType == BinaryType::Primitive)
                values.push_back(ReadPrimitive(member.primitive));
            else
                values.push_back(ReadValueRecord(depth + 1));
        }
        Object& object = m_graph.m_objects[id];
        object.className = metadata.className;
        object.memberNames = &metadata.memberNames;
        object.values = std::move(values);
        return Reference(id);
    }

    // Elements of an array of `length`; null runs count as that many elements.
    void ReadElements(Object& object, int32_t length, const MemberType& elementType, int depth)
    {
        object.values.reserve(static_cast<size_t>(length));
        while (static_cast<int32_t>(object.values.size()) < length) {
            if (elementType.binaryType == BinaryType::Primitive) {
                object.values.push_back(ReadPrimitive(elementType.primitive));
                continue;
            }
            const size_t mark = m_pos;
            const RecordType type = ReadRecordType();
            // Stays at -1 for anything but a null run. A negative count in the stream has the same
            // effect: the cursor goes back, and ReadObjectRecord then throws on the null-run
            // record.
            int64_t nulls = -1;
            if (type == RecordType::ObjectNullMultiple256)
                nulls = ReadByte();
            else if (type == RecordType::ObjectNullMultiple)
                nulls = ReadInt32();
            if (nulls >= 0) {
                // With length 10 and 4 elements read, a run of 1 to 6 is accepted. A run of 0
                // throws.
                if (nulls < 1 || nulls > length - static_cast<int64_t>(object.values.size()))
                    throw Error("null run beyond the array");
                // The added elements are default Values, which are nulls.
                object.values.resize(object.values.size() + static_cast<size_t>(nulls));
                continue;
            }
            // ReadValueRecord reads the record type itself, so the cursor goes back to it.
            m_pos = mark;
            object.values.push_back(ReadValueRecord(depth + 1));
        }
    }

    Value ReadBinaryArray(int depth)
    {
        const int32_t id = ReadNewObjectId();
        const uint8_t arrayType = ReadByte();
        if (arrayType != 0)
            throw Error("only single-dimension arrays are read");
        if (ReadInt32() != 1)
            throw Error("only single-dimension arrays are read");
        const int32_t length = ReadCount(1);
        const MemberType elementType = ReadTypeInfo(ReadBinaryType());
        if (elementType.binaryType == BinaryType::Class)
            CheckLibrary(elementType.libraryId);
        return ReadArrayBody(id, length, elementType, depth);
    }

    Value ReadSingleArray(RecordType type, int depth)
    {
        const int32_t id = ReadNewObjectId();
        const int32_t length = ReadCount(1);
        // For object and string arrays the default type Object stands, so each element is read as
        // a record and a string array is not limited to strings here.
        MemberType elementType;
        if (type == RecordType::ArraySinglePrimitive) {
            elementType.binaryType = BinaryType::Primitive;
            elementType.primitive = ReadPrimitiveType();
        }
        return ReadArrayBody(id, length, elementType, depth);
    }

    // The elements of an array record; its id is taken before them so no element can reuse it.
    Value ReadArrayBody(int32_t id, int32_t length, const MemberType& elementType, int depth)
    {
        // ReadCount assumed one byte per element; here the real size is known. Three doubles need
        // 24 bytes, so with 20 left 20 / 8 = 2 and the array is refused before any space is
        // reserved.
        if (elementType.binaryType == BinaryType::Primitive &&
            static_cast<size_t>(length) > Left() / PrimitiveSize(elementType.primitive))
            throw Error("count beyond the bytes left");
        m_graph.m_objects[id].kind = Object::Kind::Array;
        Object object;
        object.kind = Object::Kind::Array;
        ReadElements(object, length, elementType, depth);
        m_graph.m_objects[id] = std::move(object);
        return Reference(id);
    }

    // Not owned: the caller's bytes must stay alive until the read ends. The graph holds its own
    // copies of the texts.
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    Limits m_limits;
    Graph& m_graph;
};

// If anything throws, the partly filled graph is discarded with the exception. The result may be
// moved, because moving a map keeps its nodes and so the memberNames pointers stay valid; they
// must not outlive the graph.
Graph Graph::Read(std::span<const uint8_t> bytes, Limits limits)
{
    Graph graph;
    Reader reader(bytes, limits, graph);
    reader.ReadStream();
    return graph;
}

} // namespace Util::Nrbf
