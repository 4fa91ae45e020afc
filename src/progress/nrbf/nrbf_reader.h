#pragma once
// Reads a binary object stream (header, libraries, objects, message end) into a Graph. The bytes
// are untrusted: nesting is bounded, nothing is allocated from a count before the bytes for it
// are there, ids are resolved through a map and every reference is checked. Any fault throws
// NrbfError with one line naming the byte offset and the record.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/nrbf/nrbf_byte_reader.h"
#include "progress/nrbf/nrbf_graph.h"

namespace facet::nrbf {

class Reader {
  public:
    static constexpr int kMaxDepth = 64;
    // Nulls a stream may spell as a count (ObjectNullMultiple) rather than byte by byte.
    static constexpr size_t kMaxCountedNulls = 1 << 16;
    // Member and element values in one stream: bounds the memory a small file can ask for (a
    // progress record with 1,000 keys has about 3,000).
    static constexpr size_t kMaxValues = 1 << 21;

    static Graph Read(std::span<const uint8_t> bytes);

  private:
    explicit Reader(std::span<const uint8_t> bytes) : in_(bytes) {}

    void Header();
    void Records();
    // A record standing for a member or element value; `nullRun` receives the count of an
    // ObjectNullMultiple record (arrays only).
    Value ValueRecord(int depth, size_t* nullRun);
    // Class, array and string records; returns the new object's id.
    int32_t ObjectRecord(uint8_t code, size_t start, int depth);
    void Library(size_t start);

    std::shared_ptr<ClassLayout> ClassInfo();
    void MemberTypes(ClassLayout& layout);
    MemberType AdditionalInfo(BinaryType binary);
    PrimitiveType PrimitiveCode();
    Primitive ReadPrimitive(PrimitiveType type);
    void ClassValues(Object& object, int depth);
    void ArrayElements(Object& array, int64_t count, int depth);
    int32_t NewId(const char* what);
    void Register(int32_t id, Object object);
    void Enter(uint8_t code);

    ByteReader in_;
    Graph graph_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    struct PendingReference {
        int32_t id;
        size_t offset;
    };
    std::vector<PendingReference> references_;
    size_t countedNulls_ = 0;
    size_t values_ = 0;
    void Budget(int64_t count);
};

}  // namespace facet::nrbf
