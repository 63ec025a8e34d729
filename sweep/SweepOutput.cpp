/*
 * Holds the layout of the output folder and the file work on it. The path functions build on one
 * another, so a .part name and its final name cannot drift apart. ReadRunFiles walks the runs by
 * number and sorts them into read, missing and damaged; WriteTables puts the results beside the
 * folder runs. Failures come back as text or lists, with an empty text for success.
 */
#include "sweep/SweepOutput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a full disk shows in the test below and not after
    // it.
    out.close();
    if (!out)
        return path + ": cannot write: " + std::strerror(errno);
    return "";
}

} // namespace

std::string RunsFolder(const std::string& outDir) {
    return outDir + "/runs";
}

std::string RunFile(const std::string& outDir, std::int64_t number) {
    return RunsFolder(outDir) + "/run-" + std::to_string(number) + ".csv";
}

std::string PartFile(const std::string& outDir, std::int64_t number) {
    return RunFile(outDir, number) + ".part";
}

std::string CompareFile(const std::string& outDir, std::int64_t number) {
    return RunsFolder(outDir) + "/run-" + std::to_string(number) + ".compare.csv";
}

std::string ComparePartFile(const std::string& outDir, std::int64_t number) {
    return CompareFile(outDir, number) + ".part";
}

TRunFileNames RunPartFiles(const std::string& outDir, std::int64_t number) {
    return {PartFile(outDir, number), ComparePartFile(outDir, number)};
}

bool RunDone(const std::string& outDir, std::int64_t number) {
    // With an error code exists does not throw; a path that cannot be examined counts as not
    // there, and the run as not done.
    std::error_code error;
    return std::filesystem::exists(RunFile(outDir, number), error) &&
           std::filesystem::exists(CompareFile(outDir, number), error);
}

std::string MakeOutputFolders(const std::string& outDir) {
    std::error_code error;
    std::filesystem::create_directories(RunsFolder(outDir), error);
    if (error)
        return RunsFolder(outDir) + ": cannot create the folder: " + error.message();
    return "";
}

TRunFiles ReadRunFiles(const TSweep& sweep, const std::string& outDir) {
    TRunFiles files;
    for (std::int64_t k = 1; k <= sweep.Runs(); ++k) {
        const std::string path = RunFile(outDir, k);
        const std::string comparePath = CompareFile(outDir, k);
        std::ifstream in(path, std::ios::binary);
        std::ifstream compare(comparePath, std::ios::binary);
        // One absent file is enough to make the run missing; neither is then checked for damage.
        if (!in || !compare) {
            files.Missing.push_back(k);
            continue;
        }
        // The file name holds only the run's number, so the expected shape is worked out from the
        // sweep. Reordering the seeds or varied values between playing and merging gives the same
        // number another meaning.
        const TRunShape shape{sweep.Warmup, sweep.Frames, RunNodes(sweep, SweepRun(sweep, k))};
        TRunFiguresRead read = ReduceFigures(in, shape);
        if (!read.Fault.empty())
            files.Damaged.push_back(path + ": not the figures of this run: " + read.Fault);
        // The comparison is read even when the figures are damaged, so that one pass reports both
        // files.
        const TDetourRead detour = ReduceComparison(compare, shape);
        if (!detour.Fault.empty())
            files.Damaged.push_back(comparePath +
                                    ": not the comparison of this run: " + detour.Fault);
        read.Figures[DetourMeanFigure] = detour.DetourMean;
        // A damaged run is added as well, so Figures may be used only while Damaged and Missing
        // are both empty.
        files.Figures.push_back(read.Figures);
    }
    return files;
}

// Expects ascending numbers. For 3, 7, 8, 9 the first pass finds no successor to 3 and writes "3";
// the second starts at 7, moves j on to 9 and writes "7..9".
std::string RunRanges(const std::vector<std::int64_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (j > i)
            text += ".." + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

std::string WriteTables(const TSweep& sweep, const std::vector<TRunFigures>& runs,
                        const std::vector<TSummaryRow>& rows, const std::string& outDir) {
    std::string fault = WriteFile(outDir + "/runs.csv", RunsCsv(sweep, runs));
    // After a failed runs.csv the summary is not tried, and the first message is the one returned.
    if (fault.empty())
        fault = WriteFile(outDir + "/summary.csv", SummaryCsv(sweep, rows));
    return fault;
}
