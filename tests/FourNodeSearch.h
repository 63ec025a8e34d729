#pragma once
#include "plate/FrameStep.h"
#include "testing/PlateTestSupport.h"

#include <utility>

// S (100,100), A (150,100), B (150,130), G (200,100), linked within 59 pixels; the search from S
// to G closes S, then A, where it finds G: g and h are the rounded distances.
enum { S, A, B, G };

// Places the nodes and sets the ends; the search is the caller's to run.
inline void PlaceFourNodes(TPlate& plate) {
    for (const auto& [x, y] : {std::pair{100, 100}, {150, 100}, {150, 130}, {200, 100}})
        PlaceNode(plate, x, y);
    Link(plate, S, {A, B});
    Link(plate, A, {S, B, G});
    Link(plate, B, {S, A, G});
    Link(plate, G, {A, B});
    plate.Search.StartNode = plate.FNodes.RefAt(S);
    plate.Search.GoalNode = plate.FNodes.RefAt(G);
}

// The search as a frame runs it.
inline void SearchAsAFrame(TPlate& plate) {
    SearchRoute(plate);
    plate.Search.FrameSearched = true;
}
