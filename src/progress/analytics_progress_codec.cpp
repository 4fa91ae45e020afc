/*
 * Turns the analytics record into file bytes and back. Writing goes through the direct codec;
 * reading tries that codec first and falls back to the general object graph, which can accept
 * files laid out differently and collects notes on what it had to overlook.
 */
#include "progress/analytics_progress_codec.h"

#include "progress/direct_record_codec.h"
#include "progress/nrbf/nrbf_dictionary.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/nrbf/nrbf_writer.h"
#include "progress/record_codec.h"

namespace facet {

std::vector<uint8_t> AnalyticsProgressCodec::Encode(const AnalyticsProgress& record) {
    return DirectRecordCodec::Encode(record);
}

std::vector<uint8_t> AnalyticsProgressCodec::EncodeThroughGraph(const AnalyticsProgress& record) {
    nrbf::OutObject root;
    root.className = kClassName;
    root.library = nrbf::kGameLibrary;
    const nrbf::OutRef values = nrbf::WriteDictionary(record.LongValues, nrbf::StringComparer());
    root.members.push_back(
        {"LongValues", nrbf::SystemClassMember(values->className), nrbf::OutValue::Obj(values)});
    return nrbf::Writer::Write(root);
}

DecodedAnalyticsProgress AnalyticsProgressCodec::Decode(std::span<const uint8_t> bytes) {
    // The direct reader accepts only bytes it can reproduce exactly, so this path has nothing to
    // note and leaves longValuesWasNull false.
    if (auto direct = DirectRecordCodec::DecodeAnalytics(bytes)) {
        DecodedAnalyticsProgress out;
        out.record = std::move(*direct);
        return out;
    }
    return Decode(nrbf::Reader::Read(bytes));
}

DecodedAnalyticsProgress AnalyticsProgressCodec::Decode(const nrbf::Graph& graph) {
    const nrbf::Object& root = nrbf::RootOfClass(graph, kClassName);
    DecodedAnalyticsProgress out;
    if (graph.trailingBytes > 0) {
        out.notes.push_back(std::to_string(graph.trailingBytes) +
                            " bytes after the end of the record were ignored");
    }
    // A missing member and a null one both end as an empty dictionary with longValuesWasNull set;
    // only the note tells them apart, which is why the pointer is kept.
    const nrbf::Value* member = nrbf::OptionalMember(root, "LongValues");
    auto values =
        member ? nrbf::ReadDictionary<int64_t>(graph, *member, "LongValues") : std::nullopt;
    if (values) {
        out.record.LongValues = std::move(*values);
    } else {
        out.longValuesWasNull = true;
        out.notes.push_back(member ? "LongValues was null; read as empty"
                                   : "member LongValues is missing; read as empty");
    }
    return out;
}

}  // namespace facet
