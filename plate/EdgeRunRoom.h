#pragma once
#include "base/Canvas.h"
#include "nodes/BaseShape.h"

#include <deque>
#include <vector>

// The storage of a frame's edge runs, which the plate keeps from frame to frame so that
// drawing the links allocates nothing once it has grown: per run, its chunk of strokes and,
// per node, how far the run has come in that node's list and markings looking for twins.
struct TEdgeRunRoom {
    struct TTwinWalk {
        const TNeighbour* Next;
        const TNeighbour* End;
        TMarks::TReader Marks;
    };
    std::vector<TStroke> Chunk;
    std::vector<TTwinWalk> Twins;
};

// The whole run's room first, then one for each part it splits into; a deque keeps every room
// in its place while more are added.
using TEdgeRunRooms = std::deque<TEdgeRunRoom>;
