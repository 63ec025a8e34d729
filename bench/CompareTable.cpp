// The guide's comparison table: over many frames of many seeded plates, how often each search
// finds the shortest route, by how much it misses it, and how many nodes it expands. Frames
// whose start is their goal are left out, and so are frames without a route for the figures
// about routes. Beside it, how often the rounded straight-line estimate says more than the
// rounded route costs: on the edges (an inconsistent estimate) and along the shortest routes
// (an inadmissible one, which may cost the textbook A* its shortest route).
//
//   astar_compare_table [SEEDS [FRAMES]]   seeds 1..SEEDS (20), frames 51..FRAMES (300)
#include "plate/FrameComparison.h"
#include "plate/FrameStep.h"
#include "plate/Plate.h"
#include "route/RouteSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t SkippedFrames = 50;
constexpr std::array<std::int32_t, 3> NodeCounts = {50, 300, 1000};

struct TSearchTally {
    std::int64_t Shortest = 0;
    std::int64_t Missed = 0; // no route found where there is one
    double ExcessSum = 0.0;  // percent, over the routes found
    std::int64_t Routes = 0;
    double ExcessMax = 0.0;
    std::int64_t ExpandedSum = 0;
};

struct TEstimateTally {
    std::int64_t Edges = 0;
    std::int64_t InconsistentEdges = 0;
    std::int64_t RouteNodes = 0;
    std::int64_t OverestimatedNodes = 0;
    std::int64_t Overestimate = 0; // the largest, in cost units
};

struct TTally {
    std::int64_t Frames = 0;    // with a search from one node to another
    std::int64_t WithRoute = 0; // of them, with a route
    std::array<TSearchTally, TFrameComparison::RowCount> Searches{};
    TEstimateTally Estimate;
};

void CountRow(const TRouteFigures& row, std::int64_t shortest, bool routeExists, TSearchTally& t) {
    t.ExpandedSum += row.Expanded;
    if (!routeExists)
        return;
    if (!row.Found) {
        ++t.Missed;
        return;
    }
    const double excess = shortest > 0 ? 100.0 * static_cast<double>(row.Length - shortest) /
                                             static_cast<double>(shortest)
                                       : 0.0;
    t.Shortest += row.Length == shortest ? 1 : 0;
    t.ExcessSum += excess;
    t.ExcessMax = std::max(t.ExcessMax, excess);
    ++t.Routes;
}

// The estimate against the costs on every edge, and against what is left of the shortest route
// at each of its nodes (a part of a shortest route is a shortest route itself).
void CountEstimate(const TNodeList& nodes, std::int32_t goal,
                   const std::vector<std::int32_t>& route, TEstimateTally& t) {
    const TAgent& target = nodes[goal];
    for (std::int32_t i = 0; i < nodes.Count(); ++i)
        for (const TNeighbour& n : nodes[i].FNeighbours) {
            if (n.Index < 0 || n.Index >= nodes.Count())
                continue;
            ++t.Edges;
            t.InconsistentEdges +=
                GoalEstimate(target, nodes[i]) >
                EdgeCost(nodes[i], nodes[n.Index]) + GoalEstimate(target, nodes[n.Index]);
        }
    std::int64_t left = 0;
    for (std::size_t k = route.size() - 1; k-- > 0;) {
        left += EdgeCost(nodes[route[k]], nodes[route[k + 1]]);
        const std::int64_t over = GoalEstimate(target, nodes[route[k]]) - left;
        ++t.RouteNodes;
        t.OverestimatedNodes += over > 0;
        t.Overestimate = std::max(t.Overestimate, over);
    }
}

void CountFrame(const TPlate& plate, const TFrameComparison& comparison, TTally& t) {
    if (comparison.Start() == comparison.Goal())
        return;
    ++t.Frames;
    const TCompareSearch& dijkstra = comparison.Search(TCompareOrder::Dijkstra);
    const bool routeExists = dijkstra.Figures().Found;
    t.WithRoute += routeExists;
    for (std::size_t i = 0; i < comparison.Rows().size(); ++i)
        CountRow(comparison.Rows()[i].Figures, dijkstra.Figures().Length, routeExists,
                 t.Searches[i]);
    if (routeExists)
        CountEstimate(plate.FNodes, comparison.Goal(), dijkstra.Route(), t.Estimate);
}

TTally Measure(std::int32_t nodeCount, std::int32_t seeds, std::int32_t frames) {
    TTally tally;
    TFrameComparison comparison;
    for (std::int32_t seed = 1; seed <= seeds; ++seed) {
        TPlate plate;
        plate.Rng.RandSeed = static_cast<std::uint32_t>(seed);
        plate.Button_CreateClick(std::to_string(nodeCount));
        for (std::int32_t frame = 1; frame <= frames; ++frame) {
            RunIdleFrame(plate, TFrameKind::Step);
            if (frame > SkippedFrames && comparison.Compare(plate))
                CountFrame(plate, comparison, tally);
        }
    }
    return tally;
}

double Share(std::int64_t part, std::int64_t whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void PrintTable(std::int32_t nodeCount, const TTally& t) {
    for (std::size_t i = 0; i < t.Searches.size(); ++i) {
        const TSearchTally& s = t.Searches[i];
        const std::string name(i == 0 ? TFrameComparison::PlateSearchName
                                      : CompareOrderName(TFrameComparison::Orders[i - 1]));
        std::printf("| %d | %s | %.1f %% | %lld | %.2f %% | %.1f %% | %.1f |\n", nodeCount,
                    name.c_str(), Share(s.Shortest, t.WithRoute), static_cast<long long>(s.Missed),
                    s.Routes > 0 ? s.ExcessSum / static_cast<double>(s.Routes) : 0.0, s.ExcessMax,
                    static_cast<double>(s.ExpandedSum) / static_cast<double>(t.Frames));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::int32_t seeds = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::int32_t frames = argc > 2 ? std::atoi(argv[2]) : 300;
    if (argc > 3 || seeds < 1 || frames <= SkippedFrames) {
        std::fprintf(stderr, "usage: astar_compare_table [SEEDS [FRAMES > %d]]\n", SkippedFrames);
        return 2;
    }
    std::printf("seeds 1..%d, frames %d..%d of each\n\n", seeds, SkippedFrames + 1, frames);
    std::printf("| nodes | search | shortest route | no route found | mean excess | largest "
                "excess | mean expanded |\n|---:|---|---:|---:|---:|---:|---:|\n");
    std::vector<TTally> tallies;
    for (const std::int32_t n : NodeCounts) {
        tallies.push_back(Measure(n, seeds, frames));
        PrintTable(n, tallies.back());
    }
    std::printf("\n| nodes | frames | with a route | edges h(a) > c(a,b) + h(b) | route nodes h > "
                "rest | largest overestimate |\n|---:|---:|---:|---:|---:|---:|\n");
    for (std::size_t k = 0; k < NodeCounts.size(); ++k) {
        const TTally& t = tallies[k];
        const TEstimateTally& e = t.Estimate;
        std::printf(
            "| %d | %lld | %lld | %lld of %lld (%.3f %%) | %lld of %lld (%.2f %%) | %lld "
            "|\n",
            NodeCounts[k], static_cast<long long>(t.Frames), static_cast<long long>(t.WithRoute),
            static_cast<long long>(e.InconsistentEdges), static_cast<long long>(e.Edges),
            Share(e.InconsistentEdges, e.Edges), static_cast<long long>(e.OverestimatedNodes),
            static_cast<long long>(e.RouteNodes), Share(e.OverestimatedNodes, e.RouteNodes),
            static_cast<long long>(e.Overestimate));
    }
    return 0;
}
