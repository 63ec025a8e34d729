#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The number of threads a program runs its frames on, from "--threads N" on its command line.
struct TThreadOption {
    static constexpr std::int32_t MaxThreads = 256;
    std::int32_t Threads = 1;
    // Why the option cannot be used; empty when it can.
    std::string Error;
};

// Takes "--threads N" or "--threads=N" out of the arguments (argc shrinks, the others keep
// their order), so that the rest can be read as before. Without it: the machine's cores. An
// error for a count that is no whole number from 1 to MaxThreads, or a second option.
TThreadOption TakeThreadOption(int& argc, char** argv);

// The same for another option of a count from 1 to MaxThreads, such as "--jobs".
TThreadOption TakeCountOption(int& argc, char** argv, std::string_view option);
