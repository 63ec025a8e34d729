#pragma once
#include <cstdint>

// A non-owning reference to a node: its index plus the serial number the node got when it
// was created. A node keeps its index for life and serials are never reused, so a reference
// to a destroyed node is recognised without touching freed memory.
struct TNodeRef {
    std::int32_t Index = -1;
    std::uint64_t Serial = 0;

    bool Empty() const { return Serial == 0; }
    bool operator==(const TNodeRef&) const = default;
};
