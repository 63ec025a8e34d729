/*
 * Plays a parsed script command by command on one plate and turns the results into output text,
 * messages and an exit status. RunScript builds a TRunner, whose Run handles the runner's own
 * commands and passes the rest to ApplyControlCommand, which needs only a plate. Frames run by
 * idle and step go through AfterFrame to the recorder. Its faults come back as lists, which Tell
 * writes out and remembers in FRecordFault. Finish must run before the exit status is chosen,
 * because stopping the files can still bring faults.
 */
#include "runner/ScriptPlayer.h"

#include "base/IntConv.h"
#include "plate/FrameStep.h"
#include "plate/PlateDump.h"
#include "plate/PlateFile.h"
#include "runner/FrameRecorder.h"

#include <memory>
#include <ostream>
#include <utility>

namespace {

// The runner's message for a recorded file's fault.
std::string Wording(const TRecordFault& fault) {
    // Only a fault while frames run gets the suffix that something stopped; at the other stages
    // the reason stands alone.
    if (fault.Stage != TRecordStage::Frame)
        return fault.Reason;
    switch (fault.File) {
    case TRecordedFile::Video:
        return fault.Reason + "; the recording stopped";
    case TRecordedFile::Figures:
        return fault.Reason + "; the figures stopped";
    case TRecordedFile::Comparison:
        return fault.Reason + "; the comparison stopped";
    }
    return fault.Reason;
}

// One run of a script. It owns the plate and the recorder but holds the streams and the picture
// backend by reference, so those must outlive it.
class TRunner {
  public:
    // The bitmap factory is chosen once, before the first command, because FPlate is built with
    // it.
    TRunner(const TScript& script, std::ostream& out, std::ostream& err,
            const TPictureBackend& pictures, std::shared_ptr<TThreadPool> pool)
        : FPlate(script.WantsPictures() ? pictures.MakeBitmap : MakeNullBitmap, std::move(pool)),
          FOut(out), FErr(err), FPictures(pictures) {}
    // Not copyable: the destructor finishes the recordings, which must belong to one runner.
    TRunner(const TRunner&) = delete;
    TRunner& operator=(const TRunner&) = delete;
    // Covers a run left by an exception. After a normal run Finish has already been called, so the
    // recorder's stop calls must bear repeating.
    ~TRunner() { Finish(); }

    // False when the command failed and the run must stop.
    bool Run(const TScenarioCommand& c);
    // Finishes the video, the figures and the comparison file; false when one of them failed at any
    // time.
    bool Finish();

  private:
    void Idle(std::int64_t count);
    // Records the frame that ran.
    void AfterFrame();
    bool FileFault(const std::string& message);
    // Tells each fault of a recorded file; one that fails while frames run stops being
    // written, and the script goes on.
    void Tell(const TRecordFaults& faults);

    TPlate FPlate;
    std::ostream& FOut;
    std::ostream& FErr;
    const TPictureBackend& FPictures;
    TFrameRecorder FRecorder;
    // Set by Tell and never cleared, so one fault early in the run still decides the result of
    // Finish.
    bool FRecordFault = false;
};

void TRunner::Idle(std::int64_t count) {
    // RunIdleFrame's result decides whether there is a frame to record; a count of zero or less
    // runs nothing.
    for (std::int64_t i = 0; i < count; ++i)
        if (RunIdleFrame(FPlate))
            AfterFrame();
}

void TRunner::AfterFrame() {
    Tell(FRecorder.AfterFrame(FPlate));
}

bool TRunner::FileFault(const std::string& message) {
    // Flushing first keeps the output written so far ahead of the message when both streams end in
    // the same place. The constant false lets Run report and fail in one return.
    FOut.flush();
    FErr << message << "\n";
    return false;
}

void TRunner::Tell(const TRecordFaults& faults) {
    for (const TRecordFault& fault : faults) {
        FileFault(Wording(fault));
        // FileFault's false is dropped on purpose: a recorded file's fault marks the run but does
        // not stop the script here.
        FRecordFault = true;
    }
}

bool TRunner::Finish() {
    Tell(FRecorder.StopVideo());
    Tell(FRecorder.StopFigures());
    Tell(FRecorder.StopComparison());
    return !FRecordFault;
}

bool TRunner::Run(const TScenarioCommand& c) {
    switch (c.Kind) {
    case TCommandKind::Idle:
        Idle(c.Count);
        return true;
    case TCommandKind::Step:
        for (std::int64_t i = 0; i < c.Count; ++i) {
            // Unlike idle, a step ignores RunIdleFrame's result and hands the plate to the
            // recorder each time.
            RunIdleFrame(FPlate, TFrameKind::Step);
            AfterFrame();
        }
        return true;
    case TCommandKind::Seed:
        // The cast keeps the low 32 bits of the count: 4294967301 seeds with 5.
        FPlate.Rng.RandSeed = static_cast<std::uint32_t>(c.Count);
        return true;
    case TCommandKind::Dump:
        FOut << DumpPlate(FPlate);
        return true;
    case TCommandKind::Png:
        if (!FPictures.WritePng(*FPlate.Pictures.ImagePicture, c.Text, c.Scale))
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
        Tell(FRecorder.StartVideo(FPlate, c.Text, c.Scale));
        // Whether the script goes on depends on a recording now running, not on the list of faults
        // being empty. Any fault told here still makes Finish return false.
        return FRecorder.RecordsVideo();
    case TCommandKind::RecordStop:
        Tell(FRecorder.StopVideo());
        return true;
    case TCommandKind::Csv:
        Tell(FRecorder.StartFigures(c.Text));
        return FRecorder.RecordsFigures();
    case TCommandKind::Compare:
        Tell(FRecorder.StartComparison(c.Text));
        return FRecorder.RecordsComparison();
    case TCommandKind::CompareStop:
        Tell(FRecorder.StopComparison());
        return true;
    default:
        break;
    }
    // Text that does not convert is an ordinary result of the script, so it goes to the output
    // rather than the error stream and the run continues.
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
        // The slider's position travels in Count and is narrowed to 32 bits without a range check
        // here.
        plate.MoveSlider(c.Slider, static_cast<std::int32_t>(c.Count));
        return true;
    case TCommandKind::Trails:
        plate.TrailStrength = static_cast<std::int32_t>(c.Count);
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
            // Stops the recordings before leaving; the status is 1 whatever Finish returns.
            runner.Finish();
            return 1;
        }
    const bool filesWritten = runner.Finish();
    // The fault is told only after the commands before it have played and the files are finished.
    // Its status 2 outranks the 1 of a failed recording.
    if (script.Fault) {
        out.flush();
        err << scriptName << ":" << script.Fault->Line << ": " << script.Fault->Reason << "\n";
        return 2;
    }
    return filesWritten ? 0 : 1;
}
