#include "runner/ScriptPlayer.h"

#include "base/IntConv.h"
#include "plate/FiguresFile.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"
#include "video/VideoWriter.h"

#include <memory>
#include <ostream>
#include <utility>

namespace {

class TRunner {
  public:
    TRunner(const TScript& script, std::ostream& out, std::ostream& err,
            const TPictureBackend& pictures, std::shared_ptr<TThreadPool> pool)
        : FPlate(script.WantsPictures() ? pictures.MakeBitmap : MakeNullBitmap, std::move(pool)),
          FOut(out), FErr(err), FPictures(pictures) {
        FPlate.OnFrame = [this] { AfterFrame(); };
    }
    TRunner(const TRunner&) = delete;
    TRunner& operator=(const TRunner&) = delete;
    ~TRunner() { Finish(); }

    // False when the command failed and the run must stop.
    bool Run(const TScenarioCommand& c);
    // Finishes the video and the figures file; false when one of them failed at any time.
    bool Finish();

  private:
    void Idle(std::int64_t count);
    bool FileFault(const std::string& message);
    // A file that fails while frames run stops being written; the script goes on.
    void LateFault(const std::string& message);
    void AfterFrame();
    bool StartRecording(const TScenarioCommand& c);
    void StopRecording();
    bool StartFigures(const std::string& path);
    void StopFigures();

    TPlate FPlate;
    std::ostream& FOut;
    std::ostream& FErr;
    const TPictureBackend& FPictures;
    std::unique_ptr<TVideoWriter> FVideo;
    std::unique_ptr<TFiguresFile> FFigures;
    bool FLateFault = false;
};

void TRunner::Idle(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        bool done = true;
        FPlate.ApplicationEvents1Idle(done);
    }
}

bool TRunner::FileFault(const std::string& message) {
    FOut.flush();
    FErr << message << "\n";
    return false;
}

void TRunner::LateFault(const std::string& message) {
    FileFault(message);
    FLateFault = true;
}

void TRunner::AfterFrame() {
    if (FVideo) {
        try {
            FVideo->Append(FPlate.ImagePicture->Pixels());
        } catch (const EVideoError& e) {
            FVideo.reset();
            LateFault(std::string(e.what()) + "; the recording stopped");
        }
    }
    if (FFigures) {
        try {
            FFigures->Append(FrameFiguresOf(FPlate));
        } catch (const EFiguresFileError& e) {
            FFigures.reset();
            LateFault(std::string(e.what()) + "; the figures stopped");
        }
    }
}

bool TRunner::StartRecording(const TScenarioCommand& c) {
    StopRecording();
    try {
        FVideo = std::make_unique<TVideoWriter>(c.Text, TPlate::ImageWidth, TPlate::ImageHeight,
                                                c.Scale);
        FVideo->Append(FPlate.ImagePicture->Pixels());
    } catch (const EVideoError& e) {
        FVideo.reset();
        return FileFault(e.what());
    }
    return true;
}

void TRunner::StopRecording() {
    if (!FVideo)
        return;
    try {
        FVideo->Finish();
    } catch (const EVideoError& e) {
        LateFault(e.what());
    }
    FVideo.reset();
}

bool TRunner::StartFigures(const std::string& path) {
    StopFigures();
    try {
        FFigures = std::make_unique<TFiguresFile>(path);
    } catch (const EFiguresFileError& e) {
        return FileFault(e.what());
    }
    return true;
}

void TRunner::StopFigures() {
    if (!FFigures)
        return;
    try {
        FFigures->Close();
    } catch (const EFiguresFileError& e) {
        LateFault(e.what());
    }
    FFigures.reset();
}

bool TRunner::Finish() {
    StopRecording();
    StopFigures();
    return !FLateFault;
}

bool TRunner::Run(const TScenarioCommand& c) {
    switch (c.Kind) {
    case TCommandKind::Idle:
        Idle(c.Count);
        return true;
    case TCommandKind::Step:
        for (std::int64_t i = 0; i < c.Count; ++i)
            RunFrameAsIdle(FPlate);
        return true;
    case TCommandKind::Seed:
        FPlate.Rng.RandSeed = static_cast<std::uint32_t>(c.Count);
        return true;
    case TCommandKind::Dump:
        FOut << DumpPlate(FPlate);
        return true;
    case TCommandKind::Png:
        if (!FPictures.WritePng(*FPlate.ImagePicture, c.Text, c.Scale))
            return FileFault(c.Text + ": cannot write the picture");
        return true;
    case TCommandKind::Save:
    case TCommandKind::Load:
        try {
            if (c.Kind == TCommandKind::Save)
                SavePlateFile(FPlate, c.Text);
            else
                LoadPlateFile(FPlate, c.Text);
        } catch (const EPlateFileError& e) {
            return FileFault(e.what());
        }
        return true;
    case TCommandKind::Record:
        return StartRecording(c);
    case TCommandKind::RecordStop:
        StopRecording();
        return true;
    case TCommandKind::Csv:
        return StartFigures(c.Text);
    default:
        break;
    }
    try {
        ApplyControlCommand(FPlate, c);
    } catch (const EConvertError& e) {
        // The window shows this text in its error dialog.
        FOut << "error " << e.what() << ".\n";
    }
    return true;
}

} // namespace

bool ApplyControlCommand(TPlate& plate, const TScenarioCommand& c) {
    switch (c.Kind) {
    case TCommandKind::Create:
        plate.Button_CreateClick(c.Text);
        return true;
    case TCommandKind::Move:
        plate.ImagePaintMouseMove(c.X, c.Y);
        return true;
    case TCommandKind::Release:
        plate.ImagePaintMouseUp(c.Button, c.X, c.Y);
        return true;
    case TCommandKind::AttractRepel:
        plate.Button2MouseUp(c.Button);
        return true;
    case TCommandKind::Pause:
        plate.ButtonPauseClick();
        return true;
    case TCommandKind::Delete:
        plate.Button_DeleteClick();
        return true;
    case TCommandKind::Slider:
        plate.MoveSlider(c.Slider, static_cast<std::int32_t>(c.Count));
        return true;
    default:
        break;
    }
    return false;
}

int RunScript(const TScript& script, const std::string& scriptName, std::ostream& out,
              std::ostream& err, const TPictureBackend& pictures,
              std::shared_ptr<TThreadPool> pool) {
    TRunner runner(script, out, err, pictures, std::move(pool));
    for (const TScenarioCommand& c : script.Commands)
        if (!runner.Run(c)) {
            runner.Finish();
            return 1;
        }
    const bool filesWritten = runner.Finish();
    if (script.Fault) {
        out.flush();
        err << scriptName << ":" << script.Fault->Line << ": " << script.Fault->Reason << "\n";
        return 2;
    }
    return filesWritten ? 0 : 1;
}
