/*
 * Computes and draws one frame of the plate by direct loops over all nodes. The neighbour pass
 * comes first: it fills the neighbour lists the search walks along and the positions the links are
 * drawn between. The search leaves its result in PathFound, the parent references and the path
 * list, from which the drawing raises the marks along the route. Those marks fade in the next
 * neighbour pass. Random numbers come from the plate's one generator, so the order of nodes and
 * draws is part of the result.
 */
#include "testing/PlainFrame.h"

#include "base/PlateMath.h"
#include "plate/FrameStep.h"
#include "route/OpenListSort.h"

#include <algorithm>

namespace {

// Sets a velocity pointing away from the nearest node, a twentieth of the offset plus a random
// part: 40 to the right of it adds 2 to the x velocity. Each repetition overwrites the one before,
// so only the last counts, but every one that passes the distance test draws two random numbers.
// Dropping repetitions without making up for those draws would shift all later random values.
void PlainSteer(TAgent& node, const TNodeList& nodes, TRandom& rng) {
    for (std::size_t i = 1; i < node.FNearIdx.size(); ++i) {
        // A node that has neighbours but is not close enough to be pushed comes to rest: with
        // attach distance 100 and repel distance 30, that is a nearest distance of 70 or more.
        node.SetFVelX(0.0);
        node.SetFVelY(0.0);
        const TAgent& q = nodes[node.FNearIdx[0]];
        if (static_cast<double>(node.FAttachDist - node.FRepelDist) > node.FNearestDist) {
            node.SetFVelX((TExtended(rng.Random(3) - 1) + TExtended(node.FX - q.FX) / TExtended(20))
                              .ToDouble());
            node.SetFVelY((TExtended(rng.Random(3) - 1) + TExtended(node.FY - q.FY) / TExtended(20))
                              .ToDouble());
        }
    }
}

void PlainNeigborCheck(TAgent& node, const TNodeList& nodes, std::int32_t ownIndex,
                       std::int32_t decayRate, TRandom& rng) {
    // Slot 0 is for the nearest node; the nodes within the attach distance follow from slot 1, so
    // the size less one is the number of steering repetitions.
    node.FNearIdx.resize(1);
    node.FNeighbours.clear();
    node.SetFNearestDist(1000.0);
    const std::int32_t count = nodes.Count();
    // Every stored marking below the count is visited; only positive ones are lowered.
    const TExtended step = TExtended(decayRate) / TExtended(100);
    // The loop calls Set on the marks while it runs, so it walks over a vector of its own. The
    // break relies on entries in ascending index order.
    const std::vector<TMarks::TEntry> marks = node.FMarks.Entries();
    for (const auto& [index, value] : marks) {
        if (index >= count)
            break;
        // The step is not cut off at zero: at decay rate 50, a mark of 0.3 hands -0.2 to Set.
        if (value > 0.0)
            node.FMarks.Set(index, (TExtended(value) - step).ToDouble());
    }
    for (std::int32_t idx = 0; idx < count; ++idx) {
        if (idx == ownIndex)
            continue;
        const std::int32_t d = node.DistanceTo(nodes[idx].FX, nodes[idx].FY);
        if (d < node.FAttachDist) {
            node.FNearIdx.push_back(idx);
            node.FNeighbours.push_back({idx, d});
        }
        // The strict comparison gives a tie to the lower index. Nodes at 1000 or beyond never
        // become the nearest.
        if (static_cast<double>(d) < node.FNearestDist) {
            node.SetFNearestDist(d);
            node.SetFNearIdx(0, idx);
        }
    }
    if (static_cast<double>(node.FAttachDist) > node.FNearestDist)
        PlainSteer(node, nodes, rng);
}

// Scores the open neighbours of the node being expanded. The goal counts as found as soon as it
// enters the open list, not when it is taken from it, yet the remaining neighbours are still
// handled.
void PlainExpandNode(TPlate& plate, TNodeRef curRef) {
    const TAgent& cur = plate.FNodes[curRef.Index];
    for (const TNeighbour& entry : cur.FNeighbours) {
        TAgent& n = plate.FNodes[entry.Index];
        if (n.FClosed)
            continue;
        const TNodeRef nRef = plate.FNodes.RefAt(entry.Index);
        bool onOpenList = false;
        for (const TNodeRef& open : plate.Search.FOpenList)
            onOpenList = onOpenList || open == nRef;
        if (!onOpenList) {
            ScoreNode(plate.FNodes[plate.Search.GoalNode.Index], cur, n);
            n.FParent = curRef;
            plate.Search.FOpenList.push_back(nRef);
            if (nRef == plate.Search.GoalNode)
                plate.Search.PathFound = 1;
        } else {
            // ScoreNode overwrites the costs of n, so the old ones are saved and put back if they
            // were cheaper. On an equal cost the newer parent wins: an old 145 against a new 145
            // changes the parent.
            const std::int32_t g = n.FCostSoFar;
            const std::int32_t h = n.FCostToGoal;
            const std::int32_t f = n.FCostTotal;
            ScoreNode(plate.FNodes[plate.Search.GoalNode.Index], cur, n);
            if (g < n.FCostSoFar) {
                n.FCostSoFar = g;
                n.FCostToGoal = h;
                n.FCostTotal = f;
            } else {
                n.FParent = curRef;
            }
        }
    }
}

// Returns -1 when no node in the collection matches the reference.
std::int32_t LinearIndexOf(const TNodeList& nodes, TNodeRef ref) {
    for (std::int32_t i = 0; i < nodes.Count(); ++i)
        if (nodes.RefAt(i) == ref)
            return i;
    return -1;
}

} // namespace

void PlainNeighbourPass(TPlate& plate) {
    const std::int32_t count = plate.FNodes.Count();
    plate.Positions.resize(static_cast<std::size_t>(count), {0, 0});
    for (std::int32_t i = 0; i < count; ++i) {
        TAgent& node = plate.FNodes[i];
        plate.Positions[static_cast<std::size_t>(i)] = {node.FX, node.FY};
        PlainNeigborCheck(node, plate.FNodes, i, plate.Sb_Decrease().Position, plate.Rng);
    }
}

void PlainSearchRoute(TPlate& plate) {
    if (plate.Search.StartNode.Empty())
        return;
    plate.Search.PathFound = 0;
    // Clears what the last search left; the start must be pushed after this.
    ResetSearch(plate.FNodes, plate.Search.StartNode, plate.Search.GoalNode, plate.Search.FOpenList,
                plate.Search.FPathList);
    plate.Search.FOpenList.push_back(plate.Search.StartNode);
    auto compare = [&plate](const TNodeRef& a, const TNodeRef& b) {
        return CompareByTotalCost(plate.FNodes[a.Index].FCostTotal,
                                  plate.FNodes[b.Index].FCostTotal);
    };
    while (!plate.Search.FOpenList.empty() && plate.Search.PathFound == 0) {
        // A copy, because expanding may grow the list and move its elements. The node stays listed
        // during expansion and sorting and is erased by value afterwards, since the sort may have
        // moved it.
        const TNodeRef curRef = plate.Search.FOpenList.back();
        plate.FNodes[curRef.Index].FClosed = true;
        PlainExpandNode(plate, curRef);
        SortOpenList(plate.Search.FOpenList, compare);
        plate.Search.FOpenList.erase(
            std::find(plate.Search.FOpenList.begin(), plate.Search.FOpenList.end(), curRef));
    }
    // The list runs from the goal back to the node after the start, which is itself left out: a
    // route S, A, G is stored as G, A. The start is closed first and so never found as goal, which
    // lets this loop end.
    if (plate.Search.PathFound == 1) {
        TNodeRef n = plate.Search.GoalNode;
        do {
            plate.Search.FPathList.push_back(n);
            n = plate.FNodes[n.Index].FParent;
        } while (n != plate.Search.StartNode);
    }
}

void PlainDrawEdgesAndPath(TPlate& plate) {
    TCanvas& canvas = plate.Pictures.BackBuffer->Canvas();
    for (std::int32_t index = 0; index < plate.FNodes.Count(); ++index) {
        const TAgent& node = plate.FNodes[index];
        canvas.SetPenWidth(1);
        const auto& from = plate.Positions[static_cast<std::size_t>(index)];
        for (const TNeighbour& entry : node.FNeighbours) {
            const std::int32_t j = entry.Index;
            canvas.SetPenColor(clMaroon);
            canvas.SetPenStyle(TPenStyle::psSolid);
            // A mark of 2.4 gives a pen 3 wide; without a mark to speak of the line is still 1
            // wide.
            canvas.SetPenWidth(Round(node.FMarks.Get(j)) + 1);
            const auto& to = plate.Positions[static_cast<std::size_t>(j)];
            canvas.MoveTo(from[0], from[1]);
            canvas.LineTo(to[0], to[1]);
        }
    }

    if (plate.Search.PathFound != 1) {
        plate.Lbl_Pfad.FontColor = clRed;
        plate.Lbl_Pfad.Caption = "kein Pfad möglich!";
        return;
    }
    plate.Lbl_Pfad.FontColor = clGreen;
    plate.Lbl_Pfad.Caption = "Pfad erstellt";

    const TExtended step = TExtended(plate.Sb_Mark().Position) / TExtended(10);
    TNodeRef nodeRef = plate.Search.FPathList.front();
    while (nodeRef != plate.Search.StartNode) {
        const TAgent& node = plate.FNodes[nodeRef.Index];
        // The mark belongs to the step from parent to node, so it is kept by the parent under the
        // node's index.
        TAgent& p = plate.FNodes[node.FParent.Index];
        const std::int32_t j = LinearIndexOf(plate.FNodes, nodeRef);
        const double mark = p.FMarks.Get(j);
        // The limit is tested before the raise, so with the slider at 5 a mark of 14.9 still gets
        // its 0.5. The width below is read after the raise, while the links above were drawn with
        // the old marks.
        if (mark < 15.0)
            p.FMarks.Set(j, (TExtended(mark) + step).ToDouble());
        canvas.SetPenColor(clYellow);
        canvas.SetPenStyle(TPenStyle::psSolid);
        canvas.SetPenWidth(Round(p.FMarks.Get(j)) + 1);
        canvas.MoveTo(node.FX, node.FY);
        canvas.LineTo(p.FX, p.FY);
        nodeRef = node.FParent;
    }
}

void PlainFrame(TPlate& plate) {
    PlainNeighbourPass(plate);
    MotionStep(plate);
    // Cleared here as well, since with fewer than two nodes no search runs and the drawing must
    // not follow an old route.
    plate.Search.PathFound = 0;
    if (plate.FNodes.Count() > 1) {
        PickEndpoints(plate);
        PlainSearchRoute(plate);
    }
    DrawNodes(plate, plate.Pictures.BackBuffer->Canvas());
    PlainDrawEdgesAndPath(plate);
    Present(plate);
    ++plate.FrameCount;
}
