#pragma once
#include "session/ExplorerSearchView.h"

#include <QColor>
#include <QPointF>

#include <cstdint>
#include <vector>

class QPainter;

// A model's 0xRRGGBB colour.
QColor ColorOf(std::uint32_t rgb);

// Draws one mark at points (Ring, Square) or along them (Line).
void PaintMark(QPainter& painter, std::uint32_t color, TMarkShape shape,
               const std::vector<QPointF>& at);

// Paints the overlay's layers over the plate's shown picture, the first at the bottom.
void PaintLayers(QPainter& painter, const std::vector<TOverlayLayer>& layers);
