#pragma once
#include "plate/Plate.h"
#include "route/CompareSearch.h"
#include "route/SearchReplay.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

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

// The overlay's marks, for painting and for the legend. The colours come from the Okabe-Ito
// set, which stays apart for colour-blind viewers, and none is one the plate draws with.
struct TOverlayMark {
    enum class TShape { Ring, Line, Square };
    // German; shown through QCoreApplication::translate("TOverlayMark", Name).
    const char* Name;
    QColor Color;
    TShape Shape;
};
enum class TOverlayPart { Closed, Open, Route, Current };
const TOverlayMark& OverlayMark(TOverlayPart part);

// Draws one mark at a point (Ring, Square) or along points (Line).
void PaintMark(QPainter& painter, const TOverlayMark& mark, const std::vector<QPointF>& at);

// Paints a search view over the plate's shown picture, with positions from the plate. Indices
// the plate no longer holds are left out.
void PaintSearchView(QPainter& painter, const TPlate& plate, const TSearchView& view);

// A comparison search's own colour, from the same colour-blind-safe set: Dijkstra bluish
// green, the textbook A* blue, the greedy search vermillion.
QColor CompareColor(TCompareOrder order);
// Paints a comparison search's route and closed nodes in its own colour.
void PaintComparedSearch(QPainter& painter, const TPlate& plate, const TCompareSearch& search);
