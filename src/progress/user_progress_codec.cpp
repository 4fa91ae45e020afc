/*
 * Converts a progress record to bytes and back. Encoding goes straight through DirectRecordCodec,
 * while ToObject describes the same record as an object graph. Decoding tries the direct codec
 * first and falls back to the general reader, whose graph is then taken apart member by member:
 * most gaps and odd values are replaced and noted for the caller, but a date out of range throws.
 * The integer field table and the tick mask serve both directions, which keeps writing and reading
 * in step.
 */
#include "progress/user_progress_codec.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "progress/direct_record_codec.h"
#include "progress/nrbf/nrbf_dictionary.h"
#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/record_codec.h"

namespace facet {

namespace {

using nrbf::PrimitiveType;

struct IntField {
    const char* name;
    int32_t UserProgress::*field;
};

// ToObject writes these members in table order, so the order is part of the layout; Decode looks
// them up by name.
constexpr std::array<IntField, 8> kIntFields = {{
    {"PenLevel", &UserProgress::PenLevel},
    {"SpeedLevel", &UserProgress::SpeedLevel},
    {"WidthLevel", &UserProgress::WidthLevel},
    {"RewardLevel", &UserProgress::RewardLevel},
    {"SellLevel", &UserProgress::SellLevel},
    {"CurrentLevel", &UserProgress::CurrentLevel},
    {"CurrentLevelValue", &UserProgress::CurrentLevelValue},
    {"LastSeenPicture", &UserProgress::LastSeenPicture},
}};

// The low 62 bits of a stored date hold the ticks and the top two the kind.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// A kind with value 1 and 5 ticks gives 0x4000000000000005. The mask keeps stray high tick bits
// from altering the kind.
uint64_t DateTimeToBits(const DateTime& t) {
    return (static_cast<uint64_t>(t.ticks) & kTicksMask) | (static_cast<uint64_t>(t.kind) << 62);
}

}  // namespace

std::vector<uint8_t> UserProgressCodec::Encode(const UserProgress& record) {
    return DirectRecordCodec::Encode(record);
}

nrbf::OutObject UserProgressCodec::ToObject(const UserProgress& record) {
    nrbf::OutObject root;
    root.className = kClassName;
    root.library = nrbf::kGameLibrary;
    for (const auto& f : kIntFields) {
        root.members.push_back({f.name, nrbf::PrimitiveMember(PrimitiveType::Int32),
                                nrbf::OutValue::Of(nrbf::Int32Value(record.*(f.field)))});
    }
    root.members.push_back({"Money", nrbf::PrimitiveMember(PrimitiveType::Double),
                            nrbf::OutValue::Of(nrbf::DoubleValue(record.Money))});
    root.members.push_back(
        {"LastClosedTime", nrbf::PrimitiveMember(PrimitiveType::DateTime),
         nrbf::OutValue::Of(nrbf::DateTimeBits(DateTimeToBits(record.LastClosedTime)))});
    // Both dictionaries are given this one comparer object, so the graph holds a shared reference
    // instead of two comparers.
    const nrbf::OutRef comparer = nrbf::StringComparer();
    const nrbf::OutRef sold = nrbf::WriteDictionary(record.SoldCount, comparer);
    root.members.push_back(
        {"SoldCount", nrbf::SystemClassMember(sold->className), nrbf::OutValue::Obj(sold)});
    // The member's type is the dictionary's even when it is null.
    const OrderedDictionary<bool> none;
    // A null PicStarted still goes through WriteDictionary, as an empty one, only to obtain the
    // class name; the value written is then Null.
    const nrbf::OutRef started =
        nrbf::WriteDictionary(record.PicStarted ? *record.PicStarted : none, comparer);
    root.members.push_back(
        {"PicStarted", nrbf::SystemClassMember(started->className),
         record.PicStarted ? nrbf::OutValue::Obj(started) : nrbf::OutValue::Null()});
    return root;
}

DecodedUserProgress UserProgressCodec::Decode(std::span<const uint8_t> bytes) {
    // The usual layout straight into the record; anything else through the object graph.
    if (auto direct = DirectRecordCodec::DecodeProgress(bytes)) {
        // A direct decode leaves the notes empty and soldCountWasNull false.
        DecodedUserProgress out;
        out.record = std::move(*direct);
        return out;
    }
    return Decode(nrbf::Reader::Read(bytes));
}

DecodedUserProgress UserProgressCodec::Decode(const nrbf::Graph& graph) {
    const nrbf::Object& root = nrbf::RootOfClass(graph, kClassName);
    DecodedUserProgress out;
    if (graph.trailingBytes > 0) {
        out.notes.push_back(std::to_string(graph.trailingBytes) +
                            " bytes after the end of the record were ignored");
    }
    UserProgress& r = out.record;
    // A member the file lacks keeps its default, as the runtime's reader leaves such a field.
    const auto missing = [&](const char* name) {
        out.notes.push_back(std::string("member ") + name + " is missing; read as its default");
    };
    for (const auto& f : kIntFields) {
        if (const auto* v = nrbf::OptionalPrimitiveMember(root, f.name, PrimitiveType::Int32))
            r.*(f.field) = v->AsInt32();
        else
            missing(f.name);
    }
    if (const auto* v = nrbf::OptionalPrimitiveMember(root, "Money", PrimitiveType::Double))
        r.Money = v->AsDouble();
    else
        missing("Money");
    // Money is added to and compared every frame: an amount that is not finite or is below 0
    // would stay wrong for good, so it starts again from nothing.
    if (!std::isfinite(r.Money) || r.Money < 0) {
        // The note is made before the reset so that it shows the rejected amount. NaN needs the
        // isfinite test, since NaN < 0 is false.
        out.notes.push_back(fmt::format("Money was {}; read as 0", r.Money));
        r.Money = 0;
    }
    if (const auto* v =
            nrbf::OptionalPrimitiveMember(root, "LastClosedTime", PrimitiveType::DateTime)) {
        const uint64_t bits = v->bits;
        r.LastClosedTime.ticks = static_cast<int64_t>(bits & kTicksMask);
        // The mask rules out negative ticks, but 62 bits can still hold more than kMaxTicks, so
        // the upper bound needs its own check.
        if (r.LastClosedTime.ticks > DateTime::kMaxTicks) {
            throw nrbf::NrbfError(root.offset, root.Describe(),
                                  "LastClosedTime is past the year 9999");
        }
        // The shift leaves 0 to 3. As 3 becomes Local here, encoding the record again does not
        // bring the ambiguous kind back.
        const auto kind = static_cast<uint8_t>(bits >> 62);
        // Kind 3 is the runtime's local time in a repeated daylight-saving hour: still local.
        r.LastClosedTime.kind =
            kind == 3 ? DateTime::Kind::Local : static_cast<DateTime::Kind>(kind);
        if (kind == 3)
            out.notes.push_back("LastClosedTime had the ambiguous-local kind; read as local");
    } else {
        missing("LastClosedTime");
    }

    // Missing and null are told apart only for the notes: either way SoldCount stays empty and
    // soldCountWasNull is set.
    const nrbf::Value* soldMember = nrbf::OptionalMember(root, "SoldCount");
    if (soldMember == nullptr)
        missing("SoldCount");
    auto sold =
        soldMember ? nrbf::ReadDictionary<int32_t>(graph, *soldMember, "SoldCount") : std::nullopt;
    if (sold) {
        r.SoldCount = std::move(*sold);
    } else {
        out.soldCountWasNull = true;
        if (soldMember != nullptr)
            out.notes.push_back("SoldCount was null; read as empty");
    }
    if (const nrbf::Value* started = nrbf::OptionalMember(root, "PicStarted")) {
        r.PicStarted = nrbf::ReadDictionary<bool>(graph, *started, "PicStarted");
    } else {
        // A new record starts with an empty dictionary, not null, so a missing member has to be
        // reset explicitly to match a reference field left unset. A member that is present but
        // null also ends as null, without a note.
        missing("PicStarted");
        r.PicStarted.reset();
    }
    return out;
}

}  // namespace facet
