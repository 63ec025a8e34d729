#pragma once
#include <cstdint>

// Heap allocations made by the process so far, through operator new; a program that links
// astar_allocation_count replaces operator new to count them.
std::int64_t AllocationCount();
