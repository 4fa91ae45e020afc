/*
 * Turns the one-byte codes of the stream into names for messages, byte sizes and a validity check.
 * Each function works from its argument alone and keeps no state, so the name table, the switches
 * and the range check have to be kept in step with the enums by hand when a code is added.
 */
#include "progress/nrbf/nrbf_types.h"

#include <array>
#include <string_view>

namespace facet::nrbf {

std::string RecordTypeName(uint8_t code) {
    // Indexed by the code itself, so the order is fixed. The blanks hold places 18 to 20, which
    // the enum leaves out; without them MethodCall would not land on 21.
    static constexpr std::array<std::string_view, 23> kNames = {
        "SerializedStreamHeader",
        "ClassWithId",
        "SystemClassWithMembers",
        "ClassWithMembers",
        "SystemClassWithMembersAndTypes",
        "ClassWithMembersAndTypes",
        "BinaryObjectString",
        "BinaryArray",
        "MemberPrimitiveTyped",
        "MemberReference",
        "ObjectNull",
        "MessageEnd",
        "BinaryLibrary",
        "ObjectNullMultiple256",
        "ObjectNullMultiple",
        "ArraySinglePrimitive",
        "ArraySingleObject",
        "ArraySingleString",
        "",
        "",
        "",
        "MethodCall",
        "MethodReturn",
    };
    // The bounds test must come first, since the code can be any byte. 19 is in range but blank,
    // so it gives "record type 19".
    if (code < kNames.size() && !kNames[code].empty())
        return std::string(kNames[code]);
    return "record type " + std::to_string(code);
}

std::string PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
        case PrimitiveType::None:
            break;
    }
    // Reached by None and by a value cast from a byte outside the enum: 4 gives "primitive type
    // 4".
    return "primitive type " + std::to_string(static_cast<int>(type));
}

int PrimitiveSize(PrimitiveType type) {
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
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Null ends up here as well. Writer::PrimitiveBits deals with Char and Decimal before
        // asking for a size, because 0 would make it write nothing.
        default:
            return 0;
    }
}

bool IsValidPrimitive(uint8_t code) {
    // The enum runs from 1 to 18 with a gap at 4; 0 is None and is refused.
    return code >= 1 && code <= 18 && code != 4;
}

}  // namespace facet::nrbf
