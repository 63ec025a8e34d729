// astar-graph-sweep: plays many runs of the plate over controls and seeds and summarises them.
#include "app/ThreadOption.h"
#include "app/Version.h"
#include "sweep/SweepCommands.h"
#include "sweep/SweepFile.h"
#include "sweep/SweepMerge.h"
#include "sweep/SweepOutput.h"
#include "sweep/SweepPlayer.h"
#include "sweep/SweepPlots.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char* const Usage =
    "usage: astar-graph-sweep [--jobs N] [--out DIR] FILE\n"
    "       astar-graph-sweep --list | --missing [--out DIR] [--runner PROGRAM] FILE\n"
    "       astar-graph-sweep --merge [--out DIR] FILE\n"
    "       astar-graph-sweep --help | --version\n"
    "Plays every combination of the values a sweep file varies with every seed it names, each\n"
    "run an independent plate, and writes runs.csv, summary.csv and pictures (with gnuplot)\n"
    "into DIR.\n"
    "  --jobs N        play N runs side by side (1 to 256; default: the machine's cores)\n"
    "  --out DIR       the output folder (default: sweep-out)\n"
    "  --list          print one shell command per run that plays it with astar-graph-run\n"
    "                  and leaves DIR/runs/run-K.csv\n"
    "  --missing       print the commands of the runs that have no file yet\n"
    "  --merge         build the results from the runs' files\n"
    "  --runner PROG   the runner the commands call (default: the astar-graph-run beside this\n"
    "                  program, or the one on PATH)\n"
    "  -h, --help      print this text and exit\n"
    "  --version       print the version and exit\n"
    "Sweep file lines: nodes N, warmup N, frames N, seeds A..B or seeds S..., set NAME V,\n"
    "vary NAME V... (NAME a slider's name, nodes or trails).\n"
    "Exit status: 0 done, 1 a file could not be read or written, a run failed or runs are\n"
    "missing, 2 a faulty sweep file or command line.\n";

// Sweep doubles as "no mode option seen yet", which SetMode relies on to notice a second one.
enum class TMode { Sweep, List, Missing, Merge };

struct TCommandLine {
    TMode Mode = TMode::Sweep;
    std::string File;
    std::string OutDir = "sweep-out";
    std::optional<std::string> Runner;
    std::int32_t Jobs = 1;
    bool Help = false;
    bool Version = false;
    std::string Error;
};

// The value of "--name VALUE" or "--name=VALUE" at argv[i]; empty when arg is another option.
std::optional<std::string> Valued(const std::string& name, int& i, int argc, char** argv,
                                  std::string& error) {
    // Three outcomes: nullopt lets the caller try the next option, a string is the value, and an
    // empty string with error set means the value is missing. That last one is still a match, so
    // the caller's chain of tests stops there. In the two-argument form i moves on to the value,
    // so the caller's loop does not read it again as an argument.
    const std::string arg = argv[i];
    if (arg.starts_with(name + "="))
        return arg.substr(name.size() + 1);
    if (arg != name)
        return std::nullopt;
    if (i + 1 < argc)
        return std::string(argv[++i]);
    error = name + " needs a value";
    return "";
}

void SetMode(TCommandLine& line, TMode mode) {
    // Once a mode other than Sweep is set, any further mode option is an error, even the same one
    // repeated.
    if (line.Mode != TMode::Sweep)
        line.Error = "--list, --missing and --merge exclude each other";
    line.Mode = mode;
}

void TakeArgument(TCommandLine& line, int& i, int argc, char** argv) {
    // The order of the tests matters: the known options come before the general test for a leading
    // dash, which would otherwise report them as unknown. A lone "-" passes that test and is taken
    // as the file name.
    const std::string arg = argv[i];
    if (auto out = Valued("--out", i, argc, argv, line.Error))
        line.OutDir = *out;
    else if (auto runner = Valued("--runner", i, argc, argv, line.Error))
        line.Runner = *runner;
    else if (arg == "--list")
        SetMode(line, TMode::List);
    else if (arg == "--missing")
        SetMode(line, TMode::Missing);
    else if (arg == "--merge")
        SetMode(line, TMode::Merge);
    else if (arg == "--help" || arg == "-h")
        line.Help = true;
    else if (arg == "--version")
        line.Version = true;
    else if (arg.size() > 1 && arg[0] == '-')
        line.Error = "unknown option '" + arg + "'";
    else if (!line.File.empty())
        line.Error = "one sweep file only";
    else
        line.File = arg;
}

TCommandLine ReadCommandLine(int argc, char** argv) {
    TCommandLine line;
    // This takes --jobs and its number out of argv and lowers argc, so the loop below never meets
    // them. Its error, if any, keeps the loop from starting.
    const TThreadOption jobs = TakeCountOption(argc, argv, "--jobs");
    line.Jobs = jobs.Threads;
    line.Error = jobs.Error;
    for (int i = 1; i < argc && line.Error.empty(); ++i)
        TakeArgument(line, i, argc, argv);
    // Help and version need no sweep file, so they return before the checks for missing or empty
    // values.
    if (!line.Error.empty() || line.Help || line.Version)
        return line;
    if (line.File.empty())
        line.Error = "no sweep file";
    else if (line.OutDir.empty())
        line.Error = "--out needs a folder";
    else if (line.Runner && line.Runner->empty())
        line.Error = "--runner needs a program";
    else if (line.OutDir.find_first_of("\r\n") != std::string::npos)
        line.Error = "a folder name with a line break cannot go into a runner's script";
    return line;
}

// The astar-graph-run beside this program, or the one on PATH.
std::string DefaultRunner() {
    // When the link cannot be read, self is empty and beside becomes a bare relative name. Testing
    // error first keeps a program of that name in the current folder from being taken for the one
    // beside this program.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto beside = self.parent_path() / "astar-graph-run";
    if (!error && access(beside.c_str(), X_OK) == 0)
        return beside.string();
    return "astar-graph-run";
}

// "12 of 80 runs done, 68 left, about 1:23 left", on standard error when it is a terminal.
class TProgress {
  public:
    // Whether standard error is a terminal is settled once, here. The clock starts with the
    // construction too, so the object should be made right before the runs begin.
    explicit TProgress(std::int64_t total) : FTotal(total), FShown(isatty(STDERR_FILENO) == 1) {}
    void operator()(std::int64_t done) const;

  private:
    std::int64_t FTotal;
    bool FShown;
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

void TProgress::operator()(std::int64_t done) const {
    if (!FShown)
        return;
    // The last call wipes the progress line, so that later messages start on an empty one.
    if (done == FTotal) {
        std::cerr << "\r\033[K" << std::flush;
        return;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - FStart;
    std::string left = "time left unknown";
    if (done > 0) {
        // The mean time per finished run times the runs left: 12 of 80 runs done in 15 seconds
        // give 15 / 12 * 68 = 85 seconds, shown as "about 1:25 left". With no run done there is no
        // mean, and the division would be by zero.
        const auto seconds = static_cast<std::int64_t>(spent.count() / static_cast<double>(done) *
                                                       static_cast<double>(FTotal - done));
        char text[48];
        std::snprintf(text, sizeof text, "about %lld:%02lld left",
                      static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
        left = text;
    }
    // The carriage return writes over the previous line, and the escape sequence clears what a
    // longer one left at its end. Without a newline the text could stay in a buffer, hence the
    // flush.
    std::cerr << "\r" << done << " of " << FTotal << " runs done, " << FTotal - done << " left, "
              << left << "\033[K" << std::flush;
}

int ListCommands(const TSweep& sweep, const TCommandLine& line) {
    const std::string runner = line.Runner.value_or(DefaultRunner());
    // Runs are numbered from 1 up to and including Runs(), the same numbers that Sweep plays.
    for (std::int64_t k = 1; k <= sweep.Runs(); ++k) {
        if (line.Mode == TMode::Missing && RunDone(line.OutDir, k))
            continue;
        std::cout << RunCommand(sweep, SweepRun(sweep, k), line.OutDir, runner) << "\n";
    }
    // Output may sit in the buffer until now, so a failed write, such as to a full disk or a
    // closed pipe, may show in the stream's state only after the flush. It then gives status 1.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int Sweep(const TSweep& sweep, const TCommandLine& line) {
    // The folders are made before any run starts, so a folder that cannot be created costs no
    // playing time.
    if (const std::string fault = MakeOutputFolders(line.OutDir); !fault.empty()) {
        std::cerr << fault << "\n";
        return 1;
    }
    // The list of run numbers to play: for three runs it holds 1, 2, 3.
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(sweep.Runs()));
    std::iota(numbers.begin(), numbers.end(), 1);
    const TProgress progress(sweep.Runs());
    const auto failures = PlayRuns(sweep, numbers, line.OutDir, line.Jobs, progress);
    for (const TRunFailure& failure : failures)
        std::cerr << "run " << failure.Number << " failed: " << failure.Message << "\n";
    // All failures are listed first, then the program ends without merging, so no results are
    // built here from an incomplete set of runs.
    if (!failures.empty())
        return 1;
    return MergeSweep(sweep, line.OutDir, FindOnPath("gnuplot"), std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    // A gnuplot that ends early must not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    const TCommandLine line = ReadCommandLine(argc, argv);
    if (!line.Error.empty()) {
        std::cerr << "astar-graph-sweep: " << line.Error << "\n" << Usage;
        return 2;
    }
    if (line.Help) {
        std::cout << Usage;
        return 0;
    }
    if (line.Version) {
        std::cout << "astar-graph-sweep " << ProgramVersion << "\n";
        return 0;
    }
    // Binary mode hands the bytes to the reader unchanged.
    std::ifstream in(line.File, std::ios::binary);
    if (!in) {
        std::cerr << line.File << ": cannot read the sweep: " << std::strerror(errno) << "\n";
        return 1;
    }
    const TSweepFile file = ReadSweepFile(in);
    // Tested before the fault: a read that broke off could look like a faulty line, but it is a
    // file error with status 1, not a faulty sweep with status 2.
    if (in.bad()) {
        std::cerr << line.File << ": cannot read the sweep\n";
        return 1;
    }
    if (file.Fault) {
        std::cerr << line.File << ":" << file.Fault->Line << ": " << file.Fault->Reason << "\n";
        return 2;
    }
    switch (line.Mode) {
    case TMode::List:
    case TMode::Missing:
        return ListCommands(file.Sweep, line);
    // Builds the results without playing anything, through the same call that ends a full sweep.
    case TMode::Merge:
        return MergeSweep(file.Sweep, line.OutDir, FindOnPath("gnuplot"), std::cerr);
    default:
        return Sweep(file.Sweep, line);
    }
}
