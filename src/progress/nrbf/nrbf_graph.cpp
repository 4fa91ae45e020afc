/*
 * Looks up members by name and objects by reference in a graph; a miss gives -1 or nullptr, which
 * callers must test.
 */
#include "progress/nrbf/nrbf_graph.h"

#include <bit>

namespace facet::nrbf {

// A Single sits in the low 32 bits; any other type is taken as a double's bit pattern, not
// converted.
double Primitive::AsDouble() const {
    if (type == PrimitiveType::Single)
        return static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    return std::bit_cast<double>(bits);
}

// The reader fills `values` in the order of the names, so the index serves both.
int Object::MemberIndex(const std::string& name) const {
    if (!layout)
        return -1;
    for (size_t i = 0; i < layout->memberNames.size(); ++i) {
        if (layout->memberNames[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Object::Describe() const {
    switch (kind) {
        case Kind::Class:
            return "class '" + (layout ? layout->name : std::string()) + "'";
        case Kind::Array:
            return "array";
        case Kind::String:
            return "string";
    }
    return "object";
}

const Object* Graph::Resolve(const Value& v) const {
    if (v.kind != Value::Kind::Reference)
        return nullptr;
    const auto it = objects.find(v.id);
    return it == objects.end() ? nullptr : &it->second;
}

}  // namespace facet::nrbf
