/*
 * Takes one counted option out of a command line and leaves the rest for the program's own parser.
 * TakeCountOption starts from the machine's core count, moves the other arguments down over the
 * gaps and passes the option's text to Read, which sets either the count or an error. Callers must
 * check Error before using Threads.
 */
#include "app/ThreadOption.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

void Read(std::string_view name, std::string_view text, TThreadOption& option) {
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Parsing stops at the first character that is no digit, so "8x" is caught by end falling
    // short of the text's end.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || n < 1 ||
        n > TThreadOption::MaxThreads) {
        option.Error = std::string(name) + " needs a whole number from 1 to " +
                       std::to_string(TThreadOption::MaxThreads) + ", not '" + std::string(text) +
                       "'";
        return;
    }
    option.Threads = n;
}

} // namespace

TThreadOption TakeThreadOption(int& argc, char** argv) {
    return TakeCountOption(argc, argv, "--threads");
}

TThreadOption TakeCountOption(int& argc, char** argv, std::string_view name) {
    TThreadOption option;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    option.Threads = std::clamp(static_cast<std::int32_t>(std::thread::hardware_concurrency()), 1,
                                TThreadOption::MaxThreads);
    bool seen = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool joined =
            arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=';
        if (arg != name && !joined) {
            // kept never passes i, so no unread argument is overwritten.
            argv[kept++] = argv[i];
            continue;
        }
        if (seen && option.Error.empty())
            option.Error = std::string(name) + " given twice";
        seen = true;
        if (joined)
            Read(name, arg.substr(name.size() + 1), option);
        else if (i + 1 < argc)
            Read(name, argv[++i], option);
        else if (option.Error.empty())
            option.Error = std::string(name) + " needs a number";
    }
    argc = kept;
    // Keeps the rule that argv ends with a null pointer: "prog --jobs 4 a" becomes "prog a", argc
    // 2.
    argv[argc] = nullptr;
    return option;
}
