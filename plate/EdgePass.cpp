#include "plate/Plate.h"
#include "platform/PlateMath.h"

void TPlate::DrawEdgesAndPath() {
    TCanvas& canvas = BackBuffer->Canvas();
    for (std::int32_t index = 0; index < FNodes.Count(); ++index) {
        const TAgent& node = FNodes[index];
        canvas.SetPenWidth(1);
        const auto& from = Positions[static_cast<std::size_t>(index)];
        for (const TNeighbour& entry : node.FNeighbours) {
            const std::int32_t j = entry.Index;
            canvas.SetPenColor(clMaroon);
            canvas.SetPenStyle(TPenStyle::psSolid);
            canvas.SetPenWidth(Round(node.FMarks.Get(j)) + 1);
            const auto& to = Positions[static_cast<std::size_t>(j)];
            canvas.MoveTo(from[0], from[1]);
            canvas.LineTo(to[0], to[1]);
        }
    }

    if (PathFound != 1) {
        Lbl_Pfad.FontColor = clRed;
        Lbl_Pfad.Caption = "kein Pfad möglich!";
        return;
    }
    Lbl_Pfad.FontColor = clGreen;
    Lbl_Pfad.Caption = "Pfad erstellt";

    const long double step = static_cast<long double>(Sb_Mark.Position) / 10.0L;
    TNodeRef nodeRef = FPathList.front();
    while (nodeRef != StartNode) {
        const TAgent& node = FNodes[nodeRef.Index];
        TAgent& p = FNodes[node.FParent.Index];
        const std::int32_t j = FNodes.IndexOf(nodeRef);
        const double mark = p.FMarks.Get(j);
        if (mark < 15.0)
            p.FMarks.Set(j, static_cast<double>(static_cast<long double>(mark) + step));
        canvas.SetPenColor(clYellow);
        canvas.SetPenStyle(TPenStyle::psSolid);
        canvas.SetPenWidth(Round(p.FMarks.Get(j)) + 1);
        canvas.MoveTo(node.FX, node.FY);
        canvas.LineTo(p.FX, p.FY);
        nodeRef = node.FParent;
    }
}
