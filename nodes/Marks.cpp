/*
 * Keeps sparse markings in two sorted vectors searched by bisection: FPositive for values above
 * zero, FOther for the rest that are not zero. An index sits in at most one of them, which Set and
 * Decay preserve and Entries relies on. Neither stores a zero, so an absent entry reads as 0.0.
 */
#include "nodes/Marks.h"

#include <algorithm>
#include <iterator>

namespace {

using TEntries = std::vector<TMarks::TEntry>;

bool IndexLess(const TMarks::TEntry& e, std::int32_t index) {
    return e.first < index;
}

TEntries::iterator Find(TEntries& entries, std::int32_t index) {
    return std::lower_bound(entries.begin(), entries.end(), index, IndexLess);
}

TEntries::const_iterator Find(const TEntries& entries, std::int32_t index) {
    return std::lower_bound(entries.begin(), entries.end(), index, IndexLess);
}

// Removes the entry at index if present.
void Erase(TEntries& entries, std::int32_t index) {
    auto it = Find(entries, index);
    if (it != entries.end() && it->first == index)
        entries.erase(it);
}

void Insert(TEntries& entries, std::int32_t index, double value) {
    entries.insert(Find(entries, index), {index, value});
}

} // namespace

void TMarks::SetLength(std::int32_t length) {
    FLength = length;
    // Find gives the first entry at or above length, so a longer length erases nothing.
    FPositive.erase(Find(FPositive, length), FPositive.end());
    FOther.erase(Find(FOther, length), FOther.end());
}

double TMarks::Get(std::int32_t index) const {
    if (FPositive.empty() && FOther.empty())
        return 0.0;
    for (const TEntries* entries : {&FPositive, &FOther}) {
        auto it = Find(*entries, index);
        if (it != entries->end() && it->first == index)
            return it->second;
    }
    return 0.0;
}

void TMarks::Set(std::int32_t index, double value) {
    TEntries& keep = value > 0.0 ? FPositive : FOther;
    TEntries& drop = value > 0.0 ? FOther : FPositive;
    // Clears a value held in the other list first, so the index never stands in both.
    Erase(drop, index);
    auto it = Find(keep, index);
    const bool present = it != keep.end() && it->first == index;
    if (value == 0.0) {
        if (present)
            keep.erase(it);
    } else if (present) {
        it->second = value;
    } else {
        keep.insert(it, {index, value});
    }
}

// With count 10 and step 0.5, the entries 2: 0.5, 4: 2.0, 7: 0.25 and 12: 1.0 leave 4: 1.5 and 12:
// 1.0 here; 2 reaches zero and vanishes, 7 moves to FOther as -0.25.
void TMarks::Decay(std::int32_t count, TExtended step) {
    // Entries that stay positive are closed up in place; the others move over.
    const auto end = Find(FPositive, count);
    auto kept = FPositive.begin();
    for (auto it = FPositive.begin(); it != end; ++it) {
        // The sign is tested after rounding to double, so the list chosen fits the value stored.
        const double value = (TExtended(it->second) - step).ToDouble();
        if (value > 0.0)
            *kept++ = {it->first, value};
        else if (value != 0.0)
            Insert(FOther, it->first, value);
    }
    kept = std::move(end, FPositive.end(), kept);
    FPositive.erase(kept, FPositive.end());
}

std::vector<TMarks::TEntry> TMarks::Entries() const {
    std::vector<TEntry> all;
    all.reserve(FPositive.size() + FOther.size());
    std::merge(FPositive.begin(), FPositive.end(), FOther.begin(), FOther.end(),
               std::back_inserter(all),
               [](const TEntry& a, const TEntry& b) { return a.first < b.first; });
    return all;
}
