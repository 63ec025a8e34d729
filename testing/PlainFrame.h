#pragma once
#include "plate/Plate.h"

// The frame in its plain, quadratic form, kept as the yardstick that the plate's own passes
// must match bit for bit and that the benchmarks measure them against: every pair measured
// with a root, every stored marking visited by the decay, every repetition of the steering
// computed, the open list scanned in full for membership, the collection searched for an
// index, every stroke of every link drawn.

void PlainNeighbourPass(TPlate& plate);
void PlainSearchRoute(TPlate& plate);
void PlainDrawEdgesAndPath(TPlate& plate);

// The frame's seven steps, with the three passes above and the plate's own motion step,
// endpoint choice, node pass and presentation.
void PlainFrame(TPlate& plate);
