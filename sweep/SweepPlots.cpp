#include "sweep/SweepPlots.h"

#include "plate/Controls.h"
#include "sweep/SweepCommands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// The captions of the controls that are no sliders, as the window shows them; a slider's
// caption is the title in its entry of the table of controls.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> OtherCaptions{{
    {"nodes", "Knotenpunkte"},
    {"trails", "Spuren folgen"},
}};

// A control as a reader of the picture knows it: its caption, the name sweep files use beside
// it, e.g. "Anlager Dist. Rot (ScrollBar_DistRot)".
std::string AxisName(const TSweepControl& control) {
    std::string_view caption;
    if (control.Slider)
        caption = SliderControl(*control.Slider).Title.Caption;
    for (const auto& [name, text] : OtherCaptions)
        if (name == control.Name)
            caption = text;
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' '))
        caption.remove_suffix(1);
    return caption.empty() ? control.Name : std::string(caption) + " (" + control.Name + ")";
}

// A share (a figure named *_share) lies in 0..1 and is drawn on exactly that range, so that
// pictures of shares compare at a glance; the others scale to their values.
std::string YRange(std::string_view figure) {
    constexpr std::string_view share = "_share";
    const bool isShare =
        figure.size() >= share.size() && figure.substr(figure.size() - share.size()) == share;
    return isShare ? "set yrange [0:1]\n" : "set autoscale y\n";
}

// A string for gnuplot: in single quotes, a quote doubled.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::int64_t ValueCount(const TSweep& sweep, std::size_t control) {
    return control < sweep.Varied.size()
               ? static_cast<std::int64_t>(sweep.Varied[control].Values.size())
               : 1;
}

// The controls from the third on, with their values in the given combination of them.
std::vector<std::pair<std::string, std::int32_t>>
Others(const TSweep& sweep, const std::vector<TSummaryRow>& rows, std::int64_t others) {
    std::vector<std::pair<std::string, std::int32_t>> named;
    for (std::size_t i = 2; i < sweep.Varied.size(); ++i)
        named.emplace_back(sweep.Varied[i].Control.Name,
                           rows[static_cast<std::size_t>(others)].Values[i]);
    return named;
}

// One picture: the lines of a figure over the first control, at one combination of the others.
class TPicture {
  public:
    TPicture(const TSweep& sweep, const std::vector<TSummaryRow>& rows, std::size_t figure,
             std::int64_t others)
        : FSweep(sweep), FRows(rows), FFigure(figure), FOthers(others) {}
    // The picture's commands; empty when no point has a value.
    std::string Script(const std::string& outDir) const;

  private:
    std::string Line(std::int64_t second) const;

    const TSweep& FSweep;
    const std::vector<TSummaryRow>& FRows;
    std::size_t FFigure;
    std::int64_t FOthers;
};

// The points of the line for the second control's value number `second`: x, mean, lo, hi.
std::string TPicture::Line(std::int64_t second) const {
    const std::int64_t others =
        FSweep.Combinations() / ValueCount(FSweep, 0) / ValueCount(FSweep, 1);
    std::string points;
    for (std::int64_t first = 0; first < ValueCount(FSweep, 0); ++first) {
        const std::int64_t r = (first * ValueCount(FSweep, 1) + second) * others + FOthers;
        const TSummaryRow& row = FRows[static_cast<std::size_t>(r)];
        const TFigureSummary& s = row.Figures[FFigure];
        if (!s.Mean)
            continue;
        points += std::to_string(row.Values[0]) + " " + Number17(*s.Mean) + " " +
                  Number17(s.Lo.value_or(*s.Mean)) + " " + Number17(s.Hi.value_or(*s.Mean)) + "\n";
    }
    return points;
}

std::string TPicture::Script(const std::string& outDir) const {
    const std::string figure = RunFigureNames[FFigure];
    std::string name = figure;
    std::string title =
        figure + ": mean and 95 % interval of " + std::to_string(FSweep.Seeds.size()) + " seeds";
    for (const auto& [control, value] : Others(FSweep, FRows, FOthers)) {
        name += "-" + control + "-" + std::to_string(value);
        title += ", " + control + " " + std::to_string(value);
    }
    std::string data;
    std::string plot;
    for (std::int64_t second = 0; second < ValueCount(FSweep, 1); ++second) {
        const std::string points = Line(second);
        if (points.empty())
            continue;
        const std::string block = "$line" + std::to_string(second);
        data += block;
        data += " << EOD\n";
        data += points;
        data += "EOD\n";
        const std::string key =
            FSweep.Varied.size() < 2
                ? "notitle"
                : "title " + Quoted(FSweep.Varied[1].Control.Name + " " +
                                    std::to_string(
                                        FSweep.Varied[1].Values[static_cast<std::size_t>(second)]));
        plot += plot.empty() ? "plot " : ", ";
        plot += block;
        plot += " using 1:2:3:4 with yerrorlines ";
        plot += key;
    }
    if (plot.empty())
        return "";
    return data + "set output " + Quoted(outDir + "/" + name + ".png") + "\n" + YRange(figure) +
           "set ylabel " + Quoted(figure) + "\nset title " + Quoted(title) + "\n" + plot + "\n";
}

} // namespace

std::string PlotScript(const TSweep& sweep, const std::vector<TSummaryRow>& rows,
                       const std::string& outDir) {
    if (sweep.Varied.empty())
        return "";
    std::string pictures;
    const std::int64_t others = sweep.Combinations() / ValueCount(sweep, 0) / ValueCount(sweep, 1);
    for (std::size_t figure = 0; figure < RunFigureCount; ++figure)
        for (std::int64_t o = 0; o < others; ++o)
            pictures += TPicture(sweep, rows, figure, o).Script(outDir);
    if (pictures.empty())
        return "";
    return "set terminal pngcairo size 800,500 noenhanced\n"
           "set grid\n"
           "set key outside right top\n"
           "set offsets graph 0.05, graph 0.05, graph 0.05, graph 0.05\n"
           "set xlabel " +
           Quoted(AxisName(sweep.Varied[0].Control)) + "\n" + pictures + "unset output\n";
}

std::optional<std::string> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path == nullptr ? "" : path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        const std::string file = (folder.empty() ? "." : folder) + "/" + program;
        if (access(file.c_str(), X_OK) == 0)
            return file;
    }
    return std::nullopt;
}

std::string RunGnuplot(const std::string& gnuplot, const std::string& script) {
    std::FILE* pipe = popen(ShellWord(gnuplot).c_str(), "w");
    if (pipe == nullptr)
        return gnuplot + ": cannot start";
    const bool written = std::fwrite(script.data(), 1, script.size(), pipe) == script.size();
    const int status = pclose(pipe);
    if (!written || status != 0)
        return gnuplot + " failed (status " +
               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : status) +
               "); some pictures may be missing";
    return "";
}
