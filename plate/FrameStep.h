#pragma once
#include "plate/Plate.h"

// Runs one frame exactly as the idle handler runs it while the simulation runs, whether or not
// the plate is paused; the pause state stays as it was. A single step of the window and the
// runner's step both come here.
void RunFrameAsIdle(TPlate& plate);
