// Draws one recorded frame (1,000 nodes unless a count is given) through QPainter and through
// the pixel canvas, prints the share of pixels in which the two differ and writes both pictures
// and their difference as PNG files into the folder given (docs/ for the guides).
// Usage: astar_raster_compare FOLDER [NODES]
#include "RasterFloor.h"
#include "testing/RecordedFrame.h"

#include "base/PixelCanvas.h"
#include "base/PngFile.h"
#include "qt/RasterBitmap.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::int32_t DefaultNodes = 1000;
constexpr std::int32_t WarmUpFrames = 200;

// The pixels where the pictures differ, bright on a dimmed copy of the QPainter picture.
QImage Difference(const QImage& qpainter, const QImage& own, long long& differing) {
    QImage diff = qpainter.copy();
    differing = 0;
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) {
            const QRgb a = qpainter.pixel(x, y);
            if (a != own.pixel(x, y)) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 255, 255));
            } else {
                diff.setPixel(x, y, qRgb(qRed(a) / 4, qGreen(a) / 4, qBlue(a) / 4));
            }
        }
    return diff;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::int32_t nodes = argc > 2 ? std::atoi(argv[2]) : DefaultNodes;
    if (nodes < 1 || nodes > TPlate::MaxNodes) {
        std::fprintf(stderr, "the node count must lie between 1 and %d\n", TPlate::MaxNodes);
        return 1;
    }
    const std::vector<TDrawCall> calls = RecordFrame(nodes, 0, WarmUpFrames);
    const auto qpainter = MakeRasterBitmap(TPlate::ImageWidth, TPlate::ImageHeight);
    const auto own = MakePixelBitmap(TPlate::ImageWidth, TPlate::ImageHeight);
    ReplayCalls(calls, qpainter->Canvas());
    ReplayCalls(calls, own->Canvas());
    long long differing = 0;
    const QImage diff = Difference(ImageOf(*qpainter), ImageOf(*own), differing);
    const long long all = static_cast<long long>(TPlate::ImageWidth) * TPlate::ImageHeight;
    std::printf("%d nodes, %zu drawing calls: %lld of %lld pixels differ (%.3f %%)\n", nodes,
                calls.size(), differing, all, 100.0 * static_cast<double>(differing) / all);
    const bool written = WritePng(*qpainter, folder + "/raster-qpainter.png") &&
                         WritePng(*own, folder + "/raster-own.png") &&
                         diff.save(QString::fromStdString(folder + "/raster-diff.png"), "PNG");
    if (!written) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
