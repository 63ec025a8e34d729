/*
 * Writes frames to up to three files, each held by a pointer that is set only while that file
 * records. Starting closes the old file before opening the new one, AfterFrame appends to
 * whichever are open, and a failed append drops its writer. Writer errors are caught here and
 * turned into faults, so trouble with one file does not keep the others from their frame.
 */
#include "runner/FrameRecorder.h"

#include "plate/FiguresFile.h"
#include "plate/FrameFigures.h"
#include "video/VideoWriter.h"

#include <utility>

namespace {

TRecordFault Fault(TRecordedFile file, TRecordStage stage, const std::exception& error) {
    // The text is copied into the fault, so it outlives the exception.
    return TRecordFault{file, stage, error.what()};
}

} // namespace

// Constructor and destructor are defined here because the header only declares the writer types,
// and unique_ptr needs the complete type to delete one.
TFrameRecorder::TFrameRecorder() = default;

TFrameRecorder::~TFrameRecorder() = default;

TRecordFaults TFrameRecorder::StartVideo(const TPlate& plate, const std::string& path,
                                         std::int32_t scale) {
    TRecordFaults faults;
    // Comes first, so a fault from stopping the old video precedes any from starting the new one.
    CloseVideo(faults);
    try {
        auto video =
            std::make_unique<TVideoWriter>(path, TPlate::ImageWidth, TPlate::ImageHeight, scale);
        video->Append(plate.Pictures.ImagePicture->Pixels());
        // Handed over only once the first picture is written: if opening or appending throws,
        // FVideo stays empty and nothing records.
        FVideo = std::move(video);
    } catch (const EVideoError& e) {
        faults.push_back(Fault(TRecordedFile::Video, TRecordStage::Start, e));
    }
    return faults;
}

TRecordFaults TFrameRecorder::StopVideo() {
    TRecordFaults faults;
    CloseVideo(faults);
    return faults;
}

void TFrameRecorder::CloseVideo(TRecordFaults& faults) {
    // Taken out of the member before finishing, so the recorder no longer counts as recording even
    // when Finish throws. The writer is destroyed on return.
    const std::unique_ptr<TVideoWriter> video = std::move(FVideo);
    if (!video)
        return;
    try {
        video->Finish();
    } catch (const EVideoError& e) {
        faults.push_back(Fault(TRecordedFile::Video, TRecordStage::Stop, e));
    }
}

TRecordFaults TFrameRecorder::StartCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                                       const std::string& path, const std::string& header) {
    TRecordFaults faults;
    CloseCsv(file, which, faults);
    try {
        // If the constructor throws, file stays empty, as CloseCsv has just emptied it.
        file = std::make_unique<TFiguresFile>(path, header);
    } catch (const EFiguresFileError& e) {
        faults.push_back(Fault(which, TRecordStage::Start, e));
    }
    return faults;
}

void TFrameRecorder::CloseCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                              TRecordFaults& faults) {
    const std::unique_ptr<TFiguresFile> closing = std::move(file);
    if (!closing)
        return;
    try {
        closing->Close();
    } catch (const EFiguresFileError& e) {
        faults.push_back(Fault(which, TRecordStage::Stop, e));
    }
}

void TFrameRecorder::AppendCsv(std::unique_ptr<TFiguresFile>& file, TRecordedFile which,
                               const std::string& rows, TRecordFaults& faults) {
    try {
        // The caller must have checked that file is set.
        file->Append(rows);
    } catch (const EFiguresFileError& e) {
        file.reset();
        faults.push_back(Fault(which, TRecordStage::Frame, e));
    }
}

TRecordFaults TFrameRecorder::StartFigures(const std::string& path) {
    return StartCsv(FFigures, TRecordedFile::Figures, path, FiguresCsvHeader());
}

TRecordFaults TFrameRecorder::StopFigures() {
    TRecordFaults faults;
    CloseCsv(FFigures, TRecordedFile::Figures, faults);
    return faults;
}

TRecordFaults TFrameRecorder::StartComparison(const std::string& path) {
    return StartCsv(FComparisonFile, TRecordedFile::Comparison, path, CompareCsvHeader());
}

TRecordFaults TFrameRecorder::StopComparison() {
    TRecordFaults faults;
    CloseCsv(FComparisonFile, TRecordedFile::Comparison, faults);
    return faults;
}

TRecordFaults TFrameRecorder::AfterFrame(const TPlate& plate) {
    TRecordFaults faults;
    if (FVideo) {
        try {
            FVideo->Append(plate.Pictures.ImagePicture->Pixels());
        } catch (const EVideoError& e) {
            FVideo.reset();
            faults.push_back(Fault(TRecordedFile::Video, TRecordStage::Frame, e));
        }
    }
    if (FFigures)
        AppendCsv(FFigures, TRecordedFile::Figures, FiguresCsvRow(FrameFiguresOf(plate)), faults);
    // Frames without a search give no rows.
    if (FComparisonFile && FComparison.Compare(plate))
        AppendCsv(FComparisonFile, TRecordedFile::Comparison, CompareCsvRows(FComparison), faults);
    return faults;
}
