#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A control a sweep sets or varies: a slider, the node count ("nodes") that "Create Nodes"
// receives, or the trail strength ("trails").
enum class TSweepControlKind : std::uint8_t { Slider, Nodes, Trails };

struct TSweepControl {
    std::string Name;
    TSweepControlKind Kind = TSweepControlKind::Slider;
    // Set for a slider alone.
    std::optional<TSlider> Slider;
};

struct TSweepSetting {
    TSweepControl Control;
    std::int32_t Value = 0;
};

struct TSweepVaried {
    TSweepControl Control;
    // In the file's order; no value twice.
    std::vector<std::int32_t> Values;
};

// A sweep file: the settings every run shares, the controls it varies and the seeds. Every
// combination of the varied values with every seed is one run.
struct TSweep {
    // "set" lines in the file's order; "nodes N" is "set nodes N".
    std::vector<TSweepSetting> Settings;
    std::vector<TSweepVaried> Varied;
    std::int64_t Warmup = 0;
    std::int64_t Frames = 0;
    // Ascending, no seed twice.
    std::vector<std::uint32_t> Seeds;

    std::int64_t Combinations() const;
    std::int64_t Runs() const { return Combinations() * static_cast<std::int64_t>(Seeds.size()); }
};

// One run of a sweep: its 1-based number (its row in runs.csv), a value for each varied
// control and its seed.
struct TSweepRun {
    std::int64_t Number = 0;
    std::vector<std::int32_t> Values;
    std::uint32_t Seed = 0;
};

// The run with the given 1-based number: combinations in order, the first varied control
// slowest, and within a combination the seeds ascending.
TSweepRun SweepRun(const TSweep& sweep, std::int64_t number);

// The node count of the run's plate.
std::int32_t RunNodes(const TSweep& sweep, const TSweepRun& run);

// The files a run's script writes: its figures and its comparison rows.
struct TRunFileNames {
    std::string Figures;
    std::string Comparison;
};

// The run's script, one line each: seed, a slider or trails line for each setting and then each
// varied control, create, idle for the warm-up (left out for 0), csv and compare into the
// run's files, idle for the measured frames.
std::vector<std::string> RunScriptLines(const TSweep& sweep, const TSweepRun& run,
                                        const TRunFileNames& files);
