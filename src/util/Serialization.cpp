/*
 * Turns a dictionary into a byte payload and back through the Nrbf writer and graph reader.
 * GetSerialize writes one root class with its pairs nested in an array, running the closure stored
 * with each entry to emit the value. GetDeserialize parses the whole graph first, checks the root
 * and the pairs against the same type strings, and leaves the values undecoded until Get asks for
 * one. Both directions share these strings, so changing one makes existing payloads unreadable.
 */
#include "util/Serialization.h"

namespace Util::Serialization {
namespace {

const std::string StringType = Detail::Qualified("System.String", CoreLibrary);
const std::string ObjectType = Detail::Qualified("System.Object", CoreLibrary);
// StringType and ObjectType have to be defined above this line, since strings in one source file
// are initialised in order of definition.
const std::string DictionaryType = "System.Collections.Generic.Dictionary`2[" + StringType + "," + ObjectType + "]";
const std::string ComparerType = "System.Collections.Generic.GenericEqualityComparer`1[" + StringType + "]";
const std::string PairType = "System.Collections.Generic.KeyValuePair`2[" + StringType + "," + ObjectType + "]";

// The hash table size the formatter records: a prime not below the count.
int32_t HashSize(int32_t count)
{
    // A count of 8 passes over 8, 9 and 10, which have divisors, and gives 11; counts of 0 to 2
    // give 3.
    for (int32_t n = count < 3 ? 3 : count;; ++n) {
        bool prime = true;
        for (int32_t d = 2; d * d <= n; ++d)
            if (n % d == 0) {
                prime = false;
                break;
            }
        if (prime)
            return n;
    }
}

} // namespace

std::vector<uint8_t> GetSerialize(const Dictionary& dictionary)
{
    using Nrbf::BinaryType;
    using Nrbf::MemberType;
    using Nrbf::PrimitiveType;
    Nrbf::Writer w;
    const int32_t library = w.Library(LibraryName);
    const auto count = static_cast<int32_t>(dictionary.m_entries.size());
    const MemberType int32Type{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};

    // The root is named before it is written, so the dictionary must be the first object begun
    // after the library.
    w.SetRootId(library + 1);
    w.BeginClass(DictionaryType, 0, {"Version", "Comparer", "HashSize", "KeyValuePairs"},
                 {int32Type, {BinaryType::SystemClass, PrimitiveType::Int32, ComparerType, 0}, int32Type,
                  {BinaryType::SystemClass, PrimitiveType::Int32, PairType + "[]", 0}});
    // Values follow the member names above: the count as Version, the comparer, which has no
    // members, the table size, then the pairs. A different order would put values under the wrong
    // names.
    w.Int32(count);
    w.BeginClass(ComparerType, 0, {}, {});
    w.Int32(HashSize(count));
    w.BeginArray(count, {BinaryType::SystemClass, PrimitiveType::Int32, PairType, 0});
    for (const auto& entry : dictionary.m_entries) {
        w.BeginClass(PairType, 0, {"key", "value"},
                     {{BinaryType::String, PrimitiveType::Int32, {}, 0}, {BinaryType::Object, PrimitiveType::Int32, {}, 0}});
        w.String(entry.key);
        entry.write(w, library);
    }
    return w.Finish();
}

DecodedDictionary GetDeserialize(std::span<const uint8_t> bytes)
{
    DecodedDictionary result;
    result.m_graph = Nrbf::Graph::Read(bytes);
    const Nrbf::Graph& graph = result.m_graph;
    const Nrbf::Object& root = graph.Root();
    if (root.kind != Nrbf::Object::Kind::Class || root.className != DictionaryType)
        Detail::Fail("payload is not a dictionary");
    const Nrbf::Value* pairs = root.Member("KeyValuePairs");
    if (!pairs)
        Detail::Fail("dictionary without pairs");
    const Nrbf::Object& array = graph.Resolve(*pairs);
    if (array.kind != Nrbf::Object::Kind::Array)
        Detail::Fail("dictionary without pairs");
    for (const Nrbf::Value& element : array.values) {
        const Nrbf::Object& pair = graph.Resolve(element);
        const Nrbf::Value* key = pair.Member("key");
        const Nrbf::Value* value = pair.Member("value");
        if (pair.kind != Nrbf::Object::Kind::Class || pair.className != PairType || !key || !value)
            Detail::Fail("bad dictionary pair");
        std::string name;
        Detail::ReadMember(graph, *key, name, 1);
        // emplace leaves an existing entry alone and reports false, which turns a repeated key
        // into an error.
        if (!result.m_values.emplace(std::move(name), *value).second)
            Detail::Fail("repeated dictionary key");
    }
    return result;
}

} // namespace Util::Serialization
