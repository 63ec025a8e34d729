/*
 * Turns a search into layers of coloured marks to paint over the plate. Each SearchViewOf reduces
 * its kind of search to the same lists of node indices, with the route running from goal to start.
 * OverlayLayers and ComparedLayers then map those indices to plate positions through PositionsOf
 * and attach colour and shape. ExplorerOverlay decides which searches are shown and stacks their
 * layers, the later ones on top.
 */
#include "session/ExplorerSearchView.h"

TSearchView SearchViewOf(const TPlate& plate) {
    TSearchView view;
    if (!plate.Search.FrameSearched)
        return view;
    for (std::int32_t i = 0; i < plate.FNodes.Count(); ++i)
        if (plate.FNodes[i].FClosed)
            view.Closed.push_back(i);
    for (const TNodeRef& ref : plate.Search.FOpenList)
        view.Open.push_back(plate.FNodes.IndexOf(ref));
    // The path list is taken over in its own order and the start appended, since the view's route
    // has to end with it.
    if (plate.Search.PathFound == 1) {
        for (const TNodeRef& ref : plate.Search.FPathList)
            view.Route.push_back(plate.FNodes.IndexOf(ref));
        view.Route.push_back(plate.FNodes.IndexOf(plate.Search.StartNode));
    }
    return view;
}

TSearchView SearchViewOf(const TSearchReplay& replay) {
    TSearchView view;
    for (std::int32_t i = 0; i < replay.Trace().NodeCount; ++i)
        if (replay.Node(i).Closed)
            view.Closed.push_back(i);
    view.Open = replay.OpenList();
    view.Route = replay.Route();
    // Without this check a step that has no route yet would show one made of the start alone.
    if (!view.Route.empty())
        view.Route.push_back(replay.Trace().Start);
    view.Current = replay.Current();
    return view;
}

TSearchView SearchViewOf(const TCompareSearch& search) {
    TSearchView view;
    view.Closed = search.ClosedNodes();
    // Copied backwards to bring the route into the view's order, goal first. Open and Current keep
    // their defaults, so a comparison shows no open list.
    view.Route.assign(search.Route().rbegin(), search.Route().rend());
    return view;
}

const TOverlayMark& OverlayMark(TOverlayPart part) {
    using enum TMarkShape;
    // Indexed by TOverlayPart, so the entries must stay in the enum's order: Closed, Open, Route,
    // Current.
    static const TOverlayMark marks[] = {
        {Translatable("TOverlayMark", "geschlossen"), 0x56B4E9, Ring},
        {Translatable("TOverlayMark", "offene Liste"), 0xE69F00, Ring},
        {Translatable("TOverlayMark", "Pfad"), 0xCC79A7, Line},
        {Translatable("TOverlayMark", "wird expandiert"), 0xCC79A7, Square},
    };
    return marks[static_cast<int>(part)];
}

std::uint32_t CompareColor(TCompareOrder order) {
    switch (order) {
    case TCompareOrder::Dijkstra:
        return 0x009E73;
    case TCompareOrder::AStar:
        return 0x0072B2;
    case TCompareOrder::Greedy:
        return 0xD55E00;
    }
    // Reached only by a value outside the enumerators handled above.
    return 0;
}

std::vector<TPlatePoint> PositionsOf(const TPlate& plate, const std::vector<std::int32_t>& nodes) {
    std::vector<TPlatePoint> points;
    points.reserve(nodes.size());
    // A skipped index leaves no gap: a line through nodes 4, 99 and 7 joins 4 to 7 directly if the
    // plate holds only 10 nodes.
    for (std::int32_t i : nodes)
        if (i >= 0 && i < plate.FNodes.Count())
            points.push_back({plate.FNodes[i].FX, plate.FNodes[i].FY});
    return points;
}

std::vector<TOverlayLayer> OverlayLayers(const TPlate& plate, const TSearchView& view) {
    std::vector<TOverlayLayer> layers;
    const auto add = [&](TOverlayPart part, const std::vector<std::int32_t>& nodes) {
        const TOverlayMark& mark = OverlayMark(part);
        layers.push_back({mark.Color, mark.Shape, PositionsOf(plate, nodes)});
    };
    add(TOverlayPart::Route, view.Route);
    add(TOverlayPart::Closed, view.Closed);
    add(TOverlayPart::Open, view.Open);
    // A Current of -1 is dropped by PositionsOf, so this layer is then present but has no points.
    add(TOverlayPart::Current, {view.Current});
    return layers;
}

std::vector<TOverlayLayer> ComparedLayers(const TPlate& plate, const TCompareSearch& search) {
    const std::uint32_t color = CompareColor(search.Order());
    const TSearchView view = SearchViewOf(search);
    return {{color, TMarkShape::Line, PositionsOf(plate, view.Route)},
            {color, TMarkShape::Ring, PositionsOf(plate, view.Closed)}};
}

std::vector<TOverlayLayer> ExplorerOverlay(const TPlate& plate, const TSearchReplay* followed,
                                           bool overlayOn, const TFrameComparison* comparison,
                                           int chosenRow) {
    std::vector<TOverlayLayer> layers;
    if (followed != nullptr)
        layers = OverlayLayers(plate, SearchViewOf(*followed));
    else if (overlayOn || chosenRow == 0)
        layers = OverlayLayers(plate, SearchViewOf(plate));
    // Row 0 is the plate's own search, handled above. The range check keeps the index into Orders
    // valid: row 1 takes Orders[0], row 2 Orders[1].
    const bool comparedChosen =
        chosenRow > 0 && static_cast<std::size_t>(chosenRow) < TFrameComparison::RowCount;
    if (comparedChosen && comparison != nullptr && comparison->HasRows()) {
        const TCompareOrder order =
            TFrameComparison::Orders[static_cast<std::size_t>(chosenRow - 1)];
        for (TOverlayLayer& layer : ComparedLayers(plate, comparison->Search(order)))
            layers.push_back(std::move(layer));
    }
    return layers;
}
