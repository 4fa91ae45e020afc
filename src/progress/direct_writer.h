#pragma once
// Writes the records of a binary object stream straight into a byte buffer, in the order and
// with the object ids the runtime's formatter uses: one id counter from 1, structs numbered
// negatively inline, a string id for every key, and one id spent after a dictionary with pairs
// before the next dictionary. Used for the two record files, whose shapes are fixed.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "progress/direct_type_names.h"
#include "progress/nrbf/nrbf_types.h"
#include "progress/ordered_dictionary.h"

namespace facet::nrbf {

class DirectWriter {
  public:
    explicit DirectWriter(size_t reserve) { bytes_.resize(reserve); }
    int32_t next = 1;  // the next object id

    bool keepKeyIds = false;      // whether Pairs records the ids of the keys it writes
    std::vector<int32_t> keyIds;  // of those keys, in order

    std::vector<uint8_t> Take();
    void U8(uint8_t v) { *Grow(1) = v; }
    void Type(RecordType t) { U8(static_cast<uint8_t>(t)); }
    void Binary(BinaryType t) { U8(static_cast<uint8_t>(t)); }
    void Primitive(PrimitiveType t) { U8(static_cast<uint8_t>(t)); }
    void I32(int32_t v) { Bits(static_cast<uint32_t>(v), 4); }
    void Bits(uint64_t v, int size) {
        // Little-endian on every machine the game runs on: the low bytes are the value's.
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(Grow(static_cast<size_t>(size)), &v, static_cast<size_t>(size));
    }
    void Raw(std::string_view s);
    void Length(size_t size);
    void String(std::string_view s) {
        Length(s.size());
        Raw(s);
    }
    void Reference(int32_t id) {
        Type(RecordType::MemberReference);
        I32(id);
    }

    void Header();
    // The root's library record and the start of its class record: the root is object 1 and
    // the library 2.
    void RootClass(const char* className, size_t memberCount);
    void Comparer(int32_t id);

    // A dictionary's own record; its comparer and pairs array get the ids given.
    template <typename V>
    void Dictionary(const OrderedDictionary<V>& d, int32_t id, int32_t comparerId,
                    int32_t pairsId) {
        DictionaryRecord(DirectTypeNames::Get().Dict<V>(), DirectTypeNames::Get().Pair<V>(),
                         d.buckets() > 0, id, d.modifications(), comparerId, d.buckets(), pairsId);
    }

    // The pairs array; each key takes the next id, each pair a negative one. `earlier(key)`
    // gives the id of a string already written for that key (another dictionary's), which is
    // referred to rather than repeated, or 0.
    template <typename V, typename Earlier>
    void Pairs(const OrderedDictionary<V>& d, int32_t id, const Earlier& earlier) {
        const std::string& pairName = DirectTypeNames::Get().Pair<V>();
        PairsArray(pairName, id, d.size());
        int32_t firstPair = 0;
        for (const auto& [key, value] : d) {
            const int32_t pairId = -(next++);
            if (firstPair == 0) {
                firstPair = pairId;
                FirstPair(pairName, pairId, DirectValueKind<V>::kPrimitive);
            } else {
                Type(RecordType::ClassWithId);
                I32(pairId);
                I32(firstPair);
            }
            Key(key, earlier(key));
            if constexpr (std::is_same_v<V, bool>)
                U8(value ? 1 : 0);
            else
                Bits(static_cast<uint64_t>(value), DirectValueKind<V>::kSize);
        }
    }

  private:
    uint8_t* Grow(size_t n) {
        if (pos_ + n > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, pos_ + n));
        uint8_t* at = bytes_.data() + pos_;
        pos_ += n;
        return at;
    }
    void DictionaryRecord(const std::string& dictName, const std::string& pairName, bool pairs,
                          int32_t id, int32_t version, int32_t comparerId, int32_t hashSize,
                          int32_t pairsId);
    void PairsArray(const std::string& pairName, int32_t id, size_t count);
    void FirstPair(const std::string& pairName, int32_t id, PrimitiveType value);
    void Key(const std::string& key, int32_t earlierId);

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace facet::nrbf
