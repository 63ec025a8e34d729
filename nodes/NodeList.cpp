#include "nodes/NodeList.h"

TNodeRef TNodeList::Add(std::unique_ptr<TAgent> node) {
    FNodes.push_back(std::move(node));
    FSerials.push_back(FNextSerial++);
    return RefAt(Count() - 1);
}

void TNodeList::Truncate(std::int32_t newCount) {
    while (Count() > newCount) {
        FNodes.pop_back();
        FSerials.pop_back();
    }
}
