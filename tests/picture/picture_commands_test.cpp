/*
 * Runs the built program through the shell and checks the exit status, the printed text and the
 * files written by its picture commands. Facet sends both output streams to files in the test's
 * temporary folder and reads them back once the program has ended. Each run in the same folder
 * overwrites the captured output of the run before, so the returned CommandRun holds its own
 * copies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>

#include "support/temp_dir.h"

namespace facet {
namespace {

const std::string kData = FACET_TEST_DATA_DIR "/pictures";

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// A missing file reads as an empty string.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths stand in single quotes so that spaces survive the shell; callers must quote the paths
// inside args themselves.
CommandRun Facet(const test::TempDir& dir, const std::string& args) {
    const std::string command = std::string("'") + FACET_EXECUTABLE + "' " + args + " >'" +
                                (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    // The exit code has meaning only after a normal exit. A program ended by a signal gives -1, so
    // a crash cannot pass for the expected status 1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
}

TEST(PictureCommands, InfoSummarisesTheSample) {
    test::TempDir dir;
    const CommandRun run = Facet(dir, "picture info '" + kData + "/sample.bin'");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"size: 40x30\n", "background: #87CEEBFF\n", "triangles: 4\n", "layers: 3\n",
          "xy-offset flags set: 4\n", "(1 pen, stroke width 0.25, speed 1)\n"}) {
        // The expected texts end in a newline, so "triangles: 4" does not also match a count of
        // 40.
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    }
}

TEST(PictureCommands, ConvertWritesTheSameBinaryAsCommitted) {
    test::TempDir dir;
    const CommandRun run = Facet(dir, "picture convert '" + kData + "/sample.txt' '" +
                                          (dir / "pic.bin").string() + "' --xy-offsets");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(dir / "pic.bin"), Slurp(kData + "/sample.bin"));

    EXPECT_EQ(Facet(dir, "picture convert '" + kData + "/sample.txt' '" +
                             (dir / "flat.bin").string() + "'")
                  .status,
              0);
    // Depends on the flat.bin written just above: without --xy-offsets the same text must give a
    // picture with no flag set.
    EXPECT_NE(Facet(dir, "picture info '" + (dir / "flat.bin").string() + "'")
                  .out.find("xy-offset flags set: 0\n"),
              std::string::npos);
}

TEST(PictureCommands, FaultsAreOneLineAndExitOne) {
    test::TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, so the file is complete before
    // the program opens it.
    std::ofstream(dir / "short.bin") << "abc";
    std::ofstream(dir / "bad.txt") << "10 10 white\n#fff 0 0 0 0 1 0 0 x\n";
    // Inputs that are not files: a pipe nobody writes to would hang a blocking read, a device
    // would be read until memory runs out.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"picture info '" + (dir / "short.bin").string() + "'", "header cut short: 3 of 16"},
        {"picture info '" + (dir / "none.bin").string() + "'", "cannot open"},
        {"picture info '" + dir.path().string() + "'", "is a folder, not a file"},
        {"picture info '" + (dir / "pipe").string() + "'", "is a named pipe, not a file"},
        {"picture info /dev/zero", "is a device, not a file"},
        {"picture convert '" + (dir / "pipe").string() + "' '" + (dir / "o.bin").string() + "'",
         "is a named pipe, not a file"},
        {"picture convert /dev/zero '" + (dir / "o.bin").string() + "'", "is a device, not a file"},
        {"picture convert '" + (dir / "bad.txt").string() + "' '" + (dir / "o.bin").string() + "'",
         "bad.txt:2: field 9 (cy)"},
        {"picture convert '" + kData + "/sample.txt' '" + (dir / "no" / "o.bin").string() + "'",
         "cannot create"},
    };
    for (const Case& c : cases) {
        const CommandRun run = Facet(dir, c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.err.rfind("facet: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The first newline must also be the last character, which means exactly one line. Empty
        // output is already caught by the prefix check above.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
}  // namespace facet
