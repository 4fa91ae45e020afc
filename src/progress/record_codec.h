#pragma once
// Pieces both record codecs share: the game's code library name, the root class check and typed
// member access that fail with one line naming the member.

#include <string>

#include "progress/nrbf/nrbf_graph.h"

namespace facet::nrbf {

// The game's code library as the record files name it.
inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The root object, checked to be an instance of `className`.
const Object& RootOfClass(const Graph& graph, const std::string& className);
// The value of a member the class must have.
const Value& RequiredMember(const Object& object, const std::string& name);
// The value of a member the class may lack (as a file written by a version of the class without
// that field is read by the runtime: the field keeps its default); nullptr when missing.
const Value* OptionalMember(const Object& object, const std::string& name);
// A primitive member of exactly `type`.
const Primitive& PrimitiveMemberValue(const Object& object, const std::string& name,
                                      PrimitiveType type);
// The same for a member the class may lack; nullptr when missing.
const Primitive* OptionalPrimitiveMember(const Object& object, const std::string& name,
                                         PrimitiveType type);

}  // namespace facet::nrbf
