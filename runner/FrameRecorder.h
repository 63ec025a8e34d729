#pragma once
#include "plate/Plate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFiguresFile;
class TVideoWriter;

// What a recorder writes: a video of the plate's pictures, or a figures file of its frames.
enum class TRecordedFile { Video, Figures };

// When a write failed: on starting (nothing records then), after a frame (the file stopped
// there, what it holds stays readable) or on stopping.
enum class TRecordStage { Start, Frame, Stop };

struct TRecordFault {
    TRecordedFile File = TRecordedFile::Video;
    TRecordStage Stage = TRecordStage::Start;
    // The writer's text, which names the file.
    std::string Reason;
};

using TRecordFaults = std::vector<TRecordFault>;

// Records a plate's frames into a video and a figures file, each started, appended after every
// frame and stopped on its own. A failed write stops that file; every call returns the faults
// that happened in it, each once and in order, for the caller to word.
class TFrameRecorder {
  public:
    TFrameRecorder();
    // Closes what still records; an error then goes unreported (stop first to see it).
    ~TFrameRecorder();
    TFrameRecorder(const TFrameRecorder&) = delete;
    TFrameRecorder& operator=(const TFrameRecorder&) = delete;

    // Stops a video under way, then starts one whose first frame is the picture plate shows now.
    TRecordFaults StartVideo(const TPlate& plate, const std::string& path, std::int32_t scale);
    TRecordFaults StopVideo();
    // Stops a figures file under way, then starts one.
    TRecordFaults StartFigures(const std::string& path);
    TRecordFaults StopFigures();
    // Appends the frame of plate that ran last: its picture to the video, its figures to the file.
    TRecordFaults AfterFrame(const TPlate& plate);

    bool RecordsVideo() const { return FVideo != nullptr; }
    bool RecordsFigures() const { return FFigures != nullptr; }

  private:
    void CloseVideo(TRecordFaults& faults);
    void CloseFigures(TRecordFaults& faults);

    std::unique_ptr<TVideoWriter> FVideo;
    std::unique_ptr<TFiguresFile> FFigures;
};
