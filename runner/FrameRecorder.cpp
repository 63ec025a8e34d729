#include "runner/FrameRecorder.h"

#include "plate/FiguresFile.h"
#include "plate/FrameFigures.h"
#include "video/VideoWriter.h"

#include <utility>

namespace {

TRecordFault Fault(TRecordedFile file, TRecordStage stage, const std::exception& error) {
    return TRecordFault{file, stage, error.what()};
}

} // namespace

TFrameRecorder::TFrameRecorder() = default;

TFrameRecorder::~TFrameRecorder() = default;

TRecordFaults TFrameRecorder::StartVideo(const TPlate& plate, const std::string& path,
                                         std::int32_t scale) {
    TRecordFaults faults;
    CloseVideo(faults);
    try {
        auto video =
            std::make_unique<TVideoWriter>(path, TPlate::ImageWidth, TPlate::ImageHeight, scale);
        video->Append(plate.Pictures.ImagePicture->Pixels());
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
    const std::unique_ptr<TVideoWriter> video = std::move(FVideo);
    if (!video)
        return;
    try {
        video->Finish();
    } catch (const EVideoError& e) {
        faults.push_back(Fault(TRecordedFile::Video, TRecordStage::Stop, e));
    }
}

TRecordFaults TFrameRecorder::StartFigures(const std::string& path) {
    TRecordFaults faults;
    CloseFigures(faults);
    try {
        FFigures = std::make_unique<TFiguresFile>(path);
    } catch (const EFiguresFileError& e) {
        faults.push_back(Fault(TRecordedFile::Figures, TRecordStage::Start, e));
    }
    return faults;
}

TRecordFaults TFrameRecorder::StopFigures() {
    TRecordFaults faults;
    CloseFigures(faults);
    return faults;
}

void TFrameRecorder::CloseFigures(TRecordFaults& faults) {
    const std::unique_ptr<TFiguresFile> figures = std::move(FFigures);
    if (!figures)
        return;
    try {
        figures->Close();
    } catch (const EFiguresFileError& e) {
        faults.push_back(Fault(TRecordedFile::Figures, TRecordStage::Stop, e));
    }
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
    if (FFigures) {
        try {
            FFigures->Append(FrameFiguresOf(plate));
        } catch (const EFiguresFileError& e) {
            FFigures.reset();
            faults.push_back(Fault(TRecordedFile::Figures, TRecordStage::Frame, e));
        }
    }
    return faults;
}
