// The runner binary itself: arguments, files, standard input and exit status.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Status stays -1 for a run that did not exit by itself, for example one ended by a signal, so it
// cannot be taken for an exit status of 0 to 255.
struct TResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of any path. Nothing can be escaped inside single quotes, so a quote in the
// text closes them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class RunnerTest : public TTempDirTest {
  protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = Dir / name;
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the runner starts. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the binary with the arguments (already quoted) and the given standard input.
    TResult Runner(const std::string& args, const std::string& input = "") {
        // Input comes from a file even when it is empty, so a runner that reads it meets the end
        // and does not wait for a terminal. The three files are overwritten by the next call,
        // which is why both outputs are read into the result before returning.
        const fs::path in = Write("stdin.txt", input);
        const fs::path out = Dir / "stdout.txt";
        const fs::path err = Dir / "stderr.txt";
        const std::string command = Quote(ASTAR_RUNNER) + " " + args + " <" + Quote(in) + " >" +
                                    Quote(out) + " 2>" + Quote(err);
        // std::system returns a wait status and not the exit code; the macros below take it apart.
        const int raw = std::system(command.c_str());
        TResult r;
        r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.Out = ReadFile(out);
        r.Err = ReadFile(err);
        return r;
    }
};

TEST_F(RunnerTest, PlaysAScriptFile) {
    const fs::path script = Write("a.txt", "create 2\ndump\n");
    const TResult r = Runner(Quote(script));
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // rfind with position 0 can match at the very beginning alone, so this is a test for a prefix.
    EXPECT_EQ(r.Out.rfind("frame 0\nplate nodes=2 ", 0), 0u) << r.Out;
}

TEST_F(RunnerTest, ReadsStandardInputForADash) {
    const TResult r = Runner("-", "create 2\ndump\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The second call overwrites stdout.txt, but r.Out was already read from it.
    EXPECT_EQ(r.Out, Runner(Quote(Write("b.txt", "create 2\ndump\n"))).Out);
}

TEST_F(RunnerTest, UnreadableScriptGivesStatusOne) {
    const fs::path missing = Dir / "missing.txt";
    const TResult r = Runner(Quote(missing));
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(missing.string()), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");

    // On Linux a folder can be opened for reading and fails at the first read, so checking the
    // opening alone would not give status 1.
    const TResult folder = Runner(Quote(Dir));
    EXPECT_EQ(folder.Status, 1) << "a folder is no readable script: " << folder.Err;
}

TEST_F(RunnerTest, UnwritablePngGivesStatusOne) {
    const fs::path png = Dir / "no" / "such" / "x.png";
    const TResult r = Runner("-", "create 3\npng " + png.string() + "\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(png.string()), std::string::npos) << r.Err;
}

TEST_F(RunnerTest, PngIsWritten) {
    const fs::path png = Dir / "plate.png";
    const TResult r = Runner("-", "create 3\nidle 1\npng " + png.string() + "\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::string bytes = ReadFile(png);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each of width and height
    // make 24, the least that the reads below need.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Width and height in the IHDR chunk, big-endian.
    auto word = [&bytes](std::size_t at) {
        // The casts matter where char is signed: 451 is 01 C3 in its last two bytes, and C3 would
        // otherwise turn negative and spoil the sum.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(word(16), 770);
    EXPECT_EQ(word(20), 451);
}

// Built without FFmpeg's libraries, a video is a file the runner cannot write.
TEST_F(RunnerTest, RecordWithoutVideoSupportGivesStatusOne) {
    if (ASTAR_VIDEO_BUILT)
        GTEST_SKIP() << "built with video support";
    const fs::path video = Dir / "v.mkv";
    const TResult r = Runner("-", "create 3\ndump\nrecord " + video.string() + "\ndump\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, video.string() + ": video support is not built\n");
    // The first "end" line is also the last four characters, so exactly one dump was written.
    EXPECT_EQ(r.Out.find("end\n"), r.Out.size() - 4) << "nothing runs after the record";
    EXPECT_FALSE(fs::exists(video));
}

// A line that cannot be understood gives 2, where a file that cannot be used gives 1. The lines
// before it have already run.
TEST_F(RunnerTest, FaultyLineGivesStatusTwoWithScriptAndLine) {
    const fs::path script = Write("bad.txt", "create 2\ndump\nidle 0\ndump\n");
    const TResult r = Runner(Quote(script));
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err.rfind(script.string() + ":3: ", 0), 0u) << r.Err;
    EXPECT_EQ(r.Out.find("end\n"), r.Out.size() - 4) << "one dump only";
}

TEST_F(RunnerTest, FaultOnStandardInputNamesTheDash) {
    const TResult r = Runner("-", "dump\nfly\n");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err.rfind("-:2: ", 0), 0u) << r.Err;
}

TEST_F(RunnerTest, HelpDescribesTheUse) {
    const TResult r = Runner("--help");
    EXPECT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find("SCRIPT"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err, "");
}

TEST_F(RunnerTest, WrongArgumentCountIsRefused) {
    EXPECT_NE(Runner("").Status, 0);
    const fs::path script = Write("a.txt", "dump\n");
    const TResult two = Runner(Quote(script) + " " + Quote(script));
    EXPECT_NE(two.Status, 0);
    EXPECT_EQ(two.Out, "");
}

// Any thread count plays a script alike; a count that is no whole number from 1 to 256 is
// refused with status 2 before anything runs.
TEST_F(RunnerTest, ThreadCountChangesNothingAndBadCountsAreRefused) {
    const std::string text = "create 300\nidle 5\ndump\n";
    const std::string expected = Runner("--threads 1 -", text).Out;
    EXPECT_EQ(expected.rfind("frame 5\n", 0), 0u) << expected;
    EXPECT_EQ(Runner("--threads 3 -", text).Out, expected);
    // The option may also follow the script and carry its value after an equals sign.
    EXPECT_EQ(Runner("- --threads=2", text).Out, expected);
    // Routes that follow trails read the markings the threads faded.
    const std::string trails = "seed 8\ncreate 2500\nidle 3\ntrails 900\nidle 4\ndump\n";
    const std::string steered = Runner("--threads 1 -", trails).Out;
    // Makes sure that the strength was really in force, since equal outputs without trails would
    // prove nothing about the markings.
    EXPECT_NE(steered.find(" trails=900\n"), std::string::npos);
    EXPECT_EQ(Runner("--threads 2 -", trails).Out, steered);
    EXPECT_EQ(Runner("--threads 3 -", trails).Out, steered);
    for (const char* count : {"0", "-1", "many", "100000"}) {
        // Appended, not concatenated: GCC 12 warns falsely on the concatenation.
        std::string args = "--threads ";
        args += count;
        args += " -";
        const TResult r = Runner(args, text);
        EXPECT_EQ(r.Status, 2) << count;
        // Empty output shows that the count was refused before the dump in the script could run.
        EXPECT_EQ(r.Out, "") << count;
        EXPECT_NE(r.Err.find("--threads"), std::string::npos) << r.Err;
    }
}

} // namespace
