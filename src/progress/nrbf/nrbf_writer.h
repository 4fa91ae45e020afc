#pragma once
// Writes an OutObject graph as a binary object stream the way the runtime's formatter does, so
// that the same record gives the same bytes: breadth first from the root, one id counter shared
// by objects and libraries, structs inline with negative ids, a class layout written once and
// then referred to, a string written once and then referenced.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/nrbf/nrbf_out_object.h"

namespace facet::nrbf {

class Writer {
  public:
    static std::vector<uint8_t> Write(const OutObject& root);

  private:
    void Object(const OutObject& object, int32_t id);
    void ClassRecord(const OutObject& object, int32_t id);
    void ArrayRecord(const OutObject& object, int32_t id);
    void Value(const MemberType& type, const OutValue& value);
    void AdditionalInfo(const MemberType& type);
    int32_t IdOf(const OutObject* object, bool* firstTime);

    void U8(uint8_t v) { out_.push_back(v); }
    void I32(int32_t v) { Bits(static_cast<uint32_t>(v), 4); }
    void Bits(uint64_t v, int size);
    void String(const std::string& s);
    void PrimitiveBits(const Primitive& p);

    std::vector<uint8_t> out_;
    int32_t next_ = 1;
    std::unordered_map<const OutObject*, int32_t> ids_;
    std::unordered_map<std::string, int32_t> strings_;
    std::unordered_map<std::string, int32_t> libraries_;
    struct Layout {
        int32_t objectId;
        const OutObject* first;
    };
    std::unordered_map<std::string, Layout> layouts_;
    // Layouts known to be written, by the object that carries them: metadata id.
    std::unordered_map<const OutObject*, int32_t> written_;
    std::deque<const OutObject*> queue_;
};

}  // namespace facet::nrbf
