#pragma once
#include <cstddef>

// Storage that a frame fills anew every time keeps its room from frame to frame, so that a
// steady frame neither allocates nor touches fresh pages. It grows with some headroom, so that
// a list that grows by a little each frame is not moved each frame, and gives memory back only
// when far less of it is in use: a plate that spreads out after being gathered keeps no more
// than a few times what it uses.

// Room for n entries, an eighth more and a few, so that short lists have some headroom too.
constexpr std::size_t RoomWithHeadroom(std::size_t n) {
    return n + n / 8 + 16;
}

// Whether room for capacity entries, n of them in use, is far more than needed: more than four
// times as many, and more than a page's worth of small entries.
constexpr bool RoomFarTooLarge(std::size_t capacity, std::size_t n) {
    constexpr std::size_t Least = 1024;
    return capacity > Least && capacity / 4 > n;
}

// Gives v n entries whose values the caller writes anew: what they held is kept where the room
// suffices and dropped where it does not, as nothing is moved when v must grow.
template <class TVector> void FitForOverwrite(TVector& v, std::size_t n) {
    if (n > v.capacity() || RoomFarTooLarge(v.capacity(), n)) {
        TVector().swap(v);
        v.reserve(RoomWithHeadroom(n));
    }
    v.resize(n);
}
