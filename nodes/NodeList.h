#pragma once
#include "nodes/BaseShape.h"
#include "nodes/NodeRef.h"

#include <cstdint>
#include <memory>
#include <vector>

// The node collection. It owns its nodes; index order is creation order, and nodes leave
// only from the end, so a node's index never changes while it exists.
class TNodeList {
  public:
    std::int32_t Count() const { return static_cast<std::int32_t>(FNodes.size()); }
    TAgent& operator[](std::int32_t index) { return *FNodes[static_cast<std::size_t>(index)]; }
    const TAgent& operator[](std::int32_t index) const {
        return *FNodes[static_cast<std::size_t>(index)];
    }

    TNodeRef Add(std::unique_ptr<TAgent> node);
    // Destroys the nodes from the last down to newCount.
    void Truncate(std::int32_t newCount);

    TNodeRef RefAt(std::int32_t index) const {
        return {index, FSerials[static_cast<std::size_t>(index)]};
    }
    bool Contains(TNodeRef ref) const {
        return !ref.Empty() && ref.Index >= 0 && ref.Index < Count() &&
               FSerials[static_cast<std::size_t>(ref.Index)] == ref.Serial;
    }
    std::uint64_t SerialAt(std::int32_t index) const {
        return FSerials[static_cast<std::size_t>(index)];
    }
    // The serial the next node gets.
    std::uint64_t NextSerial() const { return FNextSerial; }
    // Replaces the collection by saved nodes with their serials (ascending, each below
    // nextSerial), so that references saved with them resolve as before.
    void Restore(std::vector<std::unique_ptr<TAgent>> nodes, std::vector<std::uint64_t> serials,
                 std::uint64_t nextSerial);

    // Index of the node in the collection, or -1 when the reference is empty or the node gone.
    std::int32_t IndexOf(TNodeRef ref) const { return Contains(ref) ? ref.Index : -1; }
    TAgent* Resolve(TNodeRef ref) { return Contains(ref) ? &(*this)[ref.Index] : nullptr; }

  private:
    std::vector<std::unique_ptr<TAgent>> FNodes;
    std::vector<std::uint64_t> FSerials;
    std::uint64_t FNextSerial = 1;
};
