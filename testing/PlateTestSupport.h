#pragma once
#include "plate/FrameStep.h"
#include "plate/Plate.h"
#include "testing/RecordingCanvas.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// Puts a node at (x, y) the way a middle release does, then sets its velocity to rest so
// that a test's scene stays where it was placed.
inline TAgent& PlaceNode(TPlate& plate, std::int32_t x, std::int32_t y) {
    AddNode(plate, x, y);
    ResizeMarks(plate);
    TAgent& node = plate.FNodes[plate.FNodes.Count() - 1];
    node.SetFVelX(0.0);
    node.SetFVelY(0.0);
    return node;
}

// Gives node `from` the neighbour list `to`, with the distances as the scan would measure them.
inline void Link(TPlate& plate, std::int32_t from, std::initializer_list<std::int32_t> to) {
    TAgent& node = plate.FNodes[from];
    node.FNeighbours.clear();
    for (std::int32_t j : to)
        node.FNeighbours.push_back({j, node.DistanceTo(plate.FNodes[j].FX, plate.FNodes[j].FY)});
}

// Replaces the back buffer (or the plate image) by one that records; returns its bitmap.
inline TRecordingBitmap& RecordBackBuffer(TPlate& plate) {
    auto bitmap = std::make_unique<TRecordingBitmap>(TPlate::ImageWidth, TPlate::ImageHeight);
    TRecordingBitmap& ref = *bitmap;
    plate.Pictures.BackBuffer = std::move(bitmap);
    return ref;
}

inline TRecordingBitmap& RecordImage(TPlate& plate) {
    auto bitmap = std::make_unique<TRecordingBitmap>(TPlate::ImageWidth, TPlate::ImageHeight);
    TRecordingBitmap& ref = *bitmap;
    plate.Pictures.ImagePicture = std::move(bitmap);
    return ref;
}

// The collection indices a list of references names; -1 for an empty or stale reference.
inline std::vector<std::int32_t> Indices(const TPlate& plate, const std::vector<TNodeRef>& refs) {
    std::vector<std::int32_t> out;
    for (const TNodeRef& r : refs)
        out.push_back(plate.FNodes.IndexOf(r));
    return out;
}

inline std::int32_t IndexOf(const TPlate& plate, TNodeRef ref) {
    return plate.FNodes.IndexOf(ref);
}
