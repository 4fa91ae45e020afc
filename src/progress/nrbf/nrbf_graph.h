#pragma once
// The object graph read from a record stream: every object (class instance, array, string) under
// its id, member and element values as primitives, nulls or references to ids. References are
// checked when the stream has been read, so every id a value names is in the graph.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/nrbf/nrbf_types.h"

namespace facet::nrbf {

// A primitive as the stream holds it: fixed-size values as their little-endian bits, Char and
// Decimal as their text.
struct Primitive {
    PrimitiveType type = PrimitiveType::None;
    uint64_t bits = 0;
    std::string text;

    bool AsBool() const { return bits != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    double AsDouble() const;
};

struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    Primitive primitive;
    int32_t id = 0;  // the object referred to

    static Value Null() { return {}; }
    static Value Ref(int32_t objectId) {
        Value v;
        v.kind = Kind::Reference;
        v.id = objectId;
        return v;
    }
    static Value Of(Primitive p) {
        Value v;
        v.kind = Kind::Primitive;
        v.primitive = std::move(p);
        return v;
    }
};

// The declared type of a member or of array elements.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

struct ClassLayout {
    std::string name;
    int32_t libraryId = 0;  // 0: a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carried no types
};

struct Object {
    enum class Kind : uint8_t { Class, Array, String };
    Kind kind = Kind::Class;
    size_t offset = 0;                          // where its record starts, for messages
    std::shared_ptr<const ClassLayout> layout;  // Class
    std::vector<Value> values;                  // Class members or Array elements
    MemberType elementType;                     // Array
    std::string text;                           // String

    // The member's index, or -1.
    int MemberIndex(const std::string& name) const;
    std::string Describe() const;  // e.g. "class 'UserProgress'"
};

class Graph {
  public:
    int32_t rootId = 0;
    std::unordered_map<int32_t, Object> objects;
    std::unordered_map<int32_t, std::string> libraries;
    size_t trailingBytes = 0;  // after the message end, ignored

    const Object& Root() const { return objects.at(rootId); }
    // The object a reference names; nullptr for a null or a primitive.
    const Object* Resolve(const Value& v) const;
};

}  // namespace facet::nrbf
