/*
 * Fetches checked values from a parsed graph, turning a mismatch into an NrbfError with the
 * object's offset and description. What the functions return points into the graph, so it must
 * outlive the result.
 */
#include "progress/record_codec.h"

#include "progress/nrbf/nrbf_error.h"

namespace facet::nrbf {

const Object& RootOfClass(const Graph& graph, const std::string& className) {
    const Object& root = graph.Root();
    if (root.layout->name != className) {
        throw NrbfError(root.offset, root.Describe(),
                        "the file holds a '" + root.layout->name + "', not a '" + className + "'");
    }
    return root;
}

const Value& RequiredMember(const Object& object, const std::string& name) {
    const int i = object.MemberIndex(name);
    // Must precede the cast: a negative index turned into size_t would reach far past the end.
    if (i < 0)
        throw NrbfError(object.offset, object.Describe(), "member " + name + " is missing");
    return object.values[static_cast<size_t>(i)];
}

const Value* OptionalMember(const Object& object, const std::string& name) {
    const int i = object.MemberIndex(name);
    return i < 0 ? nullptr : &object.values[static_cast<size_t>(i)];
}

const Primitive* OptionalPrimitiveMember(const Object& object, const std::string& name,
                                         PrimitiveType type) {
    // Only absence gives nullptr. A member that is present but null or of another type still
    // throws below.
    if (object.MemberIndex(name) < 0)
        return nullptr;
    return &PrimitiveMemberValue(object, name, type);
}

const Primitive& PrimitiveMemberValue(const Object& object, const std::string& name,
                                      PrimitiveType type) {
    const Value& v = RequiredMember(object, name);
    // The type must match exactly, with no widening: an Int32 where Int64 is asked for fails with
    // "is Int32, not Int64".
    if (v.kind != Value::Kind::Primitive || v.primitive.type != type) {
        const std::string found = v.kind == Value::Kind::Primitive
                                      ? PrimitiveTypeName(v.primitive.type)
                                      : (v.kind == Value::Kind::Null ? "null" : "an object");
        throw NrbfError(object.offset, object.Describe(),
                        name + " is " + found + ", not " + PrimitiveTypeName(type));
    }
    return v.primitive;
}

}  // namespace facet::nrbf
