#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The open list's sort. Entries with equal keys end up in the order this exact procedure
// leaves them, and that order decides which node is expanded next, so no other sort will do.
// compare(a, b) is negative, zero or positive; the pivot is the lower middle entry's value.
template <class T, class Compare>
void SortRange(std::vector<T>& list, std::int32_t L, std::int32_t R, Compare compare) {
    std::int32_t I;
    do {
        I = L;
        std::int32_t J = R;
        const T P = list[static_cast<std::size_t>((L + R) >> 1)];
        do {
            while (compare(list[static_cast<std::size_t>(I)], P) < 0)
                ++I;
            while (compare(list[static_cast<std::size_t>(J)], P) > 0)
                --J;
            if (I <= J) {
                std::swap(list[static_cast<std::size_t>(I)], list[static_cast<std::size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J)
            SortRange(list, L, J, compare);
        L = I;
    } while (I < R);
}

template <class T, class Compare> void SortOpenList(std::vector<T>& list, Compare compare) {
    if (!list.empty())
        SortRange(list, 0, static_cast<std::int32_t>(list.size()) - 1, compare);
}

// 1 when a's total cost is less than b's, 0 when equal, -1 when greater: the list runs from
// the highest total cost at the front to the lowest at the back.
inline std::int32_t CompareByTotalCost(std::int32_t aTotal, std::int32_t bTotal) {
    if (aTotal < bTotal)
        return 1;
    if (aTotal > bTotal)
        return -1;
    return 0;
}
