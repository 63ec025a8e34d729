/*
 * Adds and drops nodes together with their serials, keeping both arrays index for index.
 */
#include "nodes/NodeList.h"

TNodeRef TNodeList::Add(std::unique_ptr<TAgent> node) {
    FNodes.push_back(std::move(node));
    FSerials.push_back(FNextSerial++);
    return RefAt(Count() - 1);
}

void TNodeList::Truncate(std::int32_t newCount) {
    // FNextSerial is not rewound, so a reference to a dropped node stays unresolvable after its
    // index is reused.
    while (Count() > newCount) {
        FNodes.pop_back();
        FSerials.pop_back();
    }
}

void TNodeList::Restore(std::vector<std::unique_ptr<TAgent>> nodes,
                        std::vector<std::uint64_t> serials, std::uint64_t nextSerial) {
    FNodes = std::move(nodes);
    FSerials = std::move(serials);
    FNextSerial = nextSerial;
}
