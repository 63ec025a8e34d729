#pragma once
#include "base/Extended.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// A node's markings: one double per node index up to Length(), almost all of them 0.0.
// Only the entries that are not 0.0 are stored, so memory grows with the links that routes
// have used rather than with the square of the node count. The positive entries, the only
// ones the decay changes, are kept apart from the rest (those below zero), so that the decay
// of every frame visits them alone.
class TMarks {
  public:
    using TEntry = std::pair<std::int32_t, double>;

    std::int32_t Length() const { return FLength; }
    // Entries below the new length keep their values, new ones are 0.0, the rest are dropped.
    void SetLength(std::int32_t length);

    double Get(std::int32_t index) const;
    void Set(std::int32_t index, double value);

    // Every positive entry below count loses step; the difference is formed in extended
    // precision and stored as a double.
    void Decay(std::int32_t count, TExtended step);

    // The entries that are not 0.0, ascending by index.
    std::vector<TEntry> Entries() const;
    // The positive entries, ascending by index.
    std::span<const TEntry> Positive() const { return FPositive; }

    // Reads the markings at ascending indices, each read going on from where the one before
    // stopped. Valid while the markings are not changed.
    class TReader {
      public:
        explicit TReader(const TMarks& marks)
            : FPositive(marks.FPositive.data()),
              FPositiveEnd(marks.FPositive.data() + marks.FPositive.size()),
              FOther(marks.FOther.data()), FOtherEnd(marks.FOther.data() + marks.FOther.size()) {}
        double At(std::int32_t index) {
            for (auto [at, end] : {std::pair{&FPositive, FPositiveEnd}, {&FOther, FOtherEnd}}) {
                while (*at != end && (*at)->first < index)
                    ++*at;
                if (*at != end && (*at)->first == index)
                    return (*at)->second;
            }
            return 0.0;
        }

      private:
        const TEntry* FPositive;
        const TEntry* FPositiveEnd;
        const TEntry* FOther;
        const TEntry* FOtherEnd;
    };

  private:
    std::int32_t FLength = 0;
    // Both ascending by index.
    std::vector<TEntry> FPositive;
    std::vector<TEntry> FOther;
};
