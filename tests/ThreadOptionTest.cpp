/*
 * Runs a table of command lines through TakeThreadOption and checks the thread count, the refusal
 * and the arguments left behind. Each case is turned into an argv like the one main gets, which
 * the call edits in place together with argc.
 */
#include "app/ThreadOption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TOptionCase {
    std::vector<std::string> Args;
    // Zero is a marker in the table only: as an argument, "--threads 0" is refused.
    std::int32_t Threads; // 0: the machine's cores
    bool Refused;
    std::vector<std::string> Rest;
};

TEST(ThreadOption, TakenOutOfTheArgumentsOrRefused) {
    const TOptionCase cases[] = {
        {{}, 0, false, {}},
        {{"script.txt"}, 0, false, {"script.txt"}},
        {{"--threads", "3", "script.txt"}, 3, false, {"script.txt"}},
        {{"-", "--threads=256"}, 256, false, {"-"}},
        {{"--threads", "1", "--seed", "5"}, 1, false, {"--seed", "5"}},
        {{"--threads", "0"}, 0, true, {}},
        {{"--threads", "-2"}, 0, true, {}},
        {{"--threads", "257"}, 0, true, {}},
        {{"--threads", "100000"}, 0, true, {}},
        {{"--threads", "2x"}, 0, true, {}},
        {{"--threads", " 2"}, 0, true, {}},
        {{"--threads="}, 0, true, {}},
        {{"--threads"}, 0, true, {}},
        {{"--threads", "2", "--threads", "3"}, 0, true, {}},
        {{"--threadsX"}, 0, false, {"--threadsX"}},
    };
    const auto cores = static_cast<std::int32_t>(std::max(std::thread::hardware_concurrency(), 1u));
    for (const TOptionCase& c : cases) {
        // The argv entries must point to writable characters, and the cases are const, so the
        // strings are copied. The copy has to outlive the checks on argv.
        std::vector<std::string> text = c.Args;
        std::vector<char*> argv = {const_cast<char*>("program")};
        for (std::string& arg : text)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The closing null is not counted: "--threads 3 script.txt" gives five entries and argc 4,
        // which the call brings down to 2.
        int argc = static_cast<int>(argv.size()) - 1;
        const TThreadOption option = TakeThreadOption(argc, argv.data());
        std::string args;
        for (const std::string& arg : c.Args)
            args += " " + arg;
        SCOPED_TRACE("arguments:" + args);
        EXPECT_EQ(!option.Error.empty(), c.Refused) << option.Error;
        // After a refusal neither the count nor the remaining arguments are checked.
        if (c.Refused)
            continue;
        EXPECT_EQ(option.Threads, c.Threads == 0 ? cores : c.Threads);
        EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.begin() + argc), c.Rest);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

} // namespace
