#include "sweep/RunFigures.h"

#include "plate/FrameFigures.h"

#include <charconv>
#include <istream>
#include <vector>

namespace {

struct TFault {
    std::string Reason;
};

// The figures file's columns that the reduction reads.
enum TColumn : std::size_t {
    ColFrame = 0,
    ColNodes = 1,
    ColLinks = 2,
    ColFound = 5,
    ColHops = 6,
    ColLength = 7,
    ColExpanded = 8,
    ColMarksTotal = 10,
    ColMarksMax = 11,
    ColumnCount = 12
};

std::vector<double> Row(const std::string& line) {
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos)
            comma = line.size();
        const std::string field = line.substr(start, comma - start);
        double v = 0.0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
        // start and goal are '-' in frames without a search; the reduction does not read them.
        if ((error != std::errc() || end != field.data() + field.size()) && field != "-")
            throw TFault{"'" + field + "' is no number"};
        values.push_back(v);
        start = comma + 1;
    }
    if (values.size() != ColumnCount)
        throw TFault{"a row has " + std::to_string(values.size()) + " fields, not " +
                     std::to_string(ColumnCount)};
    return values;
}

struct TSums {
    std::int64_t Rows = 0;
    std::int64_t Found = 0;
    double Length = 0.0;
    double Hops = 0.0;
    double Expanded = 0.0;
    double Links = 0.0;
    double MarksTotal = 0.0;
    double MarksMax = 0.0;

    void Add(const std::vector<double>& row, const TRunShape& shape);
    TRunFigures Figures() const;
};

void TSums::Add(const std::vector<double>& row, const TRunShape& shape) {
    ++Rows;
    if (row[ColFrame] != static_cast<double>(shape.Warmup + Rows))
        throw TFault{"row " + std::to_string(Rows) + " is not frame " +
                     std::to_string(shape.Warmup + Rows)};
    if (row[ColNodes] != shape.Nodes)
        throw TFault{"row " + std::to_string(Rows) + " is not of " + std::to_string(shape.Nodes) +
                     " nodes"};
    if (row[ColFound] != 0.0) {
        ++Found;
        Length += row[ColLength];
        Hops += row[ColHops];
    }
    Expanded += row[ColExpanded];
    Links += row[ColLinks];
    MarksTotal = row[ColMarksTotal];
    MarksMax = row[ColMarksMax];
}

TRunFigures TSums::Figures() const {
    const auto rows = static_cast<double>(Rows);
    const auto found = static_cast<double>(Found);
    TRunFigures f;
    f[0] = found / rows;
    if (Found > 0) {
        f[1] = Length / found;
        f[2] = Hops / found;
    }
    f[3] = Expanded / rows;
    f[4] = Links / rows;
    f[5] = MarksTotal;
    f[6] = MarksMax;
    return f;
}

} // namespace

TRunFiguresRead ReduceFigures(std::istream& in, const TRunShape& shape) {
    std::string line;
    TSums sums;
    try {
        if (!std::getline(in, line) || line + '\n' != FiguresCsvHeader())
            throw TFault{"no figures header"};
        while (std::getline(in, line))
            sums.Add(Row(line), shape);
        if (sums.Rows != shape.Frames)
            throw TFault{std::to_string(sums.Rows) + " rows, not " + std::to_string(shape.Frames)};
    } catch (const TFault& fault) {
        return {{}, fault.Reason};
    }
    return {sums.Figures(), ""};
}
