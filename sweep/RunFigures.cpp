/*
 * Reduces two kinds of csv, figures and comparison, to a run's means while checking that the rows
 * are the ones the run should have written. Each reader checks the header, then feeds the lines
 * one by one to an accumulator, TSums or TDetourSums, which relies on the rows' order. The first
 * mismatch throws TFault, which ends the reading; the reader turns it into the answer's Fault and
 * gives no figures.
 */
#include "sweep/RunFigures.h"

#include "plate/FrameComparison.h"
#include "plate/FrameFigures.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <string_view>
#include <vector>

namespace {

struct TFault {
    std::string Reason;
};

// The figures file's columns that the reduction reads.
enum TColumn : std::size_t {
    // Indexes into the values of Row; the columns not named here are still parsed and count
    // towards ColumnCount.
    ColFrame = 0,
    ColNodes = 1,
    ColLinks = 2,
    ColFound = 5,
    ColHops = 6,
    ColLength = 7,
    ColExpanded = 8,
    ColMarksTotal = 10,
    ColMarksMax = 11,
    ColTrailLength = 12,
    ColumnCount = 13
};

// The comparison file's columns that the reduction reads.
enum TCompareColumn : std::size_t {
    CmpFrame = 0,
    CmpSearch = 1,
    CmpFound = 4,
    CmpLength = 6,
    CompareColumnCount = 9
};

// A row's fields as they stand.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // With <= a trailing comma yields a last empty field: "a," gives "a" and "". An empty line
    // gives one empty field.
    while (start <= line.size()) {
        std::size_t comma = line.find(',', start);
        if (comma == std::string::npos)
            comma = line.size();
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

double Value(const std::string& field) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars stops at the first character it cannot use, so the end is checked too: "3x" reads
    // as 3 but is a fault, as is an empty field.
    if (error != std::errc() || end != field.data() + field.size())
        throw TFault{"'" + field + "' is no number"};
    return v;
}

std::vector<double> Row(const std::string& line) {
    std::vector<double> values;
    // start and goal are '-' in frames without a search; the reduction does not read them.
    for (const std::string& field : Fields(line))
        values.push_back(field == "-" ? 0.0 : Value(field));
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
    double TrailLength = 0.0;

    void Add(const std::vector<double>& row, const TRunShape& shape);
    TRunFigures Figures() const;
};

void TSums::Add(const std::vector<double>& row, const TRunShape& shape) {
    ++Rows;
    // Rows is already raised, so with a warm-up of 100 the first row must be frame 101. A missing,
    // repeated or swapped row is caught here.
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
    // Overwritten by each row, so the last frame's values remain.
    MarksTotal = row[ColMarksTotal];
    MarksMax = row[ColMarksMax];
    TrailLength = row[ColTrailLength];
}

// The indexes follow RunFigureNames; index 8, the detour, stays empty. With 3 of 4 rows found the
// share is 0.75, and the lengths are divided by 3 but the links by 4.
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
    f[7] = TrailLength;
    return f;
}

// The comparison's rows come four to a searched frame, the frame's own search first.
class TDetourSums {
  public:
    explicit TDetourSums(const TRunShape& shape) : FShape(shape) {}
    void Add(const std::vector<std::string>& fields);
    TDetourRead Result() const;

  private:
    // A reference: the shape must outlive the sums.
    const TRunShape& FShape;
    std::int64_t FRows = 0;
    double FFrame = 0.0;
    double FOwnLength = 0.0;
    bool FOwnFound = false;
    double FSum = 0.0;
    std::int64_t FCount = 0;
};

void TDetourSums::Add(const std::vector<std::string>& fields) {
    const std::int64_t row = ++FRows;
    if (fields.size() != CompareColumnCount)
        throw TFault{"row " + std::to_string(row) + " has " + std::to_string(fields.size()) +
                     " fields, not " + std::to_string(CompareColumnCount)};
    // With four rows to a frame, row 6 has place 1 and must be of the search Orders[0].
    const auto place = static_cast<std::size_t>((row - 1) % TFrameComparison::RowCount);
    const std::string_view search = place == 0
                                        ? TFrameComparison::PlateSearchName
                                        : CompareOrderName(TFrameComparison::Orders[place - 1]);
    if (fields[CmpSearch] != search)
        throw TFault{"row " + std::to_string(row) + " is not of the search " + std::string(search)};
    const double frame = Value(fields[CmpFrame]);
    const bool found = Value(fields[CmpFound]) != 0.0;
    const double length = Value(fields[CmpLength]);
    // The frame's own row opens it. Frames may be skipped but must rise and lie within the run:
    // with 100 of warm-up and 50 measured, from 101 to 150.
    if (place == 0) {
        if (frame <= std::max(FFrame, static_cast<double>(FShape.Warmup)) ||
            frame > static_cast<double>(FShape.Warmup + FShape.Frames))
            throw TFault{"row " + std::to_string(row) + " is of frame " + fields[CmpFrame] +
                         ", not a later measured one"};
        FFrame = frame;
        FOwnFound = found;
        FOwnLength = length;
        return;
    }
    if (frame != FFrame)
        throw TFault{"row " + std::to_string(row) + " is not of frame " +
                     std::to_string(static_cast<std::int64_t>(FFrame))};
    if (TFrameComparison::Orders[place - 1] == TCompareOrder::Dijkstra && FOwnFound && found &&
        length > 0.0) {
        // An own route of 12 against Dijkstra's 10 adds 0.2; equal lengths add 0.
        FSum += FOwnLength / length - 1.0;
        ++FCount;
    }
}

TDetourRead TDetourSums::Result() const {
    // A file cut off inside a frame shows here: 9 rows leave 1 over.
    if (FRows % TFrameComparison::RowCount != 0)
        throw TFault{"the last frame has " + std::to_string(FRows % TFrameComparison::RowCount) +
                     " rows, not " + std::to_string(TFrameComparison::RowCount)};
    // Having no frame to compare is no fault: the mean and the reason both stay empty.
    if (FCount == 0)
        return {};
    return {FSum / static_cast<double>(FCount), ""};
}

} // namespace

TDetourRead ReduceComparison(std::istream& in, const TRunShape& shape) {
    std::string line;
    TDetourSums sums(shape);
    try {
        // getline drops the line end, which the header text carries, so it is put back for the
        // comparison.
        if (!std::getline(in, line) || line + '\n' != CompareCsvHeader())
            throw TFault{"no comparison header"};
        while (std::getline(in, line))
            sums.Add(Fields(line));
        return sums.Result();
    } catch (const TFault& fault) {
        return {std::nullopt, fault.Reason};
    }
}

TRunFiguresRead ReduceFigures(std::istream& in, const TRunShape& shape) {
    std::string line;
    TSums sums;
    try {
        if (!std::getline(in, line) || line + '\n' != FiguresCsvHeader())
            throw TFault{"no figures header"};
        while (std::getline(in, line))
            sums.Add(Row(line), shape);
        // Add checks each row against its number but cannot see that a file ends early; one with
        // too many rows fails here too.
        if (sums.Rows != shape.Frames)
            throw TFault{std::to_string(sums.Rows) + " rows, not " + std::to_string(shape.Frames)};
    } catch (const TFault& fault) {
        return {{}, fault.Reason};
    }
    return {sums.Figures(), ""};
}
