/*
 * Turns script text into commands and commands back into script lines. ParseScript hands each line
 * that is neither blank nor a comment to ParseLine, which picks the kind by keyword and checks the
 * arguments through small helpers. A helper that refuses something throws TFault; ParseScript
 * catches it, adds the line number and stops. ScriptLine is the way back, and both directions use
 * EndsInScale so that a file name and its scale can be told apart.
 */
#include "runner/Script.h"

#include "plate/Controls.h"
#include "video/VideoWriter.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <istream>
#include <utility>

namespace {

constexpr std::int64_t CoordinateLimit = 100000;

// Thrown and caught within this file only. It is not a std::exception, so the parsing helpers must
// run inside ParseScript's try block.
struct TFault {
    std::string Reason;
};

// Splits at every single space, so "a  b" gives "a", "" and "b", and an empty text gives one empty
// argument. Doubled or trailing spaces thus show up as a wrong argument count.
std::vector<std::string> SplitArgs(const std::string& rest) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = rest.find(' ', start);
        // At the last argument space is npos; the huge length is cut to the end of the string by
        // substr.
        args.push_back(rest.substr(start, space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    return args;
}

std::int64_t Number(const std::string& s, std::int64_t min, std::int64_t max, const char* what) {
    std::int64_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!s.empty() && s[0] == '+')
        throw TFault{std::string(what) + " is not an integer: '" + s + "'"};
    auto [ptr, ec] = std::from_chars(first, last, v);
    // Tested before the range: from_chars reads past all digits even on overflow, so "12x" and an
    // overlong number with a letter behind it are both called no integer.
    if (s.empty() || ec == std::errc::invalid_argument || ptr != last)
        throw TFault{std::string(what) + " is not an integer: '" + s + "'"};
    // On overflow from_chars leaves v at 0, which may lie within the range, so ec has to be tested
    // as well.
    if (ec == std::errc::result_out_of_range || v < min || v > max)
        throw TFault{std::string(what) + " " + s + " is outside " + std::to_string(min) + ".." +
                     std::to_string(max)};
    return v;
}

TMouseButton Button(const std::string& s) {
    if (s == "left")
        return TMouseButton::mbLeft;
    if (s == "right")
        return TMouseButton::mbRight;
    if (s == "middle")
        return TMouseButton::mbMiddle;
    throw TFault{"unknown button '" + s + "'"};
}

const TSliderControl& SliderByName(const std::string& s) {
    for (const TSliderControl& control : SliderControls)
        if (s == control.Name)
            return control;
    throw TFault{"unknown slider '" + s + "'"};
}

void ExpectArgs(const std::vector<std::string>& args, std::size_t n, const std::string& keyword) {
    // Must come before args is indexed, as the callers use fixed positions without looking at the
    // size.
    if (args.size() != n)
        throw TFault{keyword + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") +
                     ", got " + std::to_string(args.size())};
}

void Coordinates(const std::vector<std::string>& args, std::size_t first, TScenarioCommand& c) {
    // The limit keeps both values well inside 32 bits, so the casts lose nothing.
    c.X = static_cast<std::int32_t>(Number(args[first], -CoordinateLimit, CoordinateLimit, "X"));
    c.Y =
        static_cast<std::int32_t>(Number(args[first + 1], -CoordinateLimit, CoordinateLimit, "Y"));
}

// Whether the text after the last space of text starts like a number: in FILE [SCALE] it is
// the scale then.
bool EndsInScale(const std::string& text) {
    // A single word is the file, never the scale: "png 2" names a file "2".
    const std::size_t space = text.rfind(' ');
    const std::string last = space == std::string::npos ? "" : text.substr(space + 1);
    // The cast matters because isdigit is undefined for negative char values. Signs count as a
    // number's start, so "a.png -2" is refused as a bad scale and not taken for a file name.
    return !last.empty() && (std::isdigit(static_cast<unsigned char>(last[0])) != 0 ||
                             last[0] == '-' || last[0] == '+');
}

// FILE [SCALE]: a last word that starts like a number is the scale, the rest the file.
void FileAndScale(const std::string& keyword, const std::string& rest, TScenarioCommand& c) {
    const std::size_t space = rest.rfind(' ');
    const bool scaled = EndsInScale(rest);
    const std::string last = scaled ? rest.substr(space + 1) : "";
    // "my film.gif 3" gives the file "my film.gif" and the scale 3. When scaled is true a space
    // was found, so both cuts are valid.
    c.Text = scaled ? rest.substr(0, space) : rest;
    if (c.Text.empty())
        throw TFault{keyword + " takes a file name"};
    if (scaled)
        c.Scale = static_cast<std::int32_t>(Number(last, 1, MaxVideoScale, "SCALE"));
}

TScenarioCommand ParseLine(const std::string& line) {
    TScenarioCommand c;
    const std::size_t space = line.find(' ');
    // Without a space this is the whole line. A line that begins with a space has an empty keyword
    // and ends as an unknown command.
    const std::string keyword = line.substr(0, space);
    const bool hasRest = space != std::string::npos;
    const std::string rest = hasRest ? line.substr(space + 1) : "";
    // Handled before the splitting, because its text is kept exactly as written, spaces included,
    // and may be empty.
    if (keyword == "create") {
        c.Kind = TCommandKind::Create;
        c.Text = rest;
        return c;
    }
    // "pause" has no arguments, but "pause " has one empty argument and is refused.
    const std::vector<std::string> args = hasRest ? SplitArgs(rest) : std::vector<std::string>{};
    if (keyword == "idle") {
        ExpectArgs(args, 1, keyword);
        c.Kind = TCommandKind::Idle;
        c.Count = Number(args[0], 1, INT32_MAX, "N");
    } else if (keyword == "move") {
        ExpectArgs(args, 2, keyword);
        c.Kind = TCommandKind::Move;
        Coordinates(args, 0, c);
    } else if (keyword == "release") {
        ExpectArgs(args, 3, keyword);
        c.Kind = TCommandKind::Release;
        c.Button = Button(args[0]);
        Coordinates(args, 1, c);
    } else if (keyword == "attract-repel") {
        ExpectArgs(args, 1, keyword);
        c.Kind = TCommandKind::AttractRepel;
        c.Button = Button(args[0]);
    } else if (keyword == "pause" || keyword == "delete" || keyword == "dump") {
        ExpectArgs(args, 0, keyword);
        c.Kind = keyword == "pause"    ? TCommandKind::Pause
                 : keyword == "delete" ? TCommandKind::Delete
                                       : TCommandKind::Dump;
    } else if (keyword == "slider") {
        ExpectArgs(args, 2, keyword);
        c.Kind = TCommandKind::Slider;
        // The slider is looked up first because the allowed positions are its own.
        const TSliderControl& control = SliderByName(args[0]);
        c.Slider = control.Slider;
        c.Count = Number(args[1], control.Initial.Min, control.Initial.Max, "POS");
    } else if (keyword == "png" || keyword == "record") {
        c.Kind = keyword == "png" ? TCommandKind::Png : TCommandKind::Record;
        FileAndScale(keyword, rest, c);
        // Checked after FileAndScale has taken the scale off: for "record a.mp4 2" the name tested
        // is "a.mp4".
        if (c.Kind == TCommandKind::Record && !VideoFormatOf(c.Text))
            throw TFault{"record takes a .gif, .mkv, .mp4 or .webm file, not '" + c.Text + "'"};
    } else if (keyword == "save" || keyword == "load" || keyword == "csv" || keyword == "compare") {
        // These take the whole rest as the name, so it may contain spaces, and a number at the end
        // belongs to it.
        if (rest.empty())
            throw TFault{keyword + " takes a file name"};
        c.Kind = keyword == "save"   ? TCommandKind::Save
                 : keyword == "load" ? TCommandKind::Load
                 : keyword == "csv"  ? TCommandKind::Csv
                                     : TCommandKind::Compare;
        c.Text = rest;
    } else if (keyword == "seed" || keyword == "step") {
        ExpectArgs(args, 1, keyword);
        c.Kind = keyword == "seed" ? TCommandKind::Seed : TCommandKind::Step;
        // A seed may use the full unsigned 32-bit range, which the 64-bit Count holds.
        c.Count = keyword == "seed" ? Number(args[0], 0, UINT32_MAX, "N")
                                    : Number(args[0], 1, INT32_MAX, "N");
    } else if (keyword == "record-stop" || keyword == "compare-stop") {
        ExpectArgs(args, 0, keyword);
        c.Kind = keyword == "record-stop" ? TCommandKind::RecordStop : TCommandKind::CompareStop;
    } else {
        throw TFault{"unknown command '" + keyword + "'"};
    }
    return c;
}

const char* ButtonWord(TMouseButton button) {
    switch (button) {
    case TMouseButton::mbRight:
        return "right";
    case TMouseButton::mbMiddle:
        return "middle";
    case TMouseButton::mbLeft:
        break;
    }
    return "left";
}

// FILE [SCALE], the scale left out at 1 unless the file's last word would read as one.
std::string WithScale(const TScenarioCommand& c) {
    // "a.png" at scale 1 is written alone. "shot 2" at scale 1 becomes "shot 2 1", since otherwise
    // reading it back would take the 2 for the scale.
    return c.Scale == 1 && !EndsInScale(c.Text) ? c.Text : c.Text + " " + std::to_string(c.Scale);
}

std::string Point(const TScenarioCommand& c) {
    return std::to_string(c.X) + " " + std::to_string(c.Y);
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

bool TScript::WantsPictures() const {
    // Looks through the whole script, so the answer is known before any command runs.
    for (const TScenarioCommand& c : Commands)
        if (c.Kind == TCommandKind::Png || c.Kind == TCommandKind::Save ||
            c.Kind == TCommandKind::Record)
            return true;
    return false;
}

TScript ParseScript(std::istream& in) {
    TScript script;
    std::string line;
    std::int32_t number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number matches the line in the text.
        ++number;
        // Lines ending in CR LF keep the CR after getline; left there it would become part of the
        // last argument.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // IsBlank is true for an empty line, so line[0] is read only when there is one. A comment
        // needs its # in the first column.
        if (IsBlank(line) || line[0] == '#')
            continue;
        try {
            TScenarioCommand c = ParseLine(line);
            c.Line = number;
            script.Commands.push_back(std::move(c));
        } catch (const TFault& fault) {
            // The commands before the faulty line stay in the script; nothing after it is read.
            script.Fault = TScriptFault{number, fault.Reason};
            break;
        }
    }
    return script;
}

std::string ScriptLine(const TScenarioCommand& c) {
    // Writes the form that ParseLine reads, so a change to a keyword or argument order has to be
    // made in both.
    switch (c.Kind) {
    case TCommandKind::Create:
        return "create " + c.Text;
    case TCommandKind::Idle:
        return "idle " + std::to_string(c.Count);
    case TCommandKind::Move:
        return "move " + Point(c);
    case TCommandKind::Release:
        return std::string("release ") + ButtonWord(c.Button) + " " + Point(c);
    case TCommandKind::AttractRepel:
        return std::string("attract-repel ") + ButtonWord(c.Button);
    case TCommandKind::Pause:
        return "pause";
    case TCommandKind::Delete:
        return "delete";
    case TCommandKind::Slider:
        return std::string("slider ") + SliderControl(c.Slider).Name + " " +
               std::to_string(c.Count);
    case TCommandKind::Dump:
        return "dump";
    case TCommandKind::Png:
        return "png " + WithScale(c);
    case TCommandKind::Seed:
        return "seed " + std::to_string(c.Count);
    case TCommandKind::Step:
        return "step " + std::to_string(c.Count);
    case TCommandKind::Save:
        return "save " + c.Text;
    case TCommandKind::Load:
        return "load " + c.Text;
    case TCommandKind::Record:
        return "record " + WithScale(c);
    case TCommandKind::RecordStop:
        return "record-stop";
    case TCommandKind::Csv:
        return "csv " + c.Text;
    case TCommandKind::Compare:
        return "compare " + c.Text;
    case TCommandKind::CompareStop:
        return "compare-stop";
    }
    return "dump";
}
