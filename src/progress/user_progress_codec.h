#pragma once
// The progress record as the bytes of "progress5.gd": the class "UserProgress" with its twelve
// members, in the runtime's own layout so that either side can read what the other wrote.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "progress/nrbf/nrbf_graph.h"
#include "progress/nrbf/nrbf_out_object.h"
#include "progress/nrbf/nrbf_reader.h"
#include "progress/user_progress.h"

namespace facet {

struct DecodedUserProgress {
    UserProgress record;
    bool soldCountWasNull = false;   // read as an empty dictionary
    std::vector<std::string> notes;  // what was read other than as written
};

class UserProgressCodec {
  public:
    static constexpr const char* kClassName = "UserProgress";

    static std::vector<uint8_t> Encode(const UserProgress& record);
    // The object graph whose bytes Encode writes (directly, without building it).
    static nrbf::OutObject ToObject(const UserProgress& record);
    // Throws nrbf::NrbfError (one line) for anything but a progress record.
    static DecodedUserProgress Decode(std::span<const uint8_t> bytes);
    // The same, always through the general reader's object graph (to check the direct one).
    static DecodedUserProgress DecodeThroughGraph(std::span<const uint8_t> bytes) {
        return Decode(nrbf::Reader::Read(bytes));
    }
    static DecodedUserProgress Decode(const nrbf::Graph& graph);
};

}  // namespace facet
