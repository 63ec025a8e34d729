#pragma once
#include "plate/Plate.h"

#include <cstdint>

// The steps TPlate::Frame runs, in its order, and the node steps the handlers share. Each works
// on the plate alone; the tests and the benchmarks take them one at a time.

// Every node's neighbours, and the nodes fade their markings and steer.
void NeighbourPass(TPlate& plate);
// The mouse field acts on the nodes, which wrap at the bounds and move.
void MotionStep(TPlate& plate);
// Draws the search's start and goal from the generator.
void PickEndpoints(TPlate& plate);
// The route from start to goal; nothing without a start.
void SearchRoute(TPlate& plate);
// The plate's background and its nodes.
void DrawNodes(TPlate& plate, TCanvas& canvas);
// Every link, then the path, into the back buffer; sets the path label.
void DrawEdgesAndPath(TPlate& plate);
// Shows the back buffer on the plate image.
void Present(TPlate& plate);

// Adds a node at (x, y) with a random velocity and the sliders' distances.
void AddNode(TPlate& plate, std::int32_t x, std::int32_t y);
// Gives every node a marking for every node.
void ResizeMarks(TPlate& plate);

// How a frame is run: by the idle handler, which runs none while paused, or as a single step,
// which runs one whether or not paused and keeps the pause as it was.
enum class TFrameKind { Idle, Step };

// The idle handler's turn as every front-end and the runner take it: an idle one runs a frame
// unless the plate is paused; a step runs one exactly as the idle handler does while the
// simulation runs, the pause staying as it was. Returns whether a frame ran.
bool RunIdleFrame(TPlate& plate, TFrameKind kind = TFrameKind::Idle);
