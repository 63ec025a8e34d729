/*
 * Packs one run into a single shell command: its script, the pipe into the runner and the renames.
 * Folder, script lines, runner and file names all pass through ShellWord, so each stays one word
 * whatever characters it holds.
 */
#include "sweep/SweepCommands.h"

#include "sweep/SweepOutput.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

std::string ShellWord(const std::string& word) {
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("/._-+:,=@%").find(c) != std::string_view::npos;
    });
    if (plain)
        return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string RunCommand(const TSweep& sweep, const TSweepRun& run, const std::string& outDir,
                       const std::string& runner) {
    std::string command = "mkdir -p -- ";
    command += ShellWord(RunsFolder(outDir));
    // printf repeats its format for each argument, which puts every script line on a line of its
    // own.
    command += " && printf '%s\\n'";
    for (const std::string& line : RunScriptLines(sweep, run, RunPartFiles(outDir, run.Number))) {
        command += ' ';
        command += ShellWord(line);
    }
    command += " | ";
    command += ShellWord(runner);
    // The status of a pipeline is that of its last command, here the runner, so a failed run
    // reaches no mv and keeps its .part names.
    command += " --threads 1 -";
    // The comparison first: a run-K.csv stands for a whole run.
    for (const auto& [part, file] :
         {std::pair{ComparePartFile(outDir, run.Number), CompareFile(outDir, run.Number)},
          std::pair{PartFile(outDir, run.Number), RunFile(outDir, run.Number)}}) {
        command += " && mv -- ";
        command += ShellWord(part);
        command += ' ';
        command += ShellWord(file);
    }
    return command;
}
