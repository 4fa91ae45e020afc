/*
 * Turns the two save records into order-keeping JSON and back. Outward, file bytes become a graph,
 * the root class name picks a codec, and From lists the decoded record as it stands, null
 * dictionaries and non-finite money included. Inward, Parse reads the text, KindOf picks the
 * record, and ToProgress or ToAnalytics checks the set of fields before any value, then hands a
 * typed record to the codec. The inward path is the stricter one, and the first bad field ends it
 * with a RecordJsonError. Nothing is kept between calls.
 */
#include "progress/record_json.h"

#include <cmath>
#include <limits>

#include "progress/nrbf/nrbf_error.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/strict_json_parser.h"

namespace facet {

namespace {

using Json = nlohmann::ordered_json;

// Paired by index with kIntMembers, and the order in which From writes these fields. A new field
// needs an entry in both arrays and in the list ToProgress passes to ExpectFields. The upgrade
// levels must stay in front, because ToProgress picks the lower bound by index.
constexpr const char* kIntFields[] = {"PenLevel",          "SpeedLevel",     "WidthLevel",
                                      "RewardLevel",       "SellLevel",      "CurrentLevel",
                                      "CurrentLevelValue", "LastSeenPicture"};

// The first five are the upgrade tracks' levels.
constexpr size_t kUpgradeLevelFields = 5;

// Every entry has the same type, so a swapped pair would still compile and put values under the
// wrong names.
int32_t UserProgress::*const kIntMembers[] = {
    &UserProgress::PenLevel,          &UserProgress::SpeedLevel,     &UserProgress::WidthLevel,
    &UserProgress::RewardLevel,       &UserProgress::SellLevel,      &UserProgress::CurrentLevel,
    &UserProgress::CurrentLevelValue, &UserProgress::LastSeenPicture};

[[noreturn]] void Fail(const std::string& field, const std::string& fault) {
    throw RecordJsonError("field " + field + ": " + fault);
}

// Non-finite values must become strings here, because the library would print them as null, which
// MoneyFrom refuses.
Json MoneyJson(double money) {
    if (std::isnan(money))
        return "NaN";
    if (std::isinf(money))
        return money > 0 ? "Infinity" : "-Infinity";
    return money;
}

// Takes back the exact spellings MoneyJson writes, case included. A whole number such as 5 is
// accepted and becomes 5.0.
double MoneyFrom(const Json& j) {
    if (j.is_number())
        return j.get<double>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (s == "-Infinity")
            return -std::numeric_limits<double>::infinity();
    }
    Fail("Money", "expected a number (or \"NaN\", \"Infinity\", \"-Infinity\")");
}

// The game adds to money and compares it every frame: a value that is not a finite amount of
// at least 0 would stay wrong for good, so a save is not written with one.
double HoldableMoney(double money) {
    // Tested before the sign, since NaN < 0 is false and NaN would pass that check alone.
    if (!std::isfinite(money))
        Fail("Money", "the game cannot hold an amount that is not finite");
    if (money < 0)
        Fail("Money", "the game cannot hold a negative amount");
    return money;
}

template <typename V>
Json DictJson(const OrderedDictionary<V>* d) {
    if (d == nullptr)
        return nullptr;
    // Starts as an object so that an empty dictionary gives {} and stays distinct from null.
    Json o = Json::object();
    // Appended directly: the keys of a dictionary are distinct, and the map's own insert would
    // look each one up in the keys before it.
    auto& members = o.get_ref<Json::object_t&>();
    members.reserve(d->size());
    for (const auto& [k, v] : *d)
        members.emplace_back(k, v);
    return o;
}

int64_t IntegerFrom(const Json& j, const std::string& field, int64_t lo, int64_t hi) {
    const std::string range =
        "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi);
    // Handled before the signed case, because a value above the int64_t maximum would turn
    // negative if read as signed. For an int32_t field 3000000000 is compared as unsigned with
    // 2147483647 and refused. Only the upper bound is checked here, which relies on callers
    // passing a lo of at most 0 and a hi that is not negative.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(hi))
            Fail(field, range);
        return static_cast<int64_t>(j.get<uint64_t>());
    }
    // Numbers written with a fraction or exponent are floating point to the parser, so 5.0 is
    // refused although it is whole.
    if (!j.is_number_integer())
        Fail(field, range);
    const int64_t v = j.get<int64_t>();
    if (v < lo || v > hi)
        Fail(field, range);
    return v;
}

template <typename V>
OrderedDictionary<V> DictFrom(const Json& j, const std::string& field) {
    if (!j.is_object())
        Fail(field, "expected an object of keys and values");
    OrderedDictionary<V> d;
    for (const auto& [key, value] : j.items()) {
        // Names the entry in a fault, for example SoldCount["cat"].
        const std::string f = field + "[\"" + key + "\"]";
        // Booleans need their own branch: 0 and 1 are refused here, not converted.
        if constexpr (std::is_same_v<V, bool>) {
            if (!value.is_boolean())
                Fail(f, "expected true or false");
            d.Set(key, value.template get<bool>());
        } else {
            // The bounds are those of V itself, so the cast cannot lose anything.
            d.Set(key, static_cast<V>(IntegerFrom(value, f, std::numeric_limits<V>::min(),
                                                  std::numeric_limits<V>::max())));
        }
    }
    return d;
}

// Requires exactly the listed fields, in any order. It has to run before a caller indexes the
// JSON, because operator[] on a const value has no defined result for an absent key.
void ExpectFields(const Json& j, std::initializer_list<const char*> fields) {
    if (!j.is_object())
        throw RecordJsonError("expected a JSON object");
    for (const char* f : fields) {
        if (!j.contains(f))
            Fail(f, "missing");
    }
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* f : fields)
            known = known || key == f;
        if (!known)
            Fail(key, "not a field of this record");
    }
}

}  // namespace

Json RecordJson::From(const DecodedUserProgress& decoded) {
    const UserProgress& r = decoded.record;
    Json j = Json::object();
    for (size_t i = 0; i < std::size(kIntFields); ++i)
        j[kIntFields[i]] = r.*kIntMembers[i];
    j["Money"] = MoneyJson(r.Money);
    // Two inner lists that each start with a string make the library build an object here, not an
    // array of arrays.
    j["LastClosedTime"] = {{"iso", r.LastClosedTime.ToIso8601()},
                           {"kind", DateTime::KindName(r.LastClosedTime.kind)}};
    // The record cannot express a null SoldCount itself, so the decoder's flag carries it;
    // PicStarted is optional and needs no flag.
    j["SoldCount"] = DictJson(decoded.soldCountWasNull ? nullptr : &r.SoldCount);
    j["PicStarted"] = DictJson(r.PicStarted ? &*r.PicStarted : nullptr);
    return j;
}

Json RecordJson::From(const DecodedAnalyticsProgress& decoded) {
    Json j = Json::object();
    j["LongValues"] = DictJson(decoded.longValuesWasNull ? nullptr : &decoded.record.LongValues);
    return j;
}

Json RecordJson::FromFile(std::span<const uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::Reader::Read(bytes);
    // Every other root class goes to the progress decoder.
    if (graph.Root().layout->name == AnalyticsProgressCodec::kClassName)
        return From(AnalyticsProgressCodec::Decode(graph));
    return From(UserProgressCodec::Decode(graph));
}

Json RecordJson::Parse(const std::string& text) {
    try {
        return StrictJsonParser::Parse(text);
    } catch (const std::runtime_error& e) {
        // Rethrown so that callers see a single exception type, whose constructor also passes the
        // message through Printable.
        throw RecordJsonError(e.what());
    }
}

RecordJson::Kind RecordJson::KindOf(const Json& json) {
    // Anything else counts as progress, even a value that is not an object, and ToProgress then
    // reports the fault: {} ends as "field PenLevel: missing".
    return json.is_object() && json.contains("LongValues") ? Kind::Analytics : Kind::Progress;
}

UserProgress RecordJson::ToProgress(const Json& j) {
    ExpectFields(j, {"PenLevel", "SpeedLevel", "WidthLevel", "RewardLevel", "SellLevel",
                     "CurrentLevel", "CurrentLevelValue", "LastSeenPicture", "Money",
                     "LastClosedTime", "SoldCount", "PicStarted"});
    UserProgress r;
    for (size_t i = 0; i < std::size(kIntFields); ++i) {
        // An upgrade level below 0 is no level of a track; the three carried fields may be
        // anything the file can hold.
        const int64_t lowest = i < kUpgradeLevelFields ? 0 : std::numeric_limits<int32_t>::min();
        r.*kIntMembers[i] = static_cast<int32_t>(IntegerFrom(
            j[kIntFields[i]], kIntFields[i], lowest, std::numeric_limits<int32_t>::max()));
    }
    r.Money = HoldableMoney(MoneyFrom(j["Money"]));
    const Json& t = j["LastClosedTime"];
    // The order matters: both members are known to exist before they are indexed, and a size of 2
    // then rules out any further member.
    if (!t.is_object() || !t.contains("iso") || !t.contains("kind") || t.size() != 2 ||
        !t["iso"].is_string() || !t["kind"].is_string())
        Fail("LastClosedTime", "expected {\"iso\": \"...\", \"kind\": \"Utc\"}");
    const auto& iso = t["iso"].get_ref<const std::string&>();
    const auto ticks = DateTime::TicksFromIso8601(iso);
    if (!ticks)
        Fail("LastClosedTime.iso", "expected a time like 2026-12-23T10:15:00.1234567Z");
    const auto kind = DateTime::KindFromName(t["kind"].get_ref<const std::string&>());
    if (!kind)
        Fail("LastClosedTime.kind", "expected \"Utc\", \"Local\" or \"Unspecified\"");
    // For example, a text ending in Z with kind "Local" is refused, since the two would disagree
    // about the same moment.
    if ((iso.back() == 'Z') != (*kind == DateTime::Kind::Utc))
        Fail("LastClosedTime", "a time ends in Z exactly when its kind is Utc");
    r.LastClosedTime = {*ticks, *kind};
    // A null sold-count dictionary would stop the game at its first look-up: write it empty.
    if (!j["SoldCount"].is_null())
        r.SoldCount = DictFrom<int32_t>(j["SoldCount"], "SoldCount");
    // Unlike SoldCount, null is kept apart from an empty dictionary here.
    if (j["PicStarted"].is_null())
        r.PicStarted.reset();
    else
        r.PicStarted = DictFrom<bool>(j["PicStarted"], "PicStarted");
    return r;
}

AnalyticsProgress RecordJson::ToAnalytics(const Json& j) {
    ExpectFields(j, {"LongValues"});
    AnalyticsProgress a;
    // A null leaves the dictionary as the new record has it, so null does not survive a round
    // trip.
    if (!j["LongValues"].is_null())
        a.LongValues = DictFrom<int64_t>(j["LongValues"], "LongValues");
    return a;
}

std::vector<uint8_t> RecordJson::ToFile(const Json& json) {
    if (KindOf(json) == Kind::Analytics)
        return AnalyticsProgressCodec::Encode(ToAnalytics(json));
    return UserProgressCodec::Encode(ToProgress(json));
}

}  // namespace facet
