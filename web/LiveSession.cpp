#include "web/LiveSession.h"

#include "base/BandedPixelBitmap.h"
#include "base/IntConv.h"
#include "plate/Controls.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"

#include <emscripten.h>

#include <new>
#include <utility>

namespace {

const char* const OutOfMemoryText =
    "Der Speicher, den der Browser gibt, reicht für diese Fläche nicht; es laufen keine Bilder "
    "mehr. Speichern Sie die Fläche oder laden Sie die Seite neu.";

const char* ButtonName(TMouseButton button) {
    switch (button) {
    case TMouseButton::mbRight:
        return "right";
    case TMouseButton::mbMiddle:
        return "middle";
    case TMouseButton::mbLeft:
        break;
    }
    return "left";
}

// The window's error dialog text: the message with its full stop.
std::string DialogText(const std::string& message) {
    return !message.empty() && message.back() == '.' ? message : message + ".";
}

std::string Because(const std::string& lead, const std::string& reason) {
    return lead + "\n\n" + reason;
}

} // namespace

TLiveSession::TLiveSession(std::uint32_t seed)
    : FPool(std::make_shared<TThreadPool>(1)),
      FPlate(std::make_unique<TPlate>(PixelBitmaps(FPool), FPool)) {
    FPlate->Rng.RandSeed = seed;
    FLog.Restart(seed);
}

std::string TLiveSession::Guarded(const std::function<void()>& action) {
    if (FStopped)
        return OutOfMemoryText;
    try {
        action();
    } catch (const std::bad_alloc&) {
        FStopped = true;
        return OutOfMemoryText;
    } catch (const EConvertError& e) {
        return DialogText(e.what());
    }
    return {};
}

std::string TLiveSession::Input(const std::string& line, const std::function<void()>& handler) {
    if (FStopped)
        return OutOfMemoryText;
    FLog.Add(line);
    return Guarded(handler);
}

std::string TLiveSession::NewPlate(std::uint32_t seed) {
    return Guarded([&] {
        TPlate fresh(PixelBitmaps(FPool), FPool);
        fresh.Rng.RandSeed = seed;
        FPlate->ReplaceState(std::move(fresh));
        FLog.Restart(seed);
    });
}

std::string TLiveSession::MouseMove(std::int32_t x, std::int32_t y) {
    return Input("move " + std::to_string(x) + " " + std::to_string(y),
                 [&] { FPlate->ImagePaintMouseMove(x, y); });
}

std::string TLiveSession::MouseUp(TMouseButton button, std::int32_t x, std::int32_t y) {
    return Input(std::string("release ") + ButtonName(button) + " " + std::to_string(x) + " " +
                     std::to_string(y),
                 [&] { FPlate->ImagePaintMouseUp(button, x, y); });
}

std::string TLiveSession::AttractRepel(TMouseButton button) {
    return Input(std::string("attract-repel ") + ButtonName(button),
                 [&] { FPlate->Button2MouseUp(button); });
}

std::string TLiveSession::Pause() {
    return Input("pause", [&] { FPlate->ButtonPauseClick(); });
}

std::string TLiveSession::Delete() {
    return Input("delete", [&] { FPlate->Button_DeleteClick(); });
}

std::string TLiveSession::Create(const std::string& countText) {
    return Input("create " + countText, [&] { FPlate->Button_CreateClick(countText); });
}

std::string TLiveSession::MoveSlider(TSlider slider, std::int32_t position) {
    const TScrollBarState& state = FPlate->Slider(slider);
    if (position < state.Min || position > state.Max || position == state.Position)
        return {};
    return Input(std::string("slider ") + SliderControl(slider).Name + " " +
                     std::to_string(position),
                 [&] { FPlate->MoveSlider(slider, position); });
}

std::string TLiveSession::RunFrames(double budgetMs) {
    return Guarded([&] {
        const double until = emscripten_get_now() + budgetMs;
        while (FPlate->Paused == 0) {
            bool done = true;
            FPlate->ApplicationEvents1Idle(done);
            FLog.IdleFrame();
            if (emscripten_get_now() >= until)
                break;
        }
    });
}

std::string TLiveSession::SingleStep() {
    if (FPlate->Paused == 0) {
        const std::string error = Pause();
        if (!error.empty())
            return error;
    }
    return Input("step 1", [&] { RunFrameAsIdle(*FPlate); });
}

std::string TLiveSession::Save(const std::string& path) {
    try {
        SavePlateFile(*FPlate, path);
    } catch (const EPlateFileError& e) {
        return Because("Die Fläche konnte nicht gespeichert werden.", e.what());
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText;
    }
    return {};
}

std::string TLiveSession::Open(const std::string& path) {
    if (FStopped)
        return OutOfMemoryText;
    try {
        LoadPlateFile(*FPlate, path);
    } catch (const EPlateFileError& e) {
        return Because("Die Fläche konnte nicht geöffnet werden; die laufende bleibt, wie sie war.",
                       e.what());
    } catch (const std::bad_alloc&) {
        return Because("Die Fläche konnte nicht geöffnet werden; die laufende bleibt, wie sie war.",
                       OutOfMemoryText);
    }
    FLog.Add("load " + path);
    return {};
}

std::string TLiveSession::Dump() const {
    return DumpPlate(*FPlate);
}

const std::uint8_t* TLiveSession::PictureRgba() {
    const TPixels pixels = FPlate->Pictures.ImagePicture->Pixels();
    FRgba.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height * 4);
    std::uint8_t* to = FRgba.data();
    for (std::int32_t y = 0; y < pixels.Height; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (std::int32_t x = 0; x < pixels.Width; ++x, to += 4) {
            to[0] = static_cast<std::uint8_t>(row[x] >> 16);
            to[1] = static_cast<std::uint8_t>(row[x] >> 8);
            to[2] = static_cast<std::uint8_t>(row[x]);
            to[3] = 255;
        }
    }
    return FRgba.data();
}
