/*
 * Writes and reads the two progress records as one fixed sequence of binary records, without
 * building an object graph. Encoding hands out object ids by hand, in the order the references and
 * objects need them. Decoding walks the same sequence, skips names, ids and type codes unchecked,
 * then encodes the result again and accepts it only if the bytes are identical. A change to the
 * encoder therefore also changes which files the decoder takes; a refusal is an empty result, not
 * an error.
 */
#include "progress/direct_record_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "progress/analytics_progress_codec.h"
#include "progress/direct_cursor.h"
#include "progress/direct_type_names.h"
#include "progress/direct_writer.h"
#include "progress/nrbf/nrbf_byte_reader.h"
#include "progress/nrbf/nrbf_types.h"
#include "progress/user_progress_codec.h"

namespace facet {

namespace {

using nrbf::BinaryType;
using nrbf::DirectCursor;
using nrbf::DirectTypeNames;
using nrbf::DirectValueKind;
using nrbf::DirectWriter;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Encode writes the values, and DecodeProgress reads them, in this order: eight integers, the
// money, the time, then the two dictionaries. A change here has to be made in the type codes and
// in both value lists too.
constexpr const char* kProgressMembers[] = {"PenLevel",          "SpeedLevel",      "WidthLevel",
                                            "RewardLevel",       "SellLevel",       "CurrentLevel",
                                            "CurrentLevelValue", "LastSeenPicture", "Money",
                                            "LastClosedTime",    "SoldCount",       "PicStarted"};

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Packs the kind into the top two bits above 62 bits of ticks: Utc (1) sets bit 62, Local (2) sets
// bit 63.
uint64_t DateTimeBits(const DateTime& t) {
    return (static_cast<uint64_t>(t.ticks) & kTicksMask) | (static_cast<uint64_t>(t.kind) << 62);
}

// Enough room for the fixed records and every key, so that a save allocates about once.
size_t EstimatedSize(size_t keys, size_t keyBytes) {
    return 2048 + keys * 24 + keyBytes;
}

template <typename V>
size_t KeyBytes(const OrderedDictionary<V>& d) {
    size_t n = 0;
    for (const auto& e : d)
        n += e.first.size();
    return n;
}

// A dictionary's record as the writer lays it out: version, hash size and whether pairs follow.
struct DictionaryHead {
    int32_t version = 0;
    int32_t hashSize = 0;
    bool pairs = false;
};

// The names and type codes are skipped here: writing the record back checks them all.
template <typename V>
bool ReadDictionaryHead(DirectCursor& in, DictionaryHead& head) {
    if (!in.Expect(RecordType::SystemClassWithMembersAndTypes))
        return false;
    in.I32();
    if (!in.ExpectString(DirectTypeNames::Get().Dict<V>()))
        return false;
    // Three members are version, comparer and hash size; the fourth, the pair array, is there only
    // when pairs follow.
    const int32_t members = in.I32();
    if (members != 3 && members != 4)
        return false;
    head.pairs = members == 4;
    in.SkipStrings(members);
    // Passes over one type code per member and the primitive code of the version. What follows are
    // the comparer's type name, the hash size's primitive code and, if present, the pair array's
    // type name.
    in.Skip(static_cast<size_t>(members) + 1);
    in.String();
    in.U8();
    if (head.pairs)
        in.String();
    // The values come in member order: version, reference to the comparer, hash size, reference to
    // the pairs. The pairs themselves stand further on in the stream, so the head has to be kept
    // until then.
    head.version = in.I32();
    if (!in.Expect(RecordType::MemberReference))
        return false;
    in.I32();
    head.hashSize = in.I32();
    if (head.pairs) {
        if (!in.Expect(RecordType::MemberReference))
            return false;
        in.I32();
    }
    return in.ok;
}

// Where a dictionary's keys came from: the ids of the strings read for them, in order (rising,
// as the formatter numbers them), so that a later dictionary's reference to one finds its key.
struct KeyStrings {
    bool keep = false;
    std::vector<int32_t> ids;
};

template <typename V, typename Earlier>
bool ReadPairs(DirectCursor& in, const DictionaryHead& head, OrderedDictionary<V>& d,
               KeyStrings& strings, const Earlier& earlier) {
    if (head.pairs) {
        if (!in.Expect(RecordType::BinaryArray))
            return false;
        in.Skip(4 + 1 + 4);  // id, single dimension, rank
        // The smallest pair takes 9 bytes for a class record with its two ids, 5 for a key
        // reference and 1 for a bool, which makes 15. Testing the count before Reserve keeps a
        // damaged one from asking for a huge allocation.
        const int32_t count = in.I32();
        // At least 15 bytes a pair: a count past that cannot be in the file.
        if (!in.ok || count < 0 || static_cast<size_t>(count) > in.remaining() / 15)
            return false;
        in.U8();
        in.String();
        d.Reserve(static_cast<size_t>(count));
        if (strings.keep)
            strings.ids.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            // The first pair carries the full class description and later ones only point back to
            // it, so either form in the other's place is refused.
            const uint8_t record = in.U8();
            if (record == static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes) &&
                i == 0) {
                in.I32();
                in.String();
                if (in.I32() != 2)
                    return false;
                in.SkipStrings(2);
                // Two type codes, for key and value, and the value's primitive code; a string key
                // has no further type information.
                in.Skip(3);
            } else if (record == static_cast<uint8_t>(RecordType::ClassWithId) && i > 0) {
                // The pair's own id and the id of the class description it reuses, four bytes
                // each.
                in.Skip(8);
            } else {
                return false;
            }
            const uint8_t keyRecord = in.U8();
            std::string_view key;
            if (keyRecord == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
                const int32_t id = in.I32();
                key = in.String();
                if (!in.ok || !nrbf::IsValidUtf8(key))
                    return false;
                if (strings.keep)
                    strings.ids.push_back(id);
            } else if (keyRecord == static_cast<uint8_t>(RecordType::MemberReference)) {
                // The key repeats a string read earlier, so only its id is stored. The lookup
                // returns null for an unknown id, which ends the direct read.
                const std::string* same = earlier(in.I32());
                if (same == nullptr)
                    return false;
                key = *same;
            } else {
                return false;
            }
            V value{};
            if constexpr (std::is_same_v<V, bool>)
                value = in.U8() != 0;
            else
                value = static_cast<V>(in.Bits(DirectValueKind<V>::kSize));
            if (!in.ok || !d.Add(key, value))
                return false;
        }
    }
    // Set after the pairs are added, so that the file's version is the one that stays. A
    // dictionary without pairs takes this path too and keeps only its version and hash size.
    d.set_modifications(head.version);
    if (head.hashSize >= d.buckets())
        d.set_buckets(head.hashSize);
    return in.ok;
}

const std::string* NoEarlierKey(int32_t) {
    return nullptr;
}

// The library record and the root's class record up to its member names.
bool ReadRootStart(DirectCursor& in, const char* className, int32_t members) {
    in.Skip(17);  // the stream header
    if (!in.Expect(RecordType::BinaryLibrary))
        return false;
    in.I32();
    in.String();
    if (!in.Expect(RecordType::ClassWithMembersAndTypes))
        return false;
    in.I32();
    // The operands must stay in this order, because each one moves the cursor: first the name,
    // then the member count.
    return in.ExpectString(className) && in.I32() == members && in.ok;
}

// The comparer both dictionaries share.
bool ReadComparer(DirectCursor& in) {
    if (!in.Expect(RecordType::SystemClassWithMembersAndTypes))
        return false;
    in.I32();
    in.String();
    // The member count. Nothing more is read for the comparer, so the next record has to start
    // right here.
    in.I32();
    return in.ok;
}

bool SameBytes(const std::vector<uint8_t>& written, std::span<const uint8_t> read) {
    return written.size() == read.size() &&
           std::memcmp(written.data(), read.data(), read.size()) == 0;
}

}  // namespace

std::vector<uint8_t> DirectRecordCodec::Encode(const UserProgress& r) {
    // The started flags are optional and count as nothing when absent.
    const size_t keys = r.SoldCount.size() + (r.PicStarted ? r.PicStarted->size() : 0);
    DirectWriter out(EstimatedSize(
        keys, KeyBytes(r.SoldCount) + (r.PicStarted ? KeyBytes(*r.PicStarted) : size_t{0})));
    const DirectTypeNames& names = DirectTypeNames::Get();
    out.Header();
    out.RootClass(UserProgressCodec::kClassName, std::size(kProgressMembers));
    for (const char* m : kProgressMembers)
        out.String(m);
    // Ten primitive members, whose codes follow as eight Int32, one Double and one DateTime, and
    // then the two dictionaries, which are described by type name instead.
    for (int i = 0; i < 10; ++i)
        out.Binary(BinaryType::Primitive);
    out.Binary(BinaryType::SystemClass);
    out.Binary(BinaryType::SystemClass);
    for (int i = 0; i < 8; ++i)
        out.Primitive(PrimitiveType::Int32);
    out.Primitive(PrimitiveType::Double);
    out.Primitive(PrimitiveType::DateTime);
    out.String(names.dictInt);
    out.String(names.dictBool);
    out.I32(2);  // the game's library
    for (int32_t v : {r.PenLevel, r.SpeedLevel, r.WidthLevel, r.RewardLevel, r.SellLevel,
                      r.CurrentLevel, r.CurrentLevelValue, r.LastSeenPicture})
        out.I32(v);
    out.Bits(std::bit_cast<uint64_t>(r.Money), 8);
    out.Bits(DateTimeBits(r.LastClosedTime), 8);

    // Ids are reserved before the objects they name are written, because the references come
    // first. If the next free id is n and both dictionaries are present, the sold counts get n,
    // the flags n + 1, the comparer n + 2 and the sold pairs n + 3. Moving an increment changes
    // the bytes.
    const int32_t soldId = out.next++;
    out.Reference(soldId);
    const bool started = r.PicStarted.has_value();
    int32_t startedId = 0;
    if (started) {
        startedId = out.next++;
        out.Reference(startedId);
    } else {
        out.Type(RecordType::ObjectNull);
    }
    const int32_t comparerId = out.next++;
    // Buckets decide this, not the number of keys: a dictionary that has buckets but no keys still
    // gets its pair array.
    const bool soldPairs = r.SoldCount.buckets() > 0;
    const int32_t soldPairsId = soldPairs ? out.next++ : 0;
    out.Dictionary(r.SoldCount, soldId, comparerId, soldPairsId);
    bool startedPairs = false;
    int32_t startedPairsId = 0;
    if (started) {
        if (soldPairs)
            ++out.next;  // spent by the runtime before the next dictionary
        startedPairs = r.PicStarted->buckets() > 0;
        startedPairsId = startedPairs ? out.next++ : 0;
        out.Dictionary(*r.PicStarted, startedId, comparerId, startedPairsId);
    }
    // The objects follow in the order the decoder expects: both dictionary heads, the shared
    // comparer, then the pair arrays.
    out.Comparer(comparerId);
    // Zero means that no earlier string exists for the key.
    const auto none = [](const std::string&) { return int32_t{0}; };
    // Key ids are collected during the sold pairs only when started flags will look them up.
    out.keepKeyIds = startedPairs && !r.PicStarted->empty();
    if (soldPairs)
        out.Pairs(r.SoldCount, soldPairsId, none);
    if (startedPairs) {
        // A started flag under a name the sold counts also hold refers to that key's string.
        const std::vector<int32_t> soldKeyIds = std::move(out.keyIds);
        const auto earlier = [&](const std::string& key) -> int32_t {
            // A key's index in the sold counts is also the index of its string id, since both
            // follow the order of writing. The size test covers sold counts written without pairs,
            // where no ids were collected.
            const auto index = r.SoldCount.IndexOf(key);
            return index && *index < soldKeyIds.size() ? soldKeyIds[*index] : 0;
        };
        out.keepKeyIds = false;
        out.Pairs(*r.PicStarted, startedPairsId, earlier);
    }
    out.Type(RecordType::MessageEnd);
    return out.Take();
}

// Same scheme with a single dictionary: from a next free id n, the dictionary takes n, the
// comparer n + 1 and the pairs, if any, n + 2.
std::vector<uint8_t> DirectRecordCodec::Encode(const AnalyticsProgress& r) {
    DirectWriter out(EstimatedSize(r.LongValues.size(), KeyBytes(r.LongValues)));
    out.Header();
    out.RootClass(AnalyticsProgressCodec::kClassName, 1);
    out.String("LongValues");
    out.Binary(BinaryType::SystemClass);
    out.String(DirectTypeNames::Get().dictLong);
    out.I32(2);  // the game's library
    const int32_t id = out.next++;
    out.Reference(id);
    const int32_t comparerId = out.next++;
    const bool pairs = r.LongValues.buckets() > 0;
    const int32_t pairsId = pairs ? out.next++ : 0;
    out.Dictionary(r.LongValues, id, comparerId, pairsId);
    out.Comparer(comparerId);
    if (pairs)
        out.Pairs(r.LongValues, pairsId, [](const std::string&) { return int32_t{0}; });
    out.Type(RecordType::MessageEnd);
    return out.Take();
}

std::optional<UserProgress> DirectRecordCodec::DecodeProgress(std::span<const uint8_t> bytes) {
    DirectCursor in(bytes);
    if (!ReadRootStart(in, UserProgressCodec::kClassName, 12))
        return std::nullopt;
    // Member names, their 12 binary and 10 primitive type codes, the two dictionaries' type
    // names and the library id: checked by writing back.
    in.SkipStrings(12);
    in.Skip(22);
    in.SkipStrings(2);
    in.I32();
    UserProgress r;
    for (int32_t* field : {&r.PenLevel, &r.SpeedLevel, &r.WidthLevel, &r.RewardLevel, &r.SellLevel,
                           &r.CurrentLevel, &r.CurrentLevelValue, &r.LastSeenPicture})
        *field = in.I32();
    r.Money = std::bit_cast<double>(in.Bits(8));
    const uint64_t time = in.Bits(8);
    r.LastClosedTime.ticks = static_cast<int64_t>(time & kTicksMask);
    // Two bits can hold 0 to 3, but only 0 to 2 are kinds, so 3 is turned away below before the
    // cast to the enum.
    const auto kind = static_cast<uint8_t>(time >> 62);
    // What the general reader reports on (or refuses) is left to it.
    if (!std::isfinite(r.Money) || r.Money < 0 || kind == 3 ||
        r.LastClosedTime.ticks > DateTime::kMaxTicks)
        return std::nullopt;
    r.LastClosedTime.kind = static_cast<DateTime::Kind>(kind);
    if (!in.Expect(RecordType::MemberReference))
        return std::nullopt;
    in.I32();
    // Unlike the sold counts, which must be a reference, the flags may be a null record, and then
    // they have neither head nor pairs in the stream.
    const uint8_t startedRecord = in.U8();
    const bool started = startedRecord == static_cast<uint8_t>(RecordType::MemberReference);
    if (started)
        in.I32();
    else if (startedRecord != static_cast<uint8_t>(RecordType::ObjectNull))
        return std::nullopt;
    // Both heads come before the comparer and both pair arrays after it, so the heads wait here
    // until their pairs are reached.
    DictionaryHead soldHead;
    DictionaryHead startedHead;
    if (!ReadDictionaryHead<int32_t>(in, soldHead))
        return std::nullopt;
    if (started) {
        if (!ReadDictionaryHead<bool>(in, startedHead))
            return std::nullopt;
    } else {
        // An absent dictionary has to stay distinct from an empty one, or encoding again would
        // write a reference instead of the null record. The branch with flags reads into the
        // dictionary a new record already holds.
        r.PicStarted.reset();
    }
    if (!ReadComparer(in))
        return std::nullopt;
    KeyStrings soldKeys;
    soldKeys.keep = started && startedHead.pairs;
    // NoEarlierKey refuses key references here, so each sold key brings its own string id and the
    // ids line up with the keys by position.
    if (!ReadPairs(in, soldHead, r.SoldCount, soldKeys, NoEarlierKey))
        return std::nullopt;
    if (started) {
        // A started flag may name a sold count's key by the id of its string.
        const auto earlier = [&](int32_t id) -> const std::string* {
            // The binary search relies on rising ids. With ids {7, 9, 11}, a reference to 9 lands
            // on position 1 and so yields the second sold key.
            const auto it = std::lower_bound(soldKeys.ids.begin(), soldKeys.ids.end(), id);
            if (it == soldKeys.ids.end() || *it != id)
                return nullptr;
            return &(r.SoldCount.begin() + (it - soldKeys.ids.begin()))->first;
        };
        KeyStrings startedKeys;
        if (!ReadPairs(in, startedHead, *r.PicStarted, startedKeys, earlier))
            return std::nullopt;
    }
    // Bytes left after the end record also refuse the file; the general reader then takes it and
    // can report them.
    if (!in.Expect(RecordType::MessageEnd) || !in.AtEnd())
        return std::nullopt;
    // This comparison stands in for all the checks skipped above: a different name, id or type
    // code in the file shows up as a differing byte.
    if (!SameBytes(Encode(r), bytes))
        return std::nullopt;
    return r;
}

std::optional<AnalyticsProgress> DirectRecordCodec::DecodeAnalytics(
    std::span<const uint8_t> bytes) {
    DirectCursor in(bytes);
    if (!ReadRootStart(in, AnalyticsProgressCodec::kClassName, 1))
        return std::nullopt;
    in.String();  // the member's name, its type code, its type's name and the library id
    in.U8();
    in.String();
    in.I32();
    if (!in.Expect(RecordType::MemberReference))
        return std::nullopt;
    in.I32();
    DictionaryHead head;
    // With one dictionary the comparer follows its head directly, and the pairs come after it.
    if (!ReadDictionaryHead<int64_t>(in, head) || !ReadComparer(in))
        return std::nullopt;
    AnalyticsProgress r;
    // `keep` stays false, as no later dictionary refers to these keys.
    KeyStrings keys;
    if (!ReadPairs(in, head, r.LongValues, keys, NoEarlierKey))
        return std::nullopt;
    if (!in.Expect(RecordType::MessageEnd) || !in.AtEnd())
        return std::nullopt;
    if (!SameBytes(Encode(r), bytes))
        return std::nullopt;
    return r;
}

}  // namespace facet
