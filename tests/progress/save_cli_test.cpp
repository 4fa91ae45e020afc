// `facet save` as a user runs it: exit status, output and the one-line reason on bad input.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "progress/record_file.h"
#include "progress/user_progress_codec.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

// Runs the built program through the shell, as a user would, and judges it by its exit status and
// its two output streams. popen hands over standard output alone, so standard error goes to a file
// in the test's folder that is read once the program has ended. The tests create their inputs in
// that folder, name them on the command line through the quoting Path(), and then look at what the
// command left on disk.
struct Result {
    int status;
    std::string out;  // stdout
    std::string err;  // stderr
};

Result Facet(const std::string& args, const test::TempDir& dir) {
    const auto errFile = dir / "stderr.txt";
    // args goes in unquoted because it holds several words; paths inside it must come quoted
    // already. The shell truncates stderr.txt at each run, so no message carries over from the one
    // before.
    const std::string command =
        std::string("'") + FACET_EXE + "' " + args + " 2>'" + errFile.string() + "'";
    Result r{};
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    size_t n = 0;
    // Reads to the end of the output before pclose, so that the program is not cut off while it
    // still has something to write.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int raw = ::pclose(p);
    // pclose returns a wait status, not the exit code: on Linux, exit code 1 arrives as 256. A
    // program ended by a signal has no exit code and is given -1, which no real exit can produce.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

class SaveCommand : public ::testing::Test {
  protected:
    // Gives text for the shell, with its quotes, not a path to open; file calls in the tests use
    // dir_ / name instead.
    std::string Path(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    test::TempDir dir_;
};

TEST_F(SaveCommand, ShowExportImportRoundTrip) {
    UserProgress r;
    r.Money = 12.5;
    r.setIntForKey("crystals_count", 3);
    RecordFile::WriteDurably(dir_ / "progress5.gd", UserProgressCodec::Encode(r));

    const Result shown = Facet("save show " + Path("progress5.gd"), dir_);
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"crystals_count\": 3"), std::string::npos) << shown.out;
    EXPECT_EQ(Facet("save export " + Path("progress5.gd"), dir_).out, shown.out);

    Write("edited.json", shown.out);
    // With --data-dir and no FILE, import writes the data folder's progress file.
    const Result imported =
        Facet("--data-dir " + Path("data") + " save import " + Path("edited.json"), dir_);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Nothing created the data folder beforehand, so import has to make it. Equal bytes show that
    // the trip through JSON lost nothing.
    EXPECT_EQ(RecordFile::ReadAll(dir_ / "data" / "progress5.gd"),
              RecordFile::ReadAll(dir_ / "progress5.gd"));
    EXPECT_EQ(Facet("--data-dir " + Path("data") + " save show", dir_).out, shown.out);
}

TEST_F(SaveCommand, BadFilesFailWithOneLine) {
    Write("empty.gd", "");
    Write("random.gd", "\x07\x13\xff\x00garbage");
    const auto good = UserProgressCodec::Encode(UserProgress());
    // The first 40 bytes are a proper beginning of a record, so the fault shows only when the
    // reader runs out of data.
    Write("truncated.gd", std::string(good.begin(), good.begin() + 40));
    for (const char* name : {"empty.gd", "random.gd", "truncated.gd", "missing.gd"}) {
        const Result r = Facet("save show " + Path(name), dir_);
        EXPECT_NE(r.status, 0) << name;
        EXPECT_TRUE(r.out.empty()) << name;
        // Exactly one line break: silence fails this as much as a message spread over several
        // lines.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

TEST_F(SaveCommand, BadJsonFailsNamingTheFileAndTheField) {
    Write("bad.json", "{\"LongValues\": {\"x\": \"seven\"}}");
    const Result r = Facet("save import " + Path("bad.json") + " " + Path("a.gd"), dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("bad.json: field LongValues[\"x\"]: expected an integer"),
              std::string::npos)
        << r.err;
    // The JSON has to be checked in full before the target is opened, or a refused import would
    // leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.gd"));
}

// Inputs that are not save files fail at once with one line: a pipe nobody writes to would block
// a plain read for good, a device would be read until memory runs out.
TEST_F(SaveCommand, InputsThatAreNotFilesFailWithoutBlocking) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"save show " + Path("pipe"), "is a named pipe, not a file"},
        {"save show /dev/zero", "is a device, not a file"},
        {"save import " + Path("pipe") + " " + Path("a.gd"), "is a named pipe, not a file"},
        {"save import /dev/zero " + Path("a.gd"), "is a device, not a file"},
        {"--data-dir " + Path("pipe-data") + " save show", "is a named pipe, not a file"},
    };
    // The table above holds only command text, so this folder and its pipe need to exist only
    // before the loop runs.
    std::filesystem::create_directory(dir_ / "pipe-data");
    ASSERT_EQ(::mkfifo((dir_ / "pipe-data" / "progress5.gd").c_str(), 0600), 0);
    for (const auto& [args, message] : cases) {
        const Result r = Facet(args, dir_);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(SaveCommand, ImportRefusesJsonLargerThanASaveCanBe) {
    {
        std::ofstream big(dir_ / "big.json");
        big << "{\"LongValues\": {";
        // (64u << 20) + 1 is 67,108,865 bytes, one more than 64 MiB. The file is stretched with
        // zero bytes rather than written out, and the end of the block closes the stream before
        // the command reads it.
        std::filesystem::resize_file(dir_ / "big.json", (64u << 20) + 1);
    }
    const Result r = Facet("save import " + Path("big.json") + " " + Path("a.gd"), dir_);
    EXPECT_EQ(r.status, 1);
    // The content is not valid JSON either, so a message about the size shows that the size was
    // checked first.
    EXPECT_NE(r.err.find("big.json: is larger than"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.gd"));
}

TEST_F(SaveCommand, ExportDoesNotWriteThroughALinkAtItsTemporaryName) {
    RecordFile::WriteDurably(dir_ / "progress5.gd", UserProgressCodec::Encode(UserProgress()));
    Write("victim.txt", "keep");
    // The link sits at the output's name with ".tmp" added. Export must leave its target alone and
    // still produce out.json as a regular file, not as the link moved into place.
    std::filesystem::create_symlink(dir_ / "victim.txt", dir_ / "out.json.tmp");
    const Result r = Facet("save export " + Path("progress5.gd") + " -o " + Path("out.json"), dir_);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream victim(dir_ / "victim.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
    EXPECT_EQ(std::filesystem::symlink_status(dir_ / "out.json").type(),
              std::filesystem::file_type::regular);
}

TEST_F(SaveCommand, EverySubcommandHasHelp) {
    for (const char* sub : {"show", "export", "import"}) {
        const Result r = Facet(std::string("save ") + sub + " --help", dir_);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << sub;
    }
}

}  // namespace
}  // namespace facet
