/*
 * Packs native values into the bit form that Primitive keeps and builds the type descriptions that
 * go with them, leaving unused fields at their defaults.
 */
#include "progress/nrbf/nrbf_out_object.h"

#include <bit>

namespace facet::nrbf {

// The cast through uint32_t keeps the upper half zero: -1 becomes 0xFFFFFFFF, which AsInt32 turns
// back into -1.
Primitive Int32Value(int32_t v) {
    return {PrimitiveType::Int32, static_cast<uint32_t>(v), {}};
}

Primitive Int64Value(int64_t v) {
    return {PrimitiveType::Int64, static_cast<uint64_t>(v), {}};
}

Primitive BoolValue(bool v) {
    return {PrimitiveType::Boolean, v ? 1u : 0u, {}};
}

Primitive DoubleValue(double v) {
    return {PrimitiveType::Double, std::bit_cast<uint64_t>(v), {}};
}

Primitive DateTimeBits(uint64_t bits) {
    return {PrimitiveType::DateTime, bits, {}};
}

MemberType PrimitiveMember(PrimitiveType t) {
    MemberType m;
    m.binary = BinaryType::Primitive;
    m.primitive = t;
    return m;
}

MemberType SystemClassMember(std::string className) {
    MemberType m;
    m.binary = BinaryType::SystemClass;
    m.className = std::move(className);
    return m;
}

MemberType StringMember() {
    MemberType m;
    m.binary = BinaryType::String;
    return m;
}

}  // namespace facet::nrbf
