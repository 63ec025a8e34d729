/*
 * Turns a plate into the bytes of a plate file and back, and moves those bytes to and from disk.
 * One set of templates walks the plate's fields in both directions, writing through TByteOut or
 * reading and range-checking through TByteIn, so the order of the calls is the file's layout.
 * Loading fills a separate plate and two pixel vectors first and changes the caller's plate only
 * when all of it has been accepted. Nodes are handled before the references to them, because a
 * reference's serial is checked against the node list's next serial.
 */
#include "plate/PlateFile.h"

#include "plate/ByteCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Bounds of what a running plate can reach, with room to spare; a value outside them comes
// from a damaged file. The coordinates keep every squared distance far below 2^40.
constexpr std::int32_t CoordinateLimit = 150000;
constexpr double VelocityLimit = 100000.0;
constexpr std::int32_t DistanceLimit = 100000;
constexpr double NearestLimit = 1.0e7;
constexpr double MarkLimit = 1.0e6;
constexpr std::int32_t RadiusLimit = 100;
constexpr std::int32_t PenWidthLimit = 1000;
constexpr std::int32_t PenPositionLimit = 1 << 24;
constexpr std::size_t CaptionLimit = 4096;
// The largest 24-bit colour. Node, label, pen and brush colours are held to it; the window colour
// has its own check in TransferPlate.
constexpr TColor PlainColorLimit = 0xFFFFFF;
// Leaves the unsigned 64-bit counter three quarters of its range to go on counting after a load
// before it could wrap.
constexpr std::uint64_t SerialLimit = std::uint64_t{1} << 62;

// Smallest encodings, so that a count is checked against the bytes left before its items
// are allocated.
constexpr std::size_t RefBytes = 12;
// A folded index step and a distance, each of variable length and at least one byte.
constexpr std::size_t NeighbourBytes = 2;
// A 4-byte index and an 8-byte value.
constexpr std::size_t MarkBytes = 12;
// A node: serial, x, y, vx, vy, five int fields, nearest distance, neighbour count, nearidx
// form and nearest, g, h, f, closed, parent, marks length and count.
constexpr std::size_t MinNodeBytes =
    8 + 4 * 2 + 8 * 2 + 4 * 5 + 8 + 4 + 1 + 4 + 4 * 3 + 1 + RefBytes + 8;

// The pictures read from a file: 0xffRRGGBB words, row after row; empty when the plate that
// saved them kept no pixels.
struct TPictures {
    // Only loading fills these; EncodePlate passes an empty pair to satisfy the shared signature.
    std::vector<std::uint32_t> Image;
    std::vector<std::uint32_t> BackBuffer;
};

// An index of -1 is accepted beside the node indices. nextSerial must be at least 1: with 0 the
// upper bound would wrap to the largest 64-bit value and let every serial through. TransferNodes
// holds it to that range.
template <class TIo> void TransferRef(TIo& io, TNodeRef& ref, std::uint64_t nextSerial) {
    io.Int(ref.Index, -1, TPlate::MaxNodes - 1, "reference index");
    io.Int(ref.Serial, std::uint64_t{0}, nextSerial - 1, "reference serial");
}

template <class TIo>
void TransferRefs(TIo& io, std::vector<TNodeRef>& refs, std::uint64_t nextSerial,
                  const char* what) {
    // When saving, the list already has its size and the resize changes nothing; when loading, it
    // makes the room that the loop then fills.
    refs.resize(io.Count(refs.size(), TPlate::MaxNodes, RefBytes, what));
    for (TNodeRef& ref : refs)
        TransferRef(io, ref, nextSerial);
}

// The length is the range the indices may lie in, the entries are the values other than 0 within
// it. So the length goes first: it bounds both the number of entries and each index.
template <class TIo> void TransferMarks(TIo& io, TMarks& marks) {
    std::int32_t length = marks.Length();
    io.Int(length, 0, TPlate::MaxNodes, "marks length");
    std::vector<TMarks::TEntry> entries;
    if constexpr (!TIo::Reading)
        entries = marks.Entries();
    entries.resize(io.Count(entries.size(), static_cast<std::size_t>(length), MarkBytes, "marks"));
    if constexpr (TIo::Reading)
        marks.SetLength(length);
    // The lowest index the next entry may have. It keeps the indices rising without duplicates:
    // after an entry at 4, with a length of 10, only 5 to 9 are accepted.
    std::int32_t next = 0;
    for (auto& [index, value] : entries) {
        io.Int(index, next, length - 1, "marking index");
        io.Real(value, -MarkLimit, MarkLimit, "marking");
        io.Check(value != 0.0, "a marking of 0 is never stored");
        next = index + 1;
        if constexpr (TIo::Reading)
            marks.Set(index, value);
    }
}

// Each index as the step from the one before, folded so that small steps either way take few
// bits (the lists run upwards, but need not), then the distance.
template <class TIo> void TransferNeighbours(TIo& io, TAgent& n) {
    n.FNeighbours.resize(
        io.Count(n.FNeighbours.size(), TPlate::MaxNodes, NeighbourBytes, "neighbours"));
    // Starting at -1 makes the first step at least 1. The largest step is then from -1 to MaxNodes
    // - 1, which folds to 2 * MaxNodes, the bound given below.
    std::int64_t previous = -1;
    for (TNeighbour& e : n.FNeighbours) {
        const std::int64_t step = e.Index - previous;
        // Steps from 0 up become even numbers, steps down odd ones: from index 3 to 7 the step 4
        // is stored as 8, from 7 back to 5 the step -2 is stored as 3. When loading, the value
        // computed here is overwritten by the one read.
        auto folded = static_cast<std::uint32_t>(step >= 0 ? 2 * step : -2 * step - 1);
        io.Var(folded, 0, 2 * TPlate::MaxNodes, "neighbour index step");
        if constexpr (TIo::Reading) {
            // Undoes the folding: 8 is even and gives 4; 3 is odd and gives -(3 / 2) - 1 = -2.
            const std::int64_t index =
                previous + ((folded & 1) == 0 ? static_cast<std::int64_t>(folded / 2)
                                              : -static_cast<std::int64_t>(folded / 2) - 1);
            // The message is built only for a fault: this runs for every entry of every list.
            if (index < 0 || index >= TPlate::MaxNodes)
                io.Fail("neighbour index " + std::to_string(index) + " outside 0.." +
                        std::to_string(TPlate::MaxNodes - 1));
            e.Index = static_cast<std::int32_t>(index);
        }
        // Must follow the assignment above, since when loading e.Index holds the entry's real
        // index only from there on.
        previous = e.Index;
        auto dist = static_cast<std::uint32_t>(e.Dist);
        io.Var(dist, 0, std::numeric_limits<std::int32_t>::max(), "neighbour distance");
        e.Dist = static_cast<std::int32_t>(dist);
    }
}

// FNearIdx is the nearest node, then the neighbours' indices, as a scan leaves it; then only
// the nearest is stored. Any other form is stored whole.
template <class TIo> void TransferNearIdx(TIo& io, TAgent& n) {
    // When loading, this result does not count: the flag read next replaces it.
    bool follows = n.FNearIdx.size() == n.FNeighbours.size() + 1 &&
                   std::equal(n.FNeighbours.begin(), n.FNeighbours.end(), n.FNearIdx.begin() + 1,
                              [](const TNeighbour& e, std::int32_t idx) { return e.Index == idx; });
    io.Flag(follows, "nearidx form");
    if (follows) {
        if constexpr (TIo::Reading) {
            // Rebuilds the list from the neighbours, which therefore have to be read before it.
            // Slot 0 is left for the nearest index, so the list has one entry even when there are
            // no neighbours.
            n.FNearIdx.resize(n.FNeighbours.size() + 1);
            for (std::size_t k = 0; k < n.FNeighbours.size(); ++k)
                n.FNearIdx[k + 1] = n.FNeighbours[k].Index;
        }
        io.Int(n.FNearIdx[0], -1, TPlate::MaxNodes - 1, "nearest index");
        return;
    }
    // One more than MaxNodes, for the nearest index in front of a full list of neighbours.
    n.FNearIdx.resize(io.Count(n.FNearIdx.size(), TPlate::MaxNodes + 1, 4, "nearidx entries"));
    for (std::int32_t& idx : n.FNearIdx)
        io.Int(idx, -1, TPlate::MaxNodes - 1, "nearidx entry");
}

template <class TIo> void TransferNode(TIo& io, TAgent& n, std::uint64_t nextSerial) {
    io.Int(n.FX, -CoordinateLimit, CoordinateLimit, "x");
    io.Int(n.FY, -CoordinateLimit, CoordinateLimit, "y");
    io.Real(n.FVelX, -VelocityLimit, VelocityLimit, "vx");
    io.Real(n.FVelY, -VelocityLimit, VelocityLimit, "vy");
    io.Int(n.FRole, TRole::Plain, TRole::Goal, "role");
    io.Int(n.FRadius, 0, RadiusLimit, "radius");
    io.Int(n.FColor, TColor{0}, PlainColorLimit, "colour");
    // A neighbour must lie nearer than where the nearest node's search starts, or a frame
    // would take a stale nearest index: the attach distance stays within that.
    io.Int(n.FAttachDist, -DistanceLimit, TBaseShape::NearestStart, "attach distance");
    io.Int(n.FRepelDist, -DistanceLimit, DistanceLimit, "repel distance");
    io.Real(n.FNearestDist, 0.0, NearestLimit, "nearest distance");
    // The neighbours go before the nearidx list, whose short form is compared with them when
    // saving and rebuilt from them when loading.
    TransferNeighbours(io, n);
    TransferNearIdx(io, n);
    // Bounds of equal size on both sides leave out the lowest 32-bit value, the one whose negation
    // would overflow.
    constexpr auto most = std::numeric_limits<std::int32_t>::max();
    io.Int(n.FCostSoFar, -most, most, "g");
    io.Int(n.FCostToGoal, -most, most, "h");
    io.Int(n.FCostTotal, -most, most, "f");
    io.Flag(n.FClosed, "closed");
    TransferRef(io, n.FParent, nextSerial);
    TransferMarks(io, n.FMarks);
}

template <class TIo> void TransferNodes(TIo& io, TNodeList& list) {
    // Goes first because every serial and reference in the nodes is checked against it. Its
    // minimum of 1 also holds for a plate without nodes.
    std::uint64_t nextSerial = list.NextSerial();
    io.Int(nextSerial, std::uint64_t{1}, SerialLimit, "next serial");
    // The count is held against MinNodeBytes, 102 bytes a node: with 1020 bytes left, a count of
    // 11 is refused before any node is made.
    const std::size_t count =
        io.Count(static_cast<std::size_t>(list.Count()), TPlate::MaxNodes, MinNodeBytes, "nodes");
    // Loaded nodes gather here and enter the list together in Restore; if a check throws midway,
    // the vector frees them and the list is untouched.
    std::vector<std::unique_ptr<TAgent>> nodes;
    std::vector<std::uint64_t> serials;
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        io.Where = "node " + std::to_string(i);
        // The list holds none of these nodes while loading, so it is asked for a serial only when
        // saving.
        std::uint64_t serial = TIo::Reading ? 0 : list.SerialAt(index);
        // Serials rise with the index: nodes are created at the end and leave from there.
        io.Int(serial, previous + 1, nextSerial - 1, "serial");
        previous = serial;
        if constexpr (TIo::Reading) {
            nodes.push_back(std::make_unique<TAgent>());
            serials.push_back(serial);
            TransferNode(io, *nodes.back(), nextSerial);
        } else {
            TransferNode(io, list[index], nextSerial);
        }
    }
    io.Where.clear();
    if constexpr (TIo::Reading)
        list.Restore(std::move(nodes), std::move(serials), nextSerial);
}

template <class TIo> void TransferLabel(TIo& io, TLabelState& label) {
    io.Text(label.Caption, CaptionLimit, "caption");
    io.Int(label.FontColor, TColor{0}, PlainColorLimit, "font colour");
}

template <class TIo> void TransferCanvas(TIo& io, TCanvas& c) {
    io.Int(c.PenColor, TColor{0}, PlainColorLimit, "pen colour");
    io.Int(c.PenWidth, 0, PenWidthLimit, "pen width");
    // The style travels as one byte and is cast back only after its range check. psSolid is the
    // upper bound, so a style added behind it needs a new bound here.
    auto style = static_cast<std::uint8_t>(c.PenStyle);
    io.Int(style, std::uint8_t{0}, static_cast<std::uint8_t>(TPenStyle::psSolid), "pen style");
    c.PenStyle = static_cast<TPenStyle>(style);
    io.Int(c.BrushColor, TColor{0}, PlainColorLimit, "brush colour");
    io.Int(c.PenPos.X, -PenPositionLimit, PenPositionLimit, "pen x");
    io.Int(c.PenPos.Y, -PenPositionLimit, PenPositionLimit, "pen y");
}

// A picture as a flag, its size and three bytes (red, green, blue) a pixel.
void WritePicture(TByteOut& out, TBitmap& bitmap) {
    const TPixels pixels = bitmap.Pixels();
    // A bitmap without pixel memory is stored as the flag alone.
    bool present = pixels.Data != nullptr;
    out.Flag(present, "picture");
    if (!present)
        return;
    std::int32_t width = pixels.Width;
    std::int32_t height = pixels.Height;
    out.Int(width, 0, 0, "width");
    out.Int(height, 0, 0, "height");
    // Makes room for all pixels at once, since the loop below appends only three bytes at a time.
    out.Bytes.reserve(out.Bytes.size() + static_cast<std::size_t>(width) * height * 3);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            // The top byte is dropped: 0xFF123456 is stored as 12, 34, 56, and ReadPicture puts
            // the FF back.
            out.Bytes.insert(out.Bytes.end(),
                             {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                              static_cast<std::uint8_t>(p)});
        }
    }
}

void ReadPicture(TByteIn& in, std::vector<std::uint32_t>& picture) {
    bool present = false;
    in.Flag(present, "picture");
    // The vector stays empty, which PutPixels takes as the sign to paint black.
    if (!present)
        return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Lower and upper bound are the same, so a picture of any other size is refused. PutPixels
    // relies on this when it computes where a row starts.
    in.Int(width, TPlate::ImageWidth, TPlate::ImageWidth, "width");
    in.Int(height, TPlate::ImageHeight, TPlate::ImageHeight, "height");
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Checked before the resize, so that a file cut short fails without the picture being
    // allocated.
    if (in.Left() < count * 3)
        in.Fail("cut short in the pixels");
    picture.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        in.Int(r, std::uint8_t{0}, std::uint8_t{255}, "red");
        in.Int(g, std::uint8_t{0}, std::uint8_t{255}, "green");
        in.Int(b, std::uint8_t{0}, std::uint8_t{255}, "blue");
        picture[i] = 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
}

template <class TIo>
void TransferPicture(TIo& io, TBitmap& bitmap, std::vector<std::uint32_t>& to) {
    io.Where = "picture";
    if constexpr (TIo::Reading)
        ReadPicture(io, to);
    else
        WritePicture(io, bitmap);
    io.Where.clear();
}

// Both directions run through here, so a field added, removed or moved changes the layout. A new
// field needs a version test like the one for the trail strength, or files of the earlier layouts
// would be read out of step.
template <class TIo>
void TransferPlate(TIo& io, std::uint32_t version, TPlate& p, TPictures& pictures) {
    io.Int(p.Rng.RandSeed, std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(),
           "generator state");
    io.Int(p.FrameCount, std::int64_t{0}, std::numeric_limits<std::int64_t>::max(), "frame count");
    io.Int(p.Paused, std::uint8_t{0}, std::uint8_t{1}, "pause state");
    io.Int(p.Search.PathFound, std::uint8_t{0}, std::uint8_t{1}, "path found");
    io.Flag(p.Search.FrameSearched, "frame searched");
    // The range lets 0 through and the check after it does not, which leaves -1 and 1.
    io.Int(p.Mouse.FieldSign, -1, 1, "field sign");
    io.Check(p.Mouse.FieldSign != 0, "field sign 0");
    io.Int(p.Mouse.MouseX, -CoordinateLimit, CoordinateLimit, "mouse x");
    io.Int(p.Mouse.MouseY, -CoordinateLimit, CoordinateLimit, "mouse y");
    io.Int(p.WindowColor, TColor{0}, std::numeric_limits<TColor>::max(), "window colour");
    io.Check(p.WindowColor == cl3DDkShadow || p.WindowColor == clRed || p.WindowColor == clBlack,
             "window colour " + std::to_string(p.WindowColor) + " is none the window takes");
    // Only the position is stored. Its bounds are those of the plate being filled, not values from
    // the file.
    for (std::size_t i = 0; i < SliderCount; ++i) {
        TScrollBarState& bar = p.Slider(static_cast<TSlider>(i));
        io.Int(bar.Position, bar.Min, bar.Max, "slider position");
    }
    // Only the later layout holds the strength, and only a strength above 0 needs it.
    if (version >= TrailsPlateFileVersion)
        io.Int(p.TrailStrength, 1, TTrailCosts::MaxStrength, "trail strength");
    TransferLabel(io, p.Lbl_AnzKn);
    TransferLabel(io, p.Lbl_Pfad);
    for (std::size_t i = 0; i < SliderCount; ++i)
        TransferLabel(io, p.SliderLabel(static_cast<TSlider>(i)));
    // Works on a copy that is handed back afterwards; when saving, this gives the plate the
    // figures it already had.
    TSearchFigures figures = p.SearchFigures();
    io.Int(figures.Expanded, 0, TPlate::MaxNodes, "expanded nodes");
    io.Int(figures.OpenPeak, 0, TPlate::MaxNodes, "open list peak");
    p.RestoreSearchFigures(figures);

    TransferNodes(io, p.FNodes);
    // Asked for only after the nodes: when loading, the list is given its next serial by Restore.
    const std::uint64_t nextSerial = p.FNodes.NextSerial();
    io.Where = "plate";
    TransferRef(io, p.Search.StartNode, nextSerial);
    TransferRef(io, p.Search.GoalNode, nextSerial);
    TransferRefs(io, p.Search.FOpenList, nextSerial, "open list entries");
    TransferRefs(io, p.Search.FPathList, nextSerial, "path list entries");
    io.Where = "canvas";
    TransferCanvas(io, p.Pictures.ImagePicture->Canvas());
    TransferCanvas(io, p.Pictures.BackBuffer->Canvas());
    io.Where.clear();
    // Loaded pixels go to the vectors and not to a bitmap, so that a fault in the second picture
    // leaves the caller's pictures as they were.
    TransferPicture(io, *p.Pictures.ImagePicture, pictures.Image);
    TransferPicture(io, *p.Pictures.BackBuffer, pictures.BackBuffer);
}

// Copies the drawing state only; the pixels are moved separately by PutPixels.
void CopyCanvasState(const TCanvas& from, TCanvas& to) {
    to.PenColor = from.PenColor;
    to.PenWidth = from.PenWidth;
    to.PenStyle = from.PenStyle;
    to.BrushColor = from.BrushColor;
    to.PenPos = from.PenPos;
}

// A plate saved without pixels leaves black pictures.
void PutPixels(const std::vector<std::uint32_t>& picture, TBitmap& bitmap) {
    const TPixels pixels = bitmap.Pixels();
    // A bitmap that keeps no pixels is left alone, whatever the file held.
    if (pixels.Data == nullptr)
        return;
    for (std::int32_t y = 0; y < pixels.Height; ++y) {
        std::uint32_t* row = pixels.Row(y);
        if (picture.empty())
            std::fill_n(row, pixels.Width, 0xFF000000u);
        else
            std::copy_n(picture.data() + static_cast<std::size_t>(y) * pixels.Width, pixels.Width,
                        row);
    }
}

std::string Reason(int error) {
    // The returned string is a copy, needed because a later call of strerror may overwrite its
    // buffer.
    return std::strerror(error);
}

} // namespace

std::vector<std::uint8_t> EncodePlate(TPlate& plate) {
    TByteOut out;
    TPictures unused;
    // The earlier layout is used whenever it can hold the plate: a strength of 0 is left out, a
    // strength of 5 needs the later one. TransferPlate and the packed body must get the same
    // version, since it tells the reader whether the field is there.
    const std::uint32_t version =
        plate.TrailStrength > 0 ? TrailsPlateFileVersion : PlateFileVersion;
    TransferPlate(out, version, plate, unused);
    return PackPlateBody({version, std::move(out.Bytes)});
}

void DecodePlate(std::span<const std::uint8_t> bytes, TPlate& plate) {
    const TPlateBody body = UnpackPlateBody(bytes);
    // Takes everything that is read, so that an exception up to the last check simply discards it.
    TPlate fresh(MakeNullBitmap);
    TPictures pictures;
    TByteIn in(body.Bytes);
    TransferPlate(in, body.Version, fresh, pictures);
    // Bytes behind the last picture mean that the layout was not followed, even if every single
    // value passed its check.
    if (in.Left() != 0)
        in.Fail(std::to_string(in.Left()) + " bytes left over after the pictures");
    // Everything is read and checked; from here on nothing fails.
    CopyCanvasState(fresh.Pictures.ImagePicture->Canvas(), plate.Pictures.ImagePicture->Canvas());
    CopyCanvasState(fresh.Pictures.BackBuffer->Canvas(), plate.Pictures.BackBuffer->Canvas());
    PutPixels(pictures.Image, *plate.Pictures.ImagePicture);
    PutPixels(pictures.BackBuffer, *plate.Pictures.BackBuffer);
    // The plate's own bitmaps move into the fresh state, so that ReplaceState brings the same
    // objects back. This has to come after the copies above, which still reach them through the
    // plate.
    fresh.Pictures.ImagePicture = std::move(plate.Pictures.ImagePicture);
    fresh.Pictures.BackBuffer = std::move(plate.Pictures.BackBuffer);
    plate.ReplaceState(std::move(fresh));
    // Comes last, when the new state and pixels are in place.
    plate.Hooks.Invalidate();
}

void SavePlateFile(TPlate& plate, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodePlate(plate);
    // Beside the target, and so in the same directory, which lets the rename work without copying
    // data.
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr)
        throw EPlateFileError(path + ": cannot write: " + Reason(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept at once, because fclose may change errno.
    int error = errno;
    // Closing writes out what is still buffered, so a full disk may show only here. The error of a
    // failed fwrite takes precedence over that of the close.
    const bool closed = std::fclose(file) == 0;
    if (written && !closed)
        error = errno;
    if (!written || !closed) {
        std::remove(part.c_str());
        throw EPlateFileError(path + ": cannot write: " + Reason(error));
    }
    // On POSIX systems this replaces an existing target in one step, so the name refers either to
    // the old file or to the complete new one.
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = errno;
        std::remove(part.c_str());
        throw EPlateFileError(path + ": cannot write: " + Reason(error));
    }
}

void LoadPlateFile(TPlate& plate, const std::string& path) {
    std::error_code ec;
    // On some systems a directory can be opened for reading and fails only at the first read;
    // asking beforehand gives the same reason everywhere.
    if (std::filesystem::is_directory(path, ec))
        throw EPlateFileError(path + ": cannot read: " + Reason(EISDIR));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        throw EPlateFileError(path + ": cannot read: " + Reason(errno));
    std::vector<std::uint8_t> bytes;
    // Room for the whole file at once, so that it is not moved while it is read.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t buffer[1 << 16];
    std::size_t got = 0;
    // Reads until nothing more comes, so the size asked for above is only a hint and a file that
    // has grown or shrunk since is still read to its end. A count of 0 means end or error, which
    // ferror tells apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite it.
    const int error = errno;
    std::fclose(file);
    if (failed)
        throw EPlateFileError(path + ": cannot read: " + Reason(error));
    try {
        // The decoder knows only bytes, so the file's name is put in front of its message here.
        DecodePlate(bytes, plate);
    } catch (const EPlateFileError& e) {
        throw EPlateFileError(path + ": " + e.what());
    }
}
