// The frame recorder's faults: each failed write comes back once, naming its file and stage,
// and stops that file while the other goes on.
#include "runner/FrameRecorder.h"
#include "TempDir.h"
#include "base/BandedPixelBitmap.h"
#include "plate/FrameStep.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <utility>

namespace {

// Files of this process may grow only to the given size while it lives, a write past it
// failing as on a full disk instead of ending the process.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) : FSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        const rlimit limit{bytes, FOld.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit FOld{};
    void (*FSignal)(int);
};

class FrameRecorderTest : public TTempDirTest {
  protected:
    FrameRecorderTest() { Plate.Button_CreateClick("30"); }

    TPlate Plate{PixelBitmaps(nullptr)};
};

TEST_F(FrameRecorderTest, FileThatCannotBeOpenedFailsOnceAtTheStart) {
    const std::string missing = (Dir / "no" / "such").string();
    TFrameRecorder recorder;
    for (const TRecordedFile file :
         {TRecordedFile::Video, TRecordedFile::Figures, TRecordedFile::Comparison}) {
        const TRecordFaults faults =
            file == TRecordedFile::Video     ? recorder.StartVideo(Plate, missing + ".gif", 1)
            : file == TRecordedFile::Figures ? recorder.StartFigures(missing + ".csv")
                                             : recorder.StartComparison(missing + ".csv");
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].File, file);
        EXPECT_EQ(faults[0].Stage, TRecordStage::Start);
        EXPECT_EQ(faults[0].Reason.rfind(missing, 0), 0u) << faults[0].Reason;
    }
    EXPECT_FALSE(recorder.RecordsVideo());
    EXPECT_FALSE(recorder.RecordsFigures());
    EXPECT_FALSE(recorder.RecordsComparison());
    RunIdleFrame(Plate, TFrameKind::Step);
    EXPECT_TRUE(recorder.AfterFrame(Plate).empty());
    EXPECT_TRUE(recorder.StopVideo().empty());
    EXPECT_TRUE(recorder.StopFigures().empty());
    EXPECT_TRUE(recorder.StopComparison().empty());
}

// A file that fills up fails at that frame, once, and records no more; the other goes on.
TEST_F(FrameRecorderTest, FullFileFailsOnceAtItsFrameAndTheOtherGoesOn) {
    struct TCase {
        bool Video;            // whether a video records beside the figures
        rlim_t Limit;          // lets the failing file's first frames in, never the other's last
        TRecordedFile Failing; // the video, far the larger, fills up first when there is one
    };
    constexpr int Frames = 200;
    for (const TCase& c :
         {TCase{true, 200000, TRecordedFile::Video}, TCase{false, 2000, TRecordedFile::Figures}}) {
        if (c.Video && !ASTAR_VIDEO_BUILT)
            continue;
        const std::string video = (Dir / "v.mkv").string();
        const std::string figures = (Dir / "f.csv").string();
        TFrameRecorder recorder;
        TRecordFaults faults;
        {
            const TFileSizeLimit limit(c.Limit);
            if (c.Video) {
                ASSERT_TRUE(recorder.StartVideo(Plate, video, 1).empty());
            }
            ASSERT_TRUE(recorder.StartFigures(figures).empty());
            for (int frame = 0; frame < Frames; ++frame) {
                RunIdleFrame(Plate, TFrameKind::Step);
                for (TRecordFault& fault : recorder.AfterFrame(Plate))
                    faults.push_back(std::move(fault));
            }
        }
        const bool videoFailed = c.Failing == TRecordedFile::Video;
        ASSERT_EQ(faults.size(), 1u) << c.Limit;
        EXPECT_EQ(faults[0].File, c.Failing);
        EXPECT_EQ(faults[0].Stage, TRecordStage::Frame);
        EXPECT_EQ(faults[0].Reason.rfind(videoFailed ? video : figures, 0), 0u) << faults[0].Reason;
        EXPECT_FALSE(recorder.RecordsVideo());
        EXPECT_EQ(recorder.RecordsFigures(), videoFailed);
        EXPECT_TRUE(recorder.StopVideo().empty());
        EXPECT_TRUE(recorder.StopFigures().empty());
        if (videoFailed) {
            const std::string rows = ReadFile(figures);
            EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), Frames + 1)
                << "the figures went on";
        }
    }
}

} // namespace
