#pragma once
// An object graph to be written as a binary object stream: class instances with typed members,
// arrays and strings. Objects are shared by pointer: one object referred to twice is written
// once and referenced, as the runtime does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progress/nrbf/nrbf_graph.h"

namespace facet::nrbf {

struct OutObject;
using OutRef = std::shared_ptr<const OutObject>;

struct OutValue {
    enum class Kind : uint8_t { Null, Primitive, String, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    std::string text;
    OutRef object;

    static OutValue Null() { return {}; }
    static OutValue Of(Primitive p) {
        OutValue v;
        v.kind = Kind::Primitive;
        v.primitive = std::move(p);
        return v;
    }
    static OutValue Str(std::string s) {
        OutValue v;
        v.kind = Kind::String;
        v.text = std::move(s);
        return v;
    }
    static OutValue Obj(OutRef o) {
        OutValue v;
        v.kind = o ? Kind::Object : Kind::Null;
        v.object = std::move(o);
        return v;
    }
};

struct OutMember {
    std::string name;
    MemberType type;
    OutValue value;
};

struct OutObject {
    enum class Kind : uint8_t { Class, Array };
    Kind kind = Kind::Class;
    std::string className;
    std::string library;     // empty: a system class, written without a library record
    bool valueType = false;  // a struct: written inline where it is used, with a negative id
    // Written through its own serialization hook (the runtime's dictionaries).
    bool customSerialized = false;
    // The runtime's writer spends one id after such an object, before the next custom-serialized
    // object it writes (seen for dictionaries that wrote their pairs).
    bool spendsIdBeforeNextCustom = false;
    // Shares that object's class layout (name, library, member names and types): only the
    // values of `members` are used. Saves a copy of long type names for each of many structs.
    const OutObject* layoutOf = nullptr;
    std::vector<OutMember> members;  // Class
    MemberType elementType;          // Array
    std::vector<OutValue> elements;  // Array
};

// Primitive helpers for building members.
Primitive Int32Value(int32_t v);
Primitive Int64Value(int64_t v);
Primitive BoolValue(bool v);
Primitive DoubleValue(double v);
Primitive DateTimeBits(uint64_t bits);
MemberType PrimitiveMember(PrimitiveType t);
MemberType SystemClassMember(std::string className);
MemberType StringMember();

}  // namespace facet::nrbf
