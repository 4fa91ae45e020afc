#pragma once
// The runtime's generic dictionary keyed by string as the record files store it: members
// "Version", "Comparer", "HashSize" and, once it had buckets, "KeyValuePairs" (an array of
// key/value structs). Reading accepts the forms the runtime's own reader accepts; writing gives
// the runtime's bytes.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_graph.h"
#include "progress/nrbf/nrbf_out_object.h"
#include "progress/ordered_dictionary.h"

namespace facet::nrbf {

// The core library as the runtime names it inside type names.
inline constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

struct DictionaryEntry {
    std::string key;
    Primitive value;
    size_t offset = 0;  // of the pair's record, for messages
};

struct DictionaryData {
    int32_t version = 0;
    int32_t hashSize = 0;
    std::vector<DictionaryEntry> entries;
};

// The string equality comparer every dictionary of one file shares.
OutRef StringComparer();
// `valueType` is the runtime's name of the value type, e.g. "System.Int32".
OutRef DictionaryObject(const DictionaryData& data, const std::string& valueType,
                        PrimitiveType primitive, const OutRef& comparer);
// The dictionary `value` refers to; nullopt for a null. Throws NrbfError naming `field`.
std::optional<DictionaryData> ReadDictionaryData(const Graph& graph, const Value& value,
                                                 const std::string& field,
                                                 const std::string& valueType,
                                                 PrimitiveType primitive);

// Splits "Name`2[[A, lib],[B, lib]]" into "Name`2" and {"A", "B"}; false when it is not a
// generic type name.
bool SplitGenericName(const std::string& name, std::string& base, std::vector<std::string>& args);

template <typename V>
struct DictionaryValue;
template <>
struct DictionaryValue<int32_t> {
    static constexpr const char* kTypeName = "System.Int32";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int32;
    static Primitive To(int32_t v) { return Int32Value(v); }
    static int32_t From(const Primitive& p) { return p.AsInt32(); }
};
template <>
struct DictionaryValue<int64_t> {
    static constexpr const char* kTypeName = "System.Int64";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int64;
    static Primitive To(int64_t v) { return Int64Value(v); }
    static int64_t From(const Primitive& p) { return p.AsInt64(); }
};
template <>
struct DictionaryValue<bool> {
    static constexpr const char* kTypeName = "System.Boolean";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Boolean;
    static Primitive To(bool v) { return BoolValue(v); }
    static bool From(const Primitive& p) { return p.AsBool(); }
};

template <typename V>
OutRef WriteDictionary(const OrderedDictionary<V>& d, const OutRef& comparer) {
    DictionaryData data;
    data.version = d.modifications();
    data.hashSize = d.buckets();
    data.entries.reserve(d.size());
    for (const auto& [key, value] : d)
        data.entries.push_back({key, DictionaryValue<V>::To(value), 0});
    return DictionaryObject(data, DictionaryValue<V>::kTypeName, DictionaryValue<V>::kPrimitive,
                            comparer);
}

template <typename V>
std::optional<OrderedDictionary<V>> ReadDictionary(const Graph& graph, const Value& value,
                                                   const std::string& field) {
    auto data = ReadDictionaryData(graph, value, field, DictionaryValue<V>::kTypeName,
                                   DictionaryValue<V>::kPrimitive);
    if (!data)
        return std::nullopt;
    OrderedDictionary<V> d;
    for (const auto& e : data->entries) {
        // The runtime's reader refuses a key twice, and so do we.
        if (!d.Add(e.key, DictionaryValue<V>::From(e.value)))
            throw NrbfError(e.offset, "", field + ": duplicate key '" + e.key + "'");
    }
    d.set_modifications(data->version);
    // A bucket count below the entries cannot come from the runtime; keep the grown one.
    if (data->hashSize >= d.buckets())
        d.set_buckets(data->hashSize);
    return d;
}

}  // namespace facet::nrbf
