// `facet save` as a user runs it: exit status, output and the one-line reason on bad input.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "progress/record_file.h"
#include "progress/user_progress_codec.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

struct Result {
    int status;
    std::string out;  // stdout
    std::string err;  // stderr
};

Result Facet(const std::string& args, const test::TempDir& dir) {
    const auto errFile = dir / "stderr.txt";
    const std::string command =
        std::string("'") + FACET_EXE + "' " + args + " 2>'" + errFile.string() + "'";
    Result r{};
    FILE* p = ::popen(command.c_str(), "r");
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

class SaveCommand : public ::testing::Test {
  protected:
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
    EXPECT_EQ(RecordFile::ReadAll(dir_ / "data" / "progress5.gd"),
              RecordFile::ReadAll(dir_ / "progress5.gd"));
    EXPECT_EQ(Facet("--data-dir " + Path("data") + " save show", dir_).out, shown.out);
}

TEST_F(SaveCommand, BadFilesFailWithOneLine) {
    Write("empty.gd", "");
    Write("random.gd", "\x07\x13\xff\x00garbage");
    const auto good = UserProgressCodec::Encode(UserProgress());
    Write("truncated.gd", std::string(good.begin(), good.begin() + 40));
    for (const char* name : {"empty.gd", "random.gd", "truncated.gd", "missing.gd"}) {
        const Result r = Facet("save show " + Path(name), dir_);
        EXPECT_NE(r.status, 0) << name;
        EXPECT_TRUE(r.out.empty()) << name;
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
    EXPECT_FALSE(std::filesystem::exists(dir_ / "a.gd"));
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
