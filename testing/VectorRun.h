#pragma once
#include "base/Canvas.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

// A run of strokes held in a vector and handed out in one piece.
class TVectorRun final : public TStrokeRun {
  public:
    explicit TVectorRun(const std::vector<TStroke>& strokes) : FStrokes(strokes) {}
    std::span<const TStroke> Next() override {
        return std::exchange(FDone, true) ? std::span<const TStroke>() : FStrokes;
    }
    std::optional<TStroke> Last() const override {
        return FStrokes.empty() ? std::nullopt : std::optional(FStrokes.back());
    }

  private:
    std::span<const TStroke> FStrokes;
    bool FDone = false;
};
