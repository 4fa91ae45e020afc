/*
 * Runs a separate program under Mono, so that records can be written and read by another runtime.
 * A record is first turned into lines of text by Describe; Write hands that text to the peer in a
 * temporary file and names the output file, and Read returns what the peer prints about a file.
 * MissingReason should be asked first, since the other calls need both the runtime and the built
 * peer.
 */
#include "mono_peer.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "support/temp_dir.h"

namespace facet::test {

namespace {

// Keys are written in hex so that spaces, line breaks or an empty key cannot upset the line
// format: "cat" becomes 636174. The unsigned loop variable keeps bytes above 127 from giving a
// negative index.
std::string Hex(const std::string& s) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// A null dictionary is written as "null" and an empty one as 0, so the two stay distinct.
// Otherwise the count comes first and tells how many entry lines follow.
template <typename V, typename Show>
void Dict(std::ostringstream& o, const char* name, const OrderedDictionary<V>* d, Show show) {
    if (d == nullptr) {
        o << "dict " << name << " null\n";
        return;
    }
    o << "dict " << name << ' ' << d->size() << '\n';
    for (const auto& [k, v] : *d)
        o << Hex(k) << ' ' << show(v) << '\n';
}

// Nothing is special to the shell inside single quotes except the quote itself, which is written
// by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the peer with its arguments; the exit status and what it printed (stdout and stderr).
int Run(const std::string& args, std::string& output) {
    // The arguments go to the shell as they are, so callers must quote each path first.
    const std::string command =
        Quote(FACET_MONO) + " " + Quote(FACET_MONO_PEER) + " " + args + " 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr)
        return -1;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        output.append(buf, n);
    // This is a wait status, in which an exit code of 1 usually shows as 256, so callers compare
    // it only with 0.
    return ::pclose(p);
}

}  // namespace

std::string MonoPeer::MissingReason() {
    if (std::string(FACET_MONO).empty())
        return "mono or mcs is not installed";
    if (!std::filesystem::exists(FACET_MONO_PEER))
        return std::string("the peer program was not built: ") + FACET_MONO_PEER;
    return {};
}

std::string MonoPeer::Describe(const UserProgress& r) {
    std::ostringstream o;
    o << "progress\n";
    o << "PenLevel " << r.PenLevel << "\nSpeedLevel " << r.SpeedLevel << "\nWidthLevel "
      << r.WidthLevel << "\nRewardLevel " << r.RewardLevel << "\nSellLevel " << r.SellLevel
      << "\nCurrentLevel " << r.CurrentLevel << "\nCurrentLevelValue " << r.CurrentLevelValue
      << "\nLastSeenPicture " << r.LastSeenPicture << '\n';
    int64_t bits = 0;
    static_assert(sizeof bits == sizeof r.Money);
    // The amount is passed as the bits of the double, because decimal text could lose digits: 1.0
    // is written as 4607182418800017408.
    std::memcpy(&bits, &r.Money, sizeof bits);
    o << "Money " << bits << '\n';
    o << "LastClosedTime " << r.LastClosedTime.ticks << ' '
      << static_cast<int>(r.LastClosedTime.kind) << '\n';
    Dict(o, "SoldCount", &r.SoldCount, [](int32_t v) { return v; });
    Dict(o, "PicStarted", r.PicStarted ? &*r.PicStarted : nullptr,
         [](bool v) { return v ? 1 : 0; });
    return o.str();
}

std::string MonoPeer::Describe(const AnalyticsProgress& r) {
    std::ostringstream o;
    o << "analytics\n";
    Dict(o, "LongValues", &r.LongValues, [](int64_t v) { return v; });
    return o.str();
}

// A returned value means failure and holds the peer's output, or "peer failed" if it printed
// nothing. The temporary directory lives until the return, so the description is still there while
// the peer runs.
std::optional<std::string> MonoPeer::Write(const std::string& description,
                                           const std::filesystem::path& out) {
    TempDir dir;
    const auto desc = dir / "record.txt";
    std::ofstream(desc, std::ios::binary) << description;
    std::string output;
    if (Run("write " + Quote(desc.string()) + " " + Quote(out.string()), output) != 0)
        return output.empty() ? std::string("peer failed") : output;
    return std::nullopt;
}

std::string MonoPeer::Read(const std::filesystem::path& file) {
    std::string output;
    if (Run("read " + Quote(file.string()), output) != 0)
        return "error: " + output;
    return output;
}

}  // namespace facet::test
