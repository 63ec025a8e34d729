#pragma once
#include "plate/FrameComparison.h"
#include "plate/Plate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFiguresFile;
class TVideoWriter;

// What a recorder writes: a video of the plate's pictures, a figures file of its frames, or a
// comparison file of its searches beside the textbook ones.
enum class TRecordedFile { Video, Figures, Comparison };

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

// Records a plate's frames into a video, a figures file and a comparison file, each started,
// appended after every frame and stopped on its own; the searches are compared only while a
// comparison file is open. A failed write stops that file; every call returns the faults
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
    // Stops a comparison file under way, then starts one.
    TRecordFaults StartComparison(const std::string& path);
    TRecordFaults StopComparison();
    // Appends the frame of plate that ran last: its picture to the video, its figures and its
    // comparison rows to their files.
    TRecordFaults AfterFrame(const TPlate& plate);

    bool RecordsVideo() const { return FVideo != nullptr; }
    bool RecordsFigures() const { return FFigures != nullptr; }
    bool RecordsComparison() const { return FComparisonFile != nullptr; }

  private:
    void CloseVideo(TRecordFaults& faults);
    // Closes a CSV file of the recorder's, if one is open.
    static void CloseCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                         TRecordFaults& faults);
    static TRecordFaults StartCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                                  const std::string& path, const std::string& header);
    // Appends rows to a CSV file of the recorder's; a failed write closes it.
    static void AppendCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                          const std::string& rows, TRecordFaults& faults);

    std::unique_ptr<TVideoWriter> FVideo;
    std::unique_ptr<TFiguresFile> FFigures;
    std::unique_ptr<TFiguresFile> FComparisonFile;
    // Kept across frames, so that comparing reuses its storage.
    TFrameComparison FComparison;
};
