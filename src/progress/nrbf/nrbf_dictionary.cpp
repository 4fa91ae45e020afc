/*
 * Turns string-keyed dictionaries into the object form of a binary stream and back. For writing,
 * DictionaryObject takes the version, bucket count and entries, with a comparer from
 * StringComparer, and builds the dictionary and its array of pairs. For reading,
 * ReadDictionaryData follows the graph, checks type names through SplitGenericName and collects
 * the same data. A wrong type ends in an NrbfError that names the field.
 */
#include "progress/nrbf/nrbf_dictionary.h"

#include "progress/nrbf/nrbf_error.h"

namespace facet::nrbf {

namespace {

const std::string kDictionaryBase = "System.Collections.Generic.Dictionary`2";
const std::string kPairBase = "System.Collections.Generic.KeyValuePair`2";

std::string Qualified(const std::string& type) {
    return "[" + type + ", " + kCoreLibrary + "]";
}

std::string PairTypeName(const std::string& valueType) {
    return kPairBase + "[" + Qualified("System.String") + "," + Qualified(valueType) + "]";
}

bool IsStringKeyed(const std::string& name, const std::string& base, const std::string& valueType) {
    std::string b;
    std::vector<std::string> args;
    return SplitGenericName(name, b, args) && b == base && args.size() == 2 &&
           args[0] == "System.String" && args[1] == valueType;
}

[[noreturn]] void Fail(const Object& at, const std::string& field, const std::string& fault) {
    throw NrbfError(at.offset, at.Describe(), field + ": " + fault);
}

// The reference returned points into the dictionary object, so it lasts no longer than the graph.
// The field name serves the error message alone.
const Primitive& Int32Member(const Object& dict, const std::string& field, const char* name) {
    const int i = dict.MemberIndex(name);
    if (i < 0)
        Fail(dict, field, std::string("the dictionary has no ") + name);
    const Value& v = dict.values[static_cast<size_t>(i)];
    if (v.kind != Value::Kind::Primitive || v.primitive.type != PrimitiveType::Int32)
        Fail(dict, field, std::string(name) + " is not an Int32");
    return v.primitive;
}

}  // namespace

// Splits "D`2[[K, lib],[V, lib]]" into the base "D`2" and the arguments "K" and "V", dropping the
// libraries. When it returns false, base and args may already hold part of the result, so callers
// must not use them.
bool SplitGenericName(const std::string& name, std::string& base, std::vector<std::string>& args) {
    const size_t open = name.find('[');
    // A missing backtick gives npos, which is also greater than open, so a plain array name such
    // as "System.String[]" is refused here. A generic type's array name passes this test but fails
    // in the loop, at the bracket that closes the argument list.
    if (open == std::string::npos || name.find('`') > open || name.back() != ']')
        return false;
    base = name.substr(0, open);
    args.clear();
    // Inside the outer brackets: [A, lib],[B, lib] with any nesting in A and B.
    size_t i = open + 1;
    const size_t end = name.size() - 1;
    while (i < end) {
        if (name[i] != '[')
            return false;
        int depth = 0;
        size_t j = i;
        // Finds the bracket that closes this argument, counting nested ones. Reaching the end
        // first means the brackets do not balance.
        for (; j < end; ++j) {
            if (name[j] == '[')
                ++depth;
            else if (name[j] == ']' && --depth == 0)
                break;
        }
        if (j >= end)
            return false;
        const std::string inner = name.substr(i + 1, j - i - 1);
        // The type name ends at the first comma outside brackets; the library follows.
        int d = 0;
        size_t k = 0;
        for (; k < inner.size(); ++k) {
            if (inner[k] == '[')
                ++d;
            else if (inner[k] == ']')
                --d;
            else if (inner[k] == ',' && d == 0)
                break;
        }
        args.push_back(inner.substr(0, k));
        i = j + 1;
        if (i < end && name[i] == ',')
            ++i;
    }
    return !args.empty();
}

OutRef StringComparer() {
    auto c = std::make_shared<OutObject>();
    c->className =
        "System.Collections.Generic.GenericEqualityComparer`1[" + Qualified("System.String") + "]";
    return c;
}

// The comparer must not be null, as its class name is read for the member type. It is passed in,
// so several dictionaries can share one. With a hashSize of 0 the entries are not written at all,
// so data with entries needs a bucket count above zero.
OutRef DictionaryObject(const DictionaryData& data, const std::string& valueType,
                        PrimitiveType primitive, const OutRef& comparer) {
    auto d = std::make_shared<OutObject>();
    d->className =
        kDictionaryBase + "[" + Qualified("System.String") + "," + Qualified(valueType) + "]";
    d->customSerialized = true;
    d->members.push_back(
        {"Version", PrimitiveMember(PrimitiveType::Int32), OutValue::Of(Int32Value(data.version))});
    d->members.push_back(
        {"Comparer", SystemClassMember(comparer->className), OutValue::Obj(comparer)});
    d->members.push_back({"HashSize", PrimitiveMember(PrimitiveType::Int32),
                          OutValue::Of(Int32Value(data.hashSize))});
    // The runtime writes the pairs once the dictionary has buckets, even when it is empty again.
    if (data.hashSize > 0) {
        const std::string pairName = PairTypeName(valueType);
        auto pairs = std::make_shared<OutObject>();
        pairs->kind = OutObject::Kind::Array;
        pairs->elementType = SystemClassMember(pairName);
        pairs->elements.reserve(data.entries.size());
        // The first pair carries the class name and member names; the later ones leave these blank
        // and point to it through layoutOf. That is a plain pointer, so the first pair has to live
        // as long as the others, which it shares the array with.
        const OutObject* first = nullptr;
        for (const auto& [key, value, offset] : data.entries) {
            auto pair = std::make_shared<OutObject>();
            pair->valueType = true;
            if (first == nullptr) {
                pair->className = pairName;
                pair->members.push_back({"key", StringMember(), OutValue::Str(key)});
                pair->members.push_back({"value", PrimitiveMember(primitive), OutValue::Of(value)});
                first = pair.get();
            } else {
                pair->layoutOf = first;
                pair->members.push_back({{}, {}, OutValue::Str(key)});
                pair->members.push_back({{}, {}, OutValue::Of(value)});
            }
            pairs->elements.push_back(OutValue::Obj(std::move(pair)));
        }
        d->members.push_back(
            {"KeyValuePairs", SystemClassMember(pairName + "[]"), OutValue::Obj(std::move(pairs))});
        // The runtime uses up one id after a dictionary with pairs, before the next dictionary;
        // without this the later ids would differ from its own.
        d->spendsIdBeforeNextCustom = true;
    }
    return d;
}

// A null value gives nothing, while a dictionary without pairs gives data with no entries. Entries
// keep the order of the array, and repeated keys are passed on as they are. The caller must give a
// type name and a primitive that agree, such as "System.Int32" with PrimitiveType::Int32, since
// the names and the values are checked separately.
std::optional<DictionaryData> ReadDictionaryData(const Graph& graph, const Value& value,
                                                 const std::string& field,
                                                 const std::string& valueType,
                                                 PrimitiveType primitive) {
    if (value.kind == Value::Kind::Null)
        return std::nullopt;
    const Object* dict = graph.Resolve(value);
    // There is no object to take an offset or description from, so the error carries just the
    // field.
    if (dict == nullptr)
        throw NrbfError(0, "", field + ": not a dictionary");
    if (dict->kind != Object::Kind::Class ||
        !IsStringKeyed(dict->layout->name, kDictionaryBase, valueType))
        Fail(*dict, field, "expected a dictionary from string to " + valueType);
    DictionaryData data;
    data.version = Int32Member(*dict, field, "Version").AsInt32();
    data.hashSize = Int32Member(*dict, field, "HashSize").AsInt32();
    if (data.hashSize < 0)
        Fail(*dict, field, "negative HashSize");
    const int pairsIndex = dict->MemberIndex("KeyValuePairs");
    if (pairsIndex < 0)
        return data;
    const Value& pairsValue = dict->values[static_cast<size_t>(pairsIndex)];
    if (pairsValue.kind == Value::Kind::Null)
        return data;
    const Object* pairs = graph.Resolve(pairsValue);
    if (pairs == nullptr || pairs->kind != Object::Kind::Array)
        Fail(*dict, field, "KeyValuePairs is not an array");
    data.entries.reserve(pairs->values.size());
    // Pairs mostly share one layout: check each layout once.
    const ClassLayout* checked = nullptr;
    int k = -1;
    int v = -1;
    for (const Value& element : pairs->values) {
        const Object* pair = graph.Resolve(element);
        if (pair == nullptr || pair->kind != Object::Kind::Class)
            Fail(*pairs, field, "an element of KeyValuePairs is not a key/value pair");
        // The indices k and v belong to the layout last checked and must change together with it.
        // A thousand pairs of one layout have their type name split once; if layouts alternate,
        // each switch is checked again.
        if (pair->layout.get() != checked) {
            if (!IsStringKeyed(pair->layout->name, kPairBase, valueType))
                Fail(*pair, field, "an element of KeyValuePairs is not a key/value pair");
            k = pair->MemberIndex("key");
            v = pair->MemberIndex("value");
            if (k < 0 || v < 0)
                Fail(*pair, field, "a pair without key or value");
            checked = pair->layout.get();
        }
        // A key may be a reference to a string written earlier, for another dictionary, so it is
        // resolved before its kind is tested.
        const Object* key = graph.Resolve(pair->values[static_cast<size_t>(k)]);
        if (key == nullptr || key->kind != Object::Kind::String)
            Fail(*pair, field, "a key that is not a string");
        const Value& val = pair->values[static_cast<size_t>(v)];
        if (val.kind != Value::Kind::Primitive || val.primitive.type != primitive)
            Fail(*pair, field, "the value of key '" + key->text + "' is not a " + valueType);
        // The pair's offset goes along with the entry, so its place in the file is still known
        // after the graph is left behind.
        data.entries.push_back({key->text, val.primitive, pair->offset});
    }
    return data;
}

}  // namespace facet::nrbf
