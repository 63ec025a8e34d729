#include "nodes/BaseShape.h"

#include "base/PlateMath.h"
#include "nodes/NodeList.h"

#include <array>

std::int32_t TBaseShape::DistanceTo(std::int32_t x, std::int32_t y) const {
    return PlateDistance(FX, FY, x, y);
}

void TBaseShape::Draw(TCanvas& canvas) {
    canvas.SetBrushColor(FColor);
    canvas.SetPenWidth(1);
}

void TAgent::Draw(TCanvas& canvas) {
    // The brush takes the colour before the role updates it: the fill lags one drawing.
    TBaseShape::Draw(canvas);
    canvas.SetPenColor(clGreen);
    canvas.SetPenStyle(TPenStyle::psSolid);
    switch (FRole) {
    case TRole::Plain:
        SetFColor(clRed);
        SetFRadius(3);
        break;
    case TRole::Start:
        SetFColor(clBlue);
        SetFRadius(5);
        break;
    case TRole::Goal:
        SetFColor(clLime);
        SetFRadius(5);
        break;
    default:
        break;
    }
    canvas.Ellipse(FX - FRadius, FY - FRadius, FX + FRadius, FY + FRadius);
}

void TBaseShape::NeigborCheck(const TNodeList& nodes, std::int32_t ownIndex, std::int32_t decayRate,
                              TRandom& rng) {
    FNearIdx.resize(1);
    FNeighbours.clear();
    SetFNearestDist(static_cast<double>(NearestStart));
    const std::int32_t count = nodes.Count();
    FadeMarks(count, DecayStep(decayRate));
    for (std::int32_t idx = 0; idx < count; ++idx) {
        if (idx == ownIndex)
            continue;
        const std::int32_t d = DistanceTo(nodes[idx].FX, nodes[idx].FY);
        if (d < FAttachDist) {
            FNearIdx.push_back(idx);
            FNeighbours.push_back({idx, d});
        }
        if (static_cast<double>(d) < FNearestDist) {
            SetFNearestDist(d);
            SetFNearIdx(0, idx);
        }
    }
    FinishScan(nodes, rng);
}

void TBaseShape::FadeMarks(std::int32_t count, TExtended step) {
    FMarks.Decay(count, step);
}

void TBaseShape::FinishScan(const TNodeList& nodes, TRandom& rng) {
    if (static_cast<double>(FAttachDist) > FNearestDist)
        Steer(nodes, rng);
}

namespace {

// Steps the shared generator on by count draws at once. One draw maps the seed x to
// a * x + c (TRandom::Random); count draws are that map composed count times, built up by
// squaring.
void SkipDraws(TRandom& rng, std::uint64_t count) {
    std::uint32_t a = 134775813u;
    std::uint32_t c = 1u;
    std::uint32_t totalA = 1u;
    std::uint32_t totalC = 0u;
    for (; count != 0; count >>= 1) {
        if ((count & 1u) != 0) {
            totalA *= a;
            totalC = totalC * a + c;
        }
        c *= a + 1u;
        a *= a;
    }
    rng.RandSeed = totalA * rng.RandSeed + totalC;
}

// The steering velocity (draw - 1) + offset / 20 in extended precision, kept as a double.
constexpr double SteerVelocity(std::int32_t draw, std::int32_t offset) {
    return (TExtended(draw - 1) + TExtended(offset) / TExtended(20)).ToDouble();
}

// The steering velocities of the three draws and the offsets a repelling neighbour has (it
// lies nearer than the largest attach distance, 200), formed once by the same arithmetic:
// every node steers in every frame.
constexpr std::int32_t TabledOffset = 200;
constexpr std::size_t TabledOffsets = 2 * TabledOffset + 1;
constexpr auto SteerTable = [] {
    std::array<double, 3 * TabledOffsets> table{};
    for (std::int32_t draw = 0; draw < 3; ++draw)
        for (std::int32_t offset = -TabledOffset; offset <= TabledOffset; ++offset)
            table[static_cast<std::size_t>(draw) * TabledOffsets +
                  static_cast<std::size_t>(offset + TabledOffset)] = SteerVelocity(draw, offset);
    return table;
}();

double SteerVelocityOf(std::int32_t draw, std::int32_t offset) {
    if (offset < -TabledOffset || offset > TabledOffset)
        return SteerVelocity(draw, offset);
    return SteerTable[static_cast<std::size_t>(draw) * TabledOffsets +
                      static_cast<std::size_t>(offset + TabledOffset)];
}

} // namespace

void TBaseShape::Steer(const TNodeList& nodes, TRandom& rng) {
    // One repetition per neighbour, each making the same test and drawing two numbers when it
    // repels; only the last repetition's velocity stays, so the earlier ones are skipped
    // over in the generator.
    if (FNearIdx.size() < 2)
        return;
    SetFVelX(0.0);
    SetFVelY(0.0);
    const TAgent& q = nodes[FNearIdx[0]];
    if (static_cast<double>(FAttachDist - FRepelDist) > FNearestDist) {
        SkipDraws(rng, 2 * (FNearIdx.size() - 2));
        SetFVelX(SteerVelocityOf(rng.Random(3), FX - q.FX));
        SetFVelY(SteerVelocityOf(rng.Random(3), FY - q.FY));
    }
}
