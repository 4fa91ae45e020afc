/*
 * Builds the full generic type names of the string-keyed dictionaries, their pairs and the string
 * comparer, wrapping each type argument as "[type, library]".
 */
#include "progress/direct_type_names.h"

#include "progress/nrbf/nrbf_dictionary.h"

namespace facet::nrbf {

namespace {

std::string Qualified(const char* type) {
    return std::string("[") + type + ", " + kCoreLibrary + "]";
}
std::string DictionaryName(const char* valueType) {
    return "System.Collections.Generic.Dictionary`2[" + Qualified("System.String") + "," +
           Qualified(valueType) + "]";
}
std::string PairName(const char* valueType) {
    return "System.Collections.Generic.KeyValuePair`2[" + Qualified("System.String") + "," +
           Qualified(valueType) + "]";
}

}  // namespace

DirectTypeNames::DirectTypeNames()
    : dictInt(DictionaryName("System.Int32")),
      dictBool(DictionaryName("System.Boolean")),
      dictLong(DictionaryName("System.Int64")),
      pairInt(PairName("System.Int32")),
      pairBool(PairName("System.Boolean")),
      pairLong(PairName("System.Int64")),
      comparer("System.Collections.Generic.GenericEqualityComparer`1[" +
               Qualified("System.String") + "]") {}

const DirectTypeNames& DirectTypeNames::Get() {
    // Built on the first call; C++ lets one thread do it while others wait. Later calls get the
    // same object, so references to its strings stay valid until static destruction.
    static const DirectTypeNames names;
    return names;
}

}  // namespace facet::nrbf
