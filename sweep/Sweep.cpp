/*
 * Turns a run's number into its seed and control values, and those into the script lines that play
 * it. The number and the sweep alone fix a run, so no list of runs has to be stored.
 */
#include "sweep/Sweep.h"

#include "plate/Controls.h"

std::int64_t TSweep::Combinations() const {
    // With nothing varied the product stays 1, so such a sweep still has one run for each seed.
    std::int64_t n = 1;
    for (const TSweepVaried& varied : Varied)
        n *= static_cast<std::int64_t>(varied.Values.size());
    return n;
}

// Reads number - 1 as a count in mixed radix: the seed is the fastest digit, the last varied
// control the next. With 3 seeds and two controls of 2 values each, run 8 leaves 7: 7 % 3 = 1
// picks the second seed, and 7 / 3 = 2 gives the last control its first value and the first
// control its second. Needs number >= 1, a seed and a value for each varied control, as the counts
// are divisors.
TSweepRun SweepRun(const TSweep& sweep, std::int64_t number) {
    TSweepRun run;
    run.Number = number;
    const auto seeds = static_cast<std::int64_t>(sweep.Seeds.size());
    run.Seed = sweep.Seeds[static_cast<std::size_t>((number - 1) % seeds)];
    std::int64_t combination = (number - 1) / seeds;
    run.Values.resize(sweep.Varied.size());
    for (std::size_t i = sweep.Varied.size(); i-- > 0;) {
        const auto count = static_cast<std::int64_t>(sweep.Varied[i].Values.size());
        run.Values[i] = sweep.Varied[i].Values[static_cast<std::size_t>(combination % count)];
        combination /= count;
    }
    return run;
}

std::int32_t RunNodes(const TSweep& sweep, const TSweepRun& run) {
    for (const TSweepSetting& setting : sweep.Settings)
        if (setting.Control.Kind == TSweepControlKind::Nodes)
            return setting.Value;
    for (std::size_t i = 0; i < sweep.Varied.size(); ++i)
        if (sweep.Varied[i].Control.Kind == TSweepControlKind::Nodes)
            return run.Values[i];
    return 0;
}

std::vector<std::string> RunScriptLines(const TSweep& sweep, const TSweepRun& run,
                                        const TRunFileNames& files) {
    std::vector<std::string> lines{"seed " + std::to_string(run.Seed)};
    // A node count matches neither branch and adds no line here; it goes into the create line
    // instead.
    const auto slider = [&](const TSweepControl& c, std::int32_t value) {
        if (c.Slider)
            lines.push_back(std::string("slider ") + SliderControl(*c.Slider).Name + " " +
                            std::to_string(value));
        else if (c.Kind == TSweepControlKind::Trails)
            lines.push_back("trails " + std::to_string(value));
    };
    for (const TSweepSetting& setting : sweep.Settings)
        slider(setting.Control, setting.Value);
    for (std::size_t i = 0; i < sweep.Varied.size(); ++i)
        slider(sweep.Varied[i].Control, run.Values[i]);
    lines.push_back("create " + std::to_string(RunNodes(sweep, run)));
    if (sweep.Warmup > 0)
        lines.push_back("idle " + std::to_string(sweep.Warmup));
    lines.push_back("csv " + files.Figures);
    lines.push_back("compare " + files.Comparison);
    lines.push_back("idle " + std::to_string(sweep.Frames));
    return lines;
}
