#pragma once
#include "plate/FrameComparison.h"
#include "plate/Plate.h"
#include "route/CompareSearch.h"
#include "route/SearchReplay.h"
#include "session/ExplorerText.h"

#include <cstdint>
#include <vector>

// What the overlay shows of one search: the closed nodes, the open list, the route (goal first,
// ending with the start) and the node under expansion, by collection index.
struct TSearchView {
    std::vector<std::int32_t> Closed;
    std::vector<std::int32_t> Open;
    std::vector<std::int32_t> Route;
    std::int32_t Current = -1;
};

// The last frame's search as the plate left it.
TSearchView SearchViewOf(const TPlate& plate);
// A followed search at the replay's step.
TSearchView SearchViewOf(const TSearchReplay& replay);
// A comparison search as it ended: its closed nodes and route.
TSearchView SearchViewOf(const TCompareSearch& search);

// How a mark is drawn: a ring around a node, a dashed line through the nodes in order, or a
// square around a node.
enum class TMarkShape { Ring, Line, Square };

// The overlay's marks, for painting and for the legend. The colours come from the Okabe-Ito
// set, which stays apart for colour-blind viewers, and none is one the plate draws with.
struct TOverlayMark {
    TExplorerText Name;
    // 0xRRGGBB.
    std::uint32_t Color = 0;
    TMarkShape Shape = TMarkShape::Ring;
};
enum class TOverlayPart { Closed, Open, Route, Current };
inline constexpr TOverlayPart OverlayParts[] = {TOverlayPart::Closed, TOverlayPart::Open,
                                                TOverlayPart::Route, TOverlayPart::Current};
const TOverlayMark& OverlayMark(TOverlayPart part);

// A comparison search's own colour (0xRRGGBB), from the same colour-blind-safe set: Dijkstra
// bluish green, the textbook A* blue, the greedy search vermillion.
std::uint32_t CompareColor(TCompareOrder order);

// A point on the plate's image, in its pixels.
struct TPlatePoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPlatePoint&) const = default;
};

// One mark drawn at points (Ring, Square) or along them (Line).
struct TOverlayLayer {
    std::uint32_t Color = 0;
    TMarkShape Shape = TMarkShape::Ring;
    std::vector<TPlatePoint> At;
};

// The nodes' positions on the plate; indices the plate no longer holds are left out.
std::vector<TPlatePoint> PositionsOf(const TPlate& plate, const std::vector<std::int32_t>& nodes);
// A search view's layers in the order they are painted: route, closed, open, current.
std::vector<TOverlayLayer> OverlayLayers(const TPlate& plate, const TSearchView& view);
// A comparison search's route and closed nodes in its own colour.
std::vector<TOverlayLayer> ComparedLayers(const TPlate& plate, const TCompareSearch& search);

// What the Explorer draws over the plate, bottom first: a followed search at its step, or else
// the last frame's search while the overlay is on or the comparison's own row is chosen; then
// the comparison search chosen. chosenRow is the comparison's row in TFrameComparison's order,
// -1 for none; comparison may be null while nothing is compared.
std::vector<TOverlayLayer> ExplorerOverlay(const TPlate& plate, const TSearchReplay* followed,
                                           bool overlayOn, const TFrameComparison* comparison,
                                           int chosenRow);
