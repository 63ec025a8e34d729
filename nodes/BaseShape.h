#pragma once
#include "base/Canvas.h"
#include "base/Colors.h"
#include "base/Random.h"
#include "nodes/Marks.h"
#include "nodes/NodeRef.h"

#include <cstdint>
#include <vector>

class TNodeList;

struct TNeighbour {
    std::int32_t Index = 0;
    std::int32_t Dist = 0;
    bool operator==(const TNeighbour&) const = default;
};

// A node's part in this frame's search, as FRole holds it.
struct TRole {
    static constexpr std::int32_t Plain = 0;
    static constexpr std::int32_t Start = 1;
    static constexpr std::int32_t Goal = 2;
};

// One node of the graph: position, velocity, role, neighbourhood, markings and the
// bookkeeping of the route search.
class TBaseShape {
  public:
    virtual ~TBaseShape() = default;

    // The nearest distance a scan starts from: only nodes nearer than this become the nearest.
    static constexpr std::int32_t NearestStart = 1000;

    std::int32_t FCostTotal = 0;
    std::int32_t FCostSoFar = 0;
    std::int32_t FCostToGoal = 0;
    TNodeRef FParent;
    bool FClosed = false;
    std::vector<TNeighbour> FNeighbours;
    TMarks FMarks;
    std::int32_t FX = 0;
    std::int32_t FY = 0;
    std::int32_t FRadius = 0;
    double FVelX = 0.0;
    double FVelY = 0.0;
    TColor FColor = clBlack;
    std::int32_t FRole = 0;
    std::int32_t FAttachDist = 0;
    std::int32_t FRepelDist = 0;
    double FNearestDist = 0.0;
    std::vector<std::int32_t> FNearIdx;

    void SetFX(std::int32_t v) { FX = v; }
    void SetFY(std::int32_t v) { FY = v; }
    void SetFRadius(std::int32_t v) { FRadius = v; }
    void SetFVelX(double v) { FVelX = v; }
    void SetFVelY(double v) { FVelY = v; }
    void SetFColor(TColor v) { FColor = v; }
    void SetFRole(std::int32_t v) { FRole = v; }
    void SetFAttachDist(std::int32_t v) { FAttachDist = v; }
    void SetFRepelDist(std::int32_t v) { FRepelDist = v; }
    void SetFNearestDist(double v) { FNearestDist = v; }
    void SetFNearIdx(std::size_t position, std::int32_t v) { FNearIdx[position] = v; }

    std::int32_t DistanceTo(std::int32_t x, std::int32_t y) const;

    virtual void Draw(TCanvas& canvas);

    // Fades the markings, rebuilds the neighbour lists against the whole collection, finds
    // the nearest node and steers. ownIndex is this node's index in nodes.
    void NeigborCheck(const TNodeList& nodes, std::int32_t ownIndex, std::int32_t decayRate,
                      TRandom& rng);
    void Steer(const TNodeList& nodes, TRandom& rng);

    // What a marking loses in a frame at the decay slider's position: decayRate / 100.
    static constexpr TExtended DecayStep(std::int32_t decayRate) {
        return TExtended(decayRate) / TExtended(100);
    }

    // The parts of NeigborCheck before and after the measuring, for a pass that finds every
    // node's neighbours and nearest node at once; step is DecayStep's, formed once a frame.
    void FadeMarks(std::int32_t count, TExtended step);
    void FinishScan(const TNodeList& nodes, TRandom& rng);
};

class TAgent final : public TBaseShape {
  public:
    void Draw(TCanvas& canvas) override;
};
