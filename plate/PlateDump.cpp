/*
 * Writes a plate's state as text in a fixed order of lines and fields, fit for comparing two
 * states. DumpPlate writes the frame, plate, labels and sliders lines, has DumpNode append one
 * line per node in index order, and closes with the open and path lists and an end line. Ref turns
 * node references into indices, Join strings lists together, and Double prints enough digits to
 * tell any two different finite values apart.
 */
#include "plate/PlateDump.h"

#include "plate/Controls.h"

#include <cstdio>

namespace {

std::string Double(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Three outcomes stay distinct: a dash for an empty reference, gone for one whose node has left
// the collection, else the node's present index.
std::string Ref(const TPlate& plate, TNodeRef ref) {
    if (ref.Empty())
        return "-";
    const std::int32_t index = plate.FNodes.IndexOf(ref);
    return index < 0 ? "gone" : std::to_string(index);
}

// Expects item to return text that is not empty: a comma is put in only once out holds something,
// so an empty first item would lose its comma. An empty list gives a dash, which keeps a value
// after the key.
template <class List, class Item> std::string Join(const List& list, Item item) {
    if (list.empty())
        return "-";
    std::string out;
    for (const auto& e : list) {
        if (!out.empty())
            out += ',';
        out += item(e);
    }
    return out;
}

std::string ColourName(TColor c) {
    switch (c) {
    case clRed:
        return "red";
    case clGreen:
        return "green";
    case clBlack:
        return "black";
    case cl3DDkShadow:
        return "shadow";
    default:
        break;
    }
    char buf[16];
    // Six digits are the least, not the most; a 32-bit value needs up to eight, which the buffer
    // holds.
    std::snprintf(buf, sizeof buf, "%06x", c);
    return buf;
}

void DumpNode(const TPlate& plate, std::int32_t i, std::string& out) {
    const TAgent& n = plate.FNodes[i];
    char color[16];
    std::snprintf(color, sizeof color, "%06x", n.FColor);
    out += "node " + std::to_string(i) + " x=" + std::to_string(n.FX) +
           " y=" + std::to_string(n.FY) + " vx=" + Double(n.FVelX) + " vy=" + Double(n.FVelY) +
           " role=" + std::to_string(n.FRole) + " radius=" + std::to_string(n.FRadius) +
           " color=" + color + " attach=" + std::to_string(n.FAttachDist) +
           " repel=" + std::to_string(n.FRepelDist) + " nearest=" + Double(n.FNearestDist);
    out += " nearidx=" + Join(n.FNearIdx, [](std::int32_t v) { return std::to_string(v); });
    out += " neighbours=" + Join(n.FNeighbours, [](const TNeighbour& e) {
               return std::to_string(e.Index) + ":" + std::to_string(e.Dist);
           });
    out += " g=" + std::to_string(n.FCostSoFar) + " h=" + std::to_string(n.FCostToGoal) +
           " f=" + std::to_string(n.FCostTotal) + " closed=" + (n.FClosed ? "1" : "0") +
           " parent=" + Ref(plate, n.FParent);
    // The length stands before the first colon, then index and value of each entry. Length 3 with
    // entries at 0 and 2 reads marks=3:0:1.5,2:0.25, and without entries marks=3:-.
    out += " marks=" + std::to_string(n.FMarks.Length()) + ":" +
           Join(n.FMarks.Entries(), [](const TMarks::TEntry& e) {
               return std::to_string(e.first) + ":" + Double(e.second);
           });
    out += '\n';
}

} // namespace

std::string DumpPlate(const TPlate& plate) {
    std::string out = "frame " + std::to_string(plate.FrameCount) + "\n";
    out += "plate nodes=" + std::to_string(plate.FNodes.Count()) +
           " paused=" + std::to_string(plate.Paused) +
           " pathfound=" + std::to_string(plate.Search.PathFound) +
           " fieldsign=" + std::to_string(plate.Mouse.FieldSign) +
           " mouse=" + std::to_string(plate.Mouse.MouseX) + "," +
           std::to_string(plate.Mouse.MouseY) + " start=" + Ref(plate, plate.Search.StartNode) +
           " goal=" + Ref(plate, plate.Search.GoalNode) +
           " seed=" + std::to_string(plate.Rng.RandSeed);
    // Only where trails are used, so that a plate without them dumps as it always did.
    if (plate.TrailStrength > 0)
        out += " trails=" + std::to_string(plate.TrailStrength);
    out += "\n";
    out += "labels anzkn=\"" + plate.Lbl_AnzKn.Caption +
           "\" pfad=" + ColourName(plate.Lbl_Pfad.FontColor) + ":\"" + plate.Lbl_Pfad.Caption +
           "\" window=" + ColourName(plate.WindowColor) + "\n";
    out += "sliders";
    // The table gives the order and the keys, so a slider added there appears here by itself.
    for (const TSliderControl& control : SliderControls)
        out += std::string(" ") + control.DumpKey + "=" +
               std::to_string(plate.Slider(control.Slider).Position);
    out += "\n";
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i)
        DumpNode(plate, i, out);
    auto ref = [&plate](const TNodeRef& r) { return Ref(plate, r); };
    out += "open " + Join(plate.Search.FOpenList, ref) + "\n";
    out += "path " + Join(plate.Search.FPathList, ref) + "\n";
    out += "end\n";
    return out;
}
