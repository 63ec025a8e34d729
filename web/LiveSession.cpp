/*
 * Drives the session from the page's calls and turns the results into texts to show. New plates,
 * input and frames pass through Guarded, which sets FStopped on the first failed allocation and
 * refuses them from then on. Save and Open catch that failure themselves, and Save does not check
 * FStopped, so a stopped plate can still be saved. PictureRgba converts the picture into a buffer
 * the object owns.
 */
#include "web/LiveSession.h"

#include "base/BandedPixelBitmap.h"
#include "base/IntConv.h"

#include <emscripten.h>

#include <new>

namespace {

const char* const OutOfMemoryText =
    "Der Speicher, den der Browser gibt, reicht für diese Fläche nicht; es laufen keine Bilder "
    "mehr. Speichern Sie die Fläche oder laden Sie die Seite neu.";

// The window's error dialog text: the message with its full stop.
std::string DialogText(const std::string& message) {
    // Empty stays empty, because that means success.
    return message.empty() || message.back() == '.' ? message : message + ".";
}

} // namespace

// The bitmaps and the session share one pool; FPool must stay declared before FSession, whose
// construction uses it.
TLiveSession::TLiveSession(std::uint32_t seed)
    : FPool(std::make_shared<TThreadPool>(1)), FSession(PixelBitmaps(FPool), FPool, seed) {}

std::string TLiveSession::Guarded(const std::function<std::string()>& action) {
    if (FStopped)
        return OutOfMemoryText;
    try {
        return DialogText(action());
    } catch (const std::bad_alloc&) {
        FStopped = true;
        return OutOfMemoryText;
    }
}

std::string TLiveSession::NewPlate(std::uint32_t seed) {
    return Guarded([&] {
        FSession.SetSeed(seed);
        FSession.NewPlate();
        return std::string();
    });
}

std::string TLiveSession::Input(const TScenarioCommand& input) {
    return Guarded([&] { return FSession.Input(input); });
}

std::string TLiveSession::RunFrames(double budgetMs) {
    return Guarded([&] {
        const double until = emscripten_get_now() + budgetMs;
        while (FSession.NextIdleStep() == TIdleStep::Frame) {
            FSession.Pace().FrameStarted();
            // The clock is read after the frame, so a due frame runs even on a zero budget. With
            // 10 ms and frames of 4 ms, three run and the loop ends at 12.
            if (!FSession.IdleFrame() || emscripten_get_now() >= until)
                break;
        }
        return std::string();
    });
}

std::string TLiveSession::SingleStep() {
    return Guarded([&] { return FSession.SingleStep(); });
}

std::string TLiveSession::Save(const std::string& path) {
    try {
        return FSession.Save(path).Text();
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText;
    }
}

std::string TLiveSession::Open(const std::string& path) {
    if (FStopped)
        return OutOfMemoryText;
    try {
        return FSession.Open(path).Text();
    } catch (const std::bad_alloc&) {
        return TFileAnswer{OpenFailedLead, OutOfMemoryText}.Text();
    }
}

const std::uint8_t* TLiveSession::PictureRgba() {
    const TPixels pixels = FSession.Picture().Pixels();
    FRgba.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height * 4);
    std::uint8_t* to = FRgba.data();
    for (std::int32_t y = 0; y < pixels.Height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (std::int32_t x = 0; x < pixels.Width; ++x, to += 4) {
            // A pixel 0x336699 gives 0x33, 0x66, 0x99; its top byte is dropped and alpha is fixed
            // at 255.
            to[0] = static_cast<std::uint8_t>(row[x] >> 16);
            to[1] = static_cast<std::uint8_t>(row[x] >> 8);
            to[2] = static_cast<std::uint8_t>(row[x]);
            to[3] = 255;
        }
    }
    return FRgba.data();
}
