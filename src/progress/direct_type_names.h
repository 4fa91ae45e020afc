#pragma once
// The type names the two record files spell out, built once, and the value kinds of the three
// dictionaries they hold: what the direct writer writes and the direct reader expects.

#include <cstdint>
#include <string>
#include <type_traits>

#include "progress/nrbf/nrbf_types.h"

namespace facet::nrbf {

template <typename V>
struct DirectValueKind;
template <>
struct DirectValueKind<int32_t> {
    static constexpr const char* kType = "System.Int32";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int32;
    static constexpr int kSize = 4;
};
template <>
struct DirectValueKind<int64_t> {
    static constexpr const char* kType = "System.Int64";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int64;
    static constexpr int kSize = 8;
};
template <>
struct DirectValueKind<bool> {
    static constexpr const char* kType = "System.Boolean";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Boolean;
    static constexpr int kSize = 1;
};

class DirectTypeNames {
  public:
    static const DirectTypeNames& Get();

    std::string dictInt;
    std::string dictBool;
    std::string dictLong;
    std::string pairInt;
    std::string pairBool;
    std::string pairLong;
    std::string comparer;

    template <typename V>
    const std::string& Dict() const {
        if constexpr (std::is_same_v<V, int32_t>)
            return dictInt;
        else if constexpr (std::is_same_v<V, bool>)
            return dictBool;
        else
            return dictLong;
    }
    template <typename V>
    const std::string& Pair() const {
        if constexpr (std::is_same_v<V, int32_t>)
            return pairInt;
        else if constexpr (std::is_same_v<V, bool>)
            return pairBool;
        else
            return pairLong;
    }

  private:
    DirectTypeNames();
};

}  // namespace facet::nrbf
