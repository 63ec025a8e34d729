/*
 * Parses a sweep file line by line into a TSweep and stops at the first fault. ReadSweepFile feeds
 * the lines to a TReader, which splits them into words, checks names, ranges and repeats, and adds
 * to the sweep it holds. The helpers report a fault by throwing TFault; ReadSweepFile catches it
 * and adds the line number, so no TFault leaves it. What can only be judged at the end, such as a
 * line that never came, is left to Finish.
 */
#include "sweep/SweepFile.h"

#include "plate/Controls.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <istream>
#include <map>
#include <utility>

namespace {

constexpr const char* NodeCount = "nodes";
constexpr const char* TrailStrength = "trails";

// Carries the reason alone: the helpers that throw it do not know which line they work on.
struct TFault {
    std::string Reason;
};

// Splits at each single space, so two spaces in a row, or one at either end, give an empty word,
// which the later checks refuse. The result holds at least one word, which lets Line read words[0]
// unchecked.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        // Without a further space the length is huge, and substr cuts it to the rest of the line.
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos)
            return words;
        start = space + 1;
    }
}

std::int64_t Number(const std::string& s, std::int64_t min, std::int64_t max,
                    const std::string& what) {
    std::int64_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up: 12x stops at the x and is refused rather than read as 12.
    if (s.empty() || s[0] == '+' || error == std::errc::invalid_argument ||
        end != s.data() + s.size())
        throw TFault{what + " is not an integer: '" + s + "'"};
    // On overflow from_chars leaves v at 0, which may lie within min..max, so the error code has
    // to be tested as well as the range.
    if (error == std::errc::result_out_of_range || v < min || v > max)
        throw TFault{what + " " + s + " is outside " + std::to_string(min) + ".." +
                     std::to_string(max)};
    return v;
}

TSweepControl ControlNamed(const std::string& name) {
    if (name == NodeCount)
        return {name, TSweepControlKind::Nodes, std::nullopt};
    if (name == TrailStrength)
        return {name, TSweepControlKind::Trails, std::nullopt};
    for (const TSliderControl& control : SliderControls)
        if (name == control.Name)
            return {name, TSweepControlKind::Slider, control.Slider};
    throw TFault{"unknown control '" + name + "'"};
}

// The range depends on the kind of control. A slider's comes from its entry in the table of
// controls, so *control.Slider must be set, as ControlNamed does for that kind.
std::int32_t ControlValue(const TSweepControl& control, const std::string& text) {
    switch (control.Kind) {
    case TSweepControlKind::Nodes:
        return static_cast<std::int32_t>(Number(text, 1, TPlate::MaxNodes, "nodes"));
    case TSweepControlKind::Trails:
        return static_cast<std::int32_t>(Number(text, 0, TTrailCosts::MaxStrength, control.Name));
    case TSweepControlKind::Slider:
        break;
    }
    const TScrollBarState& range = SliderControl(*control.Slider).Initial;
    return static_cast<std::int32_t>(Number(text, range.Min, range.Max, control.Name));
}

void NeedWords(const std::vector<std::string>& words, std::size_t least, std::size_t most,
               const std::string& usage) {
    if (words.size() < least || words.size() > most)
        throw TFault{"expected '" + usage + "'"};
}

std::vector<std::uint32_t> Seeds(const std::vector<std::string>& words) {
    const auto seed = [](const std::string& s) {
        return static_cast<std::uint32_t>(Number(s, 0, UINT32_MAX, "seed"));
    };
    std::vector<std::uint32_t> seeds;
    // Only a lone word with dots is a range; among several words, one with dots fails in Number as
    // no integer.
    const std::size_t dots = words[1].find("..");
    if (words.size() == 2 && dots != std::string::npos) {
        const std::uint32_t first = seed(words[1].substr(0, dots));
        const std::uint32_t last = seed(words[1].substr(dots + 2));
        if (first > last)
            throw TFault{"the seed range " + words[1] + " is empty"};
        // Tested before the list is built, so that a huge range costs no memory. The bounds count
        // inclusively: 1..100000 differs by 99999 and just passes.
        if (last - first >= MaxSweepRuns)
            throw TFault{"the seed range " + words[1] + " holds more than " +
                         std::to_string(MaxSweepRuns) + " seeds"};
        // The end is tested inside the loop because last may be the largest 32-bit value: s <=
        // last would then hold for good and s would wrap to 0.
        for (std::uint32_t s = first;; ++s) {
            seeds.push_back(s);
            if (s == last)
                return seeds;
        }
    }
    for (std::size_t i = 1; i < words.size(); ++i)
        seeds.push_back(seed(words[i]));
    // Sorting gives the ascending order TSweep promises and brings equal seeds side by side, where
    // adjacent_find sees them.
    std::sort(seeds.begin(), seeds.end());
    const auto twice = std::adjacent_find(seeds.begin(), seeds.end());
    if (twice != seeds.end())
        throw TFault{"seed " + std::to_string(*twice) + " is listed twice"};
    return seeds;
}

// Reads the lines one by one and remembers where each control and count was given.
class TReader {
  public:
    void Line(const std::string& line, std::int32_t number);
    // The faults of a file read to its end.
    void Finish();
    // Complete only once Finish has returned without a fault.
    TSweep Sweep;

  private:
    void Once(const std::string& what, std::int32_t number);
    void Vary(const std::vector<std::string>& words);

    // The line on which each control, by name, and each of warmup, frames and seeds was first
    // given. Once fills it and Finish looks up what is needed.
    std::map<std::string, std::int32_t> FGiven;
};

void TReader::Once(const std::string& what, std::int32_t number) {
    const auto [it, fresh] = FGiven.emplace(what, number);
    if (!fresh)
        throw TFault{what + " is already given on line " + std::to_string(it->second)};
}

void TReader::Vary(const std::vector<std::string>& words) {
    TSweepVaried varied{ControlNamed(words[1]), {}};
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Values are compared as numbers, not as text, so 5 and 05 count as the same value twice.
        const std::int32_t v = ControlValue(varied.Control, words[i]);
        if (std::find(varied.Values.begin(), varied.Values.end(), v) != varied.Values.end())
            throw TFault{words[1] + " " + words[i] + " is listed twice"};
        varied.Values.push_back(v);
    }
    Sweep.Varied.push_back(std::move(varied));
}

void TReader::Line(const std::string& line, std::int32_t number) {
    const std::vector<std::string> words = Words(line);
    const std::string& word = words[0];
    if (word == "nodes" || word == "set") {
        const bool set = word == "set";
        NeedWords(words, set ? 3 : 2, set ? 3 : 2, set ? "set NAME VALUE" : "nodes N");
        const TSweepControl control = ControlNamed(set ? words[1] : NodeCount);
        // Settings and varied controls share these keys, so a control can be set or varied but not
        // both, and "nodes 50" after "set nodes 50" is refused too.
        Once(control.Name, number);
        Sweep.Settings.push_back({control, ControlValue(control, words.back())});
    } else if (word == "vary") {
        NeedWords(words, 3, SIZE_MAX, "vary NAME VALUE...");
        Once(ControlNamed(words[1]).Name, number);
        Vary(words);
    } else if (word == "warmup" || word == "frames") {
        NeedWords(words, 2, 2, word + " N");
        Once(word, number);
        (word == "warmup" ? Sweep.Warmup : Sweep.Frames) =
            Number(words[1], word == "warmup" ? 0 : 1, INT32_MAX, word);
    } else if (word == "seeds") {
        // NeedWords puts a quote at either end of the usage; the two inside it close the first
        // form and open the second.
        NeedWords(words, 2, SIZE_MAX, "seeds A..B' or 'seeds SEED...");
        Once(word, number);
        Sweep.Seeds = Seeds(words);
    } else {
        throw TFault{"unknown word '" + word + "'"};
    }
    // Each line multiplies the runs by at most a slider's range or the node limit, so that
    // this product of at most MaxSweepRuns and such a factor cannot overflow.
    const auto runs = Sweep.Combinations() *
                      std::max<std::int64_t>(1, static_cast<std::int64_t>(Sweep.Seeds.size()));
    // Checked after every line, as the seeds and the varied controls may come in any order: 60000
    // seeds and a control of 2 values make 120000 runs and fail on whichever line comes second.
    if (runs > MaxSweepRuns)
        throw TFault{"the sweep has " + std::to_string(runs) + " runs, more than " +
                     std::to_string(MaxSweepRuns)};
}

void TReader::Finish() {
    // "nodes N", "set nodes N" and "vary nodes" all leave the same key, so one lookup covers the
    // three.
    if (!FGiven.contains(NodeCount))
        throw TFault{"the sweep gives no node count ('nodes N', 'set nodes N' or 'vary nodes')"};
    if (!FGiven.contains("frames"))
        throw TFault{"the sweep gives no 'frames N'"};
    if (!FGiven.contains("seeds"))
        throw TFault{"the sweep gives no 'seeds'"};
}

} // namespace

TSweepFile ReadSweepFile(std::istream& in) {
    TReader reader;
    std::string line;
    std::int32_t number = 0;
    try {
        while (std::getline(in, line)) {
            // Skipped lines count too, so that a fault names the line an editor shows.
            ++number;
            // With Windows line ends the last word would otherwise keep the carriage return and be
            // refused as a number.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            reader.Line(line, number);
        }
        reader.Finish();
    } catch (const TFault& fault) {
        return {{}, TSweepFault{std::max(number, 1), fault.Reason}};
    }
    return {std::move(reader.Sweep), std::nullopt};
}
