/*
 * Keeps a sparse table of doubles by index, storing just the non-zero values as pairs sorted by
 * index. Find does a binary search in that order, and reading, writing, shortening and decaying
 * all rely on it, so a new pair must go in exactly where Find points. An index without a pair
 * reads as 0.0.
 */
#include "agenten/Marks.h"

#include <algorithm>

namespace {
bool IndexLess(const TMarks::TEntry& e, std::int32_t index) { return e.first < index; }
} // namespace

std::vector<TMarks::TEntry>::iterator TMarks::Find(std::int32_t index) {
    return std::lower_bound(FEntries.begin(), FEntries.end(), index, IndexLess);
}

std::vector<TMarks::TEntry>::const_iterator TMarks::Find(std::int32_t index) const {
    return std::lower_bound(FEntries.begin(), FEntries.end(), index, IndexLess);
}

void TMarks::SetLength(std::int32_t length) {
    FLength = length;
    FEntries.erase(Find(length), FEntries.end());
}

double TMarks::Get(std::int32_t index) const {
    auto it = Find(index);
    return (it != FEntries.end() && it->first == index) ? it->second : 0.0;
}

void TMarks::Set(std::int32_t index, double value) {
    auto it = Find(index);
    const bool present = it != FEntries.end() && it->first == index;
    if (value == 0.0) {
        if (present)
            FEntries.erase(it);
    } else if (present) {
        it->second = value;
    } else {
        FEntries.insert(it, {index, value});
    }
}

void TMarks::Decay(std::int32_t count, long double step) {
    bool reachedZero = false;
    for (auto& [index, value] : FEntries) {
        // The pairs are sorted, so the first index at or past count ends the pass.
        if (index >= count)
            break;
        if (value > 0.0) {
            value = static_cast<double>(static_cast<long double>(value) - step);
            reachedZero = reachedZero || value == 0.0;
        }
    }
    // Erasing inside the loop would invalidate its iterators, so the zeros go afterwards, and the
    // second pass is skipped when no value landed on 0.0.
    if (reachedZero)
        std::erase_if(FEntries, [](const TEntry& e) { return e.second == 0.0; });
}
