/*
 * Writes the fixed parts of the stream's records: header, root class, comparer, dictionary, pairs
 * array and keys. Each method appends at the current position, so the calls must come in stream
 * order, with Header first and RootClass next. The templates in the header choose the type names
 * and add the pair values between these calls.
 */
#include "progress/direct_writer.h"

#include "progress/record_codec.h"

namespace facet::nrbf {

std::vector<uint8_t> DirectWriter::Take() {
    // Grow leaves spare room behind the written bytes, so the tail is cut off first. The position
    // is not reset: the writer is finished after this.
    bytes_.resize(pos_);
    return std::move(bytes_);
}

void DirectWriter::Raw(std::string_view s) {
    if (!s.empty())
        std::memcpy(Grow(s.size()), s.data(), s.size());
}

void DirectWriter::Length(size_t size) {
    auto n = static_cast<uint32_t>(size);
    // Seven bits a byte, lowest first, with the top bit meaning more follow: 300 becomes 0xAC,
    // 0x02.
    while (n >= 0x80) {
        U8(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    U8(static_cast<uint8_t>(n));
}

void DirectWriter::Header() {
    Type(RecordType::SerializedStreamHeader);
    I32(1);
    I32(-1);
    I32(1);
    I32(0);
}

void DirectWriter::RootClass(const char* className, size_t memberCount) {
    // Ids 1 and 2 are given out below, so later objects start at 3.
    next = 3;
    Type(RecordType::BinaryLibrary);
    I32(2);
    String(kGameLibrary);
    Type(RecordType::ClassWithMembersAndTypes);
    I32(1);
    String(className);
    I32(static_cast<int32_t>(memberCount));
}

void DirectWriter::Comparer(int32_t id) {
    Type(RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    String(DirectTypeNames::Get().comparer);
    I32(0);
}

void DirectWriter::DictionaryRecord(const std::string& dictName, const std::string& pairName,
                                    bool pairs, int32_t id, int32_t version, int32_t comparerId,
                                    int32_t hashSize, int32_t pairsId) {
    Type(RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    String(dictName);
    // Without pairs the fourth member is absent altogether, so count, names, types and values must
    // all follow the same flag.
    I32(pairs ? 4 : 3);
    String("Version");
    String("Comparer");
    String("HashSize");
    if (pairs)
        String("KeyValuePairs");
    Binary(BinaryType::Primitive);
    Binary(BinaryType::SystemClass);
    Binary(BinaryType::Primitive);
    if (pairs)
        Binary(BinaryType::SystemClass);
    Primitive(PrimitiveType::Int32);
    String(DirectTypeNames::Get().comparer);
    Primitive(PrimitiveType::Int32);
    if (pairs) {
        // The array type's name is the pair's followed by "[]".
        Length(pairName.size() + 2);
        Raw(pairName);
        Raw("[]");
    }
    I32(version);
    Reference(comparerId);
    I32(hashSize);
    if (pairs)
        Reference(pairsId);
}

void DirectWriter::PairsArray(const std::string& pairName, int32_t id, size_t count) {
    Type(RecordType::BinaryArray);
    I32(id);
    U8(0);  // a single-dimension array
    I32(1);
    I32(static_cast<int32_t>(count));
    Binary(BinaryType::SystemClass);
    String(pairName);
}

// Spells out the pair layout once; Pairs then writes later pairs as a reference to this id.
void DirectWriter::FirstPair(const std::string& pairName, int32_t id, PrimitiveType value) {
    Type(RecordType::SystemClassWithMembersAndTypes);
    I32(id);
    String(pairName);
    I32(2);
    String("key");
    String("value");
    Binary(BinaryType::String);
    Binary(BinaryType::Primitive);
    Primitive(value);
}

void DirectWriter::Key(const std::string& key, int32_t earlierId) {
    if (earlierId != 0) {
        ++next;  // the runtime spends an id on a string it already wrote, too
        Reference(earlierId);
        return;
    }
    const int32_t stringId = next++;
    // A key written as a reference adds nothing here, so keyIds can be shorter than the
    // dictionary.
    if (keepKeyIds)
        keyIds.push_back(stringId);
    Type(RecordType::BinaryObjectString);
    I32(stringId);
    String(key);
}

}  // namespace facet::nrbf
