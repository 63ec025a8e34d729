// astar-graph-run: plays a scenario script against the plate without a window.
#include "app/ThreadOption.h"
#include "app/Version.h"
#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "runner/ScriptPlayer.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
const char* const Usage =
    "usage: astar-graph-run [--threads N] SCRIPT\n"
    "       astar-graph-run --help | --version\n"
    "Plays the scenario script SCRIPT (or standard input for '-') against the plate\n"
    "without a window and prints the state dumps it asks for.\n"
    "  --threads N  run frames on N threads (1 to 256; default: the machine's cores)\n"
    "  -h, --help   print this text and exit\n"
    "  --version    print the version and exit\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a faulty script line\n"
    "or command line.\n";

// A lone "-" stands for standard input and is no option, hence the length check, which also keeps
// front() off an empty string.
bool IsOption(const std::string& arg) {
    return arg.size() > 1 && arg.front() == '-';
}
} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A write past the file size limit then fails like one on a full disk, which is reported,
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const TThreadOption threads = TakeThreadOption(argc, argv);
    if (!threads.Error.empty()) {
        std::cerr << "astar-graph-run: " << threads.Error << "\n" << Usage;
        return 2;
    }
    // TakeThreadOption has removed its option and lowered argc, so one remaining argument means
    // argc is 2. With any other count name stays empty, matches neither --help nor --version, and
    // ends at the usage text with status 2.
    const std::string name = argc == 2 ? argv[1] : "";
    if (name == "--help" || name == "-h") {
        std::cout << Usage;
        return 0;
    }
    if (name == "--version") {
        std::cout << "astar-graph-run " << ProgramVersion << "\n";
        return 0;
    }
    if (argc != 2 || IsOption(name)) {
        if (IsOption(name))
            std::cerr << "astar-graph-run: unknown option '" << name << "'\n";
        std::cerr << Usage;
        return 2;
    }
    TScript script;
    if (name == "-") {
        script = ParseScript(std::cin);
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::cerr << name << ": cannot read the script: " << std::strerror(errno) << "\n";
            return 1;
        }
        script = ParseScript(in);
        // Opening can succeed and reading still fail, as with a disk error. The parser would then
        // have seen a script cut short, so this is checked before anything is played. Reaching the
        // end of the file does not set bad().
        if (in.bad()) {
            std::cerr << name << ": cannot read the script\n";
            return 1;
        }
    }
    const auto pool = std::make_shared<TThreadPool>(threads.Threads);
    // The result of RunScript becomes the exit status. The bitmaps and the player are handed the
    // same pool, so no second set of threads is started here.
    return RunScript(script, name, std::cout, std::cerr, {PixelBitmaps(pool), WritePng}, pool);
}
