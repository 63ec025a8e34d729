// Recorded videos decoded back with the same libraries: one frame per simulated frame, each
// the picture png writes after that frame.
#include "PngRead.h"
#include "TempDir.h"
#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "runner/ScriptPlayer.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What Decode got out of a file. Both members stay empty when the file cannot be opened or has no
// video stream that a decoder opens for.
struct TDecoded {
    std::vector<TRgbPicture> Frames;
    std::string Codec;
};

// Every frame of a video file as an RGB32 image; stops at the first damaged part, as a
// player would.
TDecoded Decode(const fs::path& file) {
    TDecoded decoded;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
        return decoded;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    // A null context marks a file without a usable video stream; the code below then skips
    // decoding and still reaches the cleanup.
    AVCodecContext* context = stream < 0 ? nullptr : avcodec_alloc_context3(codec);
    if (context != nullptr &&
        avcodec_parameters_to_context(context, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        decoded.Codec = codec->name;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        // Moves all frames that are ready out of the decoder. A packet need not yield exactly one
        // frame, so this loops until the decoder has no more to give for now.
        const auto take = [&] {
            while (avcodec_receive_frame(context, frame) >= 0) {
                TRgbPicture image{frame->width, frame->height, {}};
                image.Pixels.resize(static_cast<std::size_t>(frame->width) *
                                    static_cast<std::size_t>(frame->height));
                // The size stays the same and only the pixel format changes. BGRA bytes read as a
                // little-endian 32-bit number give 0xAARRGGBB, the layout that the mask below
                // expects.
                SwsContext* convert = sws_getContext(frame->width, frame->height,
                                                     static_cast<AVPixelFormat>(frame->format),
                                                     frame->width, frame->height, AV_PIX_FMT_BGRA,
                                                     SWS_POINT, nullptr, nullptr, nullptr);
                uint8_t* planes[] = {reinterpret_cast<uint8_t*>(image.Pixels.data())};
                const int strides[] = {frame->width * 4};
                sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
                sws_freeContext(convert);
                // Clears the alpha byte, so that only colour counts when frames are compared with
                // pictures.
                for (std::uint32_t& p : image.Pixels)
                    p &= 0xFFFFFFu;
                decoded.Frames.push_back(std::move(image));
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(context, packet) >= 0)
                take();
            // The packet is reused by the next read, so its data is released whether or not it
            // belonged to the video stream.
            av_packet_unref(packet);
        }
        // A null packet tells the decoder that the input has ended. Without it the frames it still
        // holds back for reordering or threading would be missing at the end.
        avcodec_send_packet(context, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    // Both calls accept a pointer to null, so this also serves the path where no context was made.
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return decoded;
}

// Empty when the frame shows the picture, else where it first differs.
std::string FrameDifference(const TRgbPicture& frame, const TRgbPicture& picture) {
    // Checked first, because the loops below use the frame's size to index both images.
    if (frame.Width != picture.Width || frame.Height != picture.Height)
        return "size " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height);
    for (std::int32_t y = 0; y < frame.Height; ++y)
        for (std::int32_t x = 0; x < frame.Width; ++x)
            if (frame.At(x, y) != picture.At(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Runs a script inside the test process and returns the status of RunScript. Its ordinary output
// is dropped; the error text goes to err when the caller asks for it.
int Play(const std::string& script, std::string* err = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream errors;
    const int status =
        RunScript(ParseScript(in), "v.txt", out, errors, {PixelBitmaps(nullptr), WritePng});
    if (err != nullptr)
        *err = errors.str();
    return status;
}

using VideoTest = TTempDirTest;

// A run with trails, a pause (frames only by step), and "Create Nodes" and a middle release
// between frames, which change the picture without a frame.
TEST_F(VideoTest, LosslessFramesAreThePicturesAfterEachFrame) {
    for (const auto& [video, scale] : {std::pair{"v.gif", 2}, std::pair{"v.mkv", 1}}) {
        SCOPED_TRACE(video);
        // Names and lines without a literal first in a chain of +, on which GCC 12 warns falsely.
        const std::string s = std::to_string(scale).insert(0, " ") + "\n";
        const auto picture = [this](std::int32_t k) {
            return (Dir / (std::to_string(k) + ".png")).string();
        };
        // The first picture is written straight after record, before any further step, because
        // recording starts with a frame of the current picture. That is video frame 0.
        std::string script = "slider Sb_Mark 10\ncreate 60\nidle 20\nrecord " +
                             (Dir / video).string() + s + "png " + picture(0) + s;
        // Counts the pictures, the one above included. Each entry of between must add exactly one
        // video frame, so the seven entries make eight. In the fourth, idle 3 adds nothing while
        // paused and step 1 adds the one frame; the second pause ends the pausing, so its idle 1
        // counts again.
        std::int32_t pictures = 1;
        const std::string between[] = {"idle 1",
                                       "idle 1",
                                       "create 5\nidle 1",
                                       "pause\nidle 3\nstep 1",
                                       "release middle 100 100\nstep 1",
                                       "pause\nidle 1",
                                       "idle 1"};
        for (const std::string& lines : between)
            script += lines + "\npng " + picture(pictures++) + s;
        // The two frames after record-stop must not appear in the video.
        script += "record-stop\nidle 2\n";
        std::string err;
        ASSERT_EQ(Play(script, &err), 0) << err;
        const TDecoded decoded = Decode(Dir / video);
        ASSERT_EQ(decoded.Frames.size(), static_cast<std::size_t>(pictures));
        for (std::int32_t k = 0; k < pictures; ++k) {
            const TRgbPicture image = ReadPng(picture(k));
            // Stops here when the picture could not be read, rather than comparing the frame with
            // an empty image.
            ASSERT_GT(image.Width, 0) << picture(k);
            EXPECT_EQ(FrameDifference(decoded.Frames[static_cast<std::size_t>(k)], image), "")
                << "video frame " << k;
        }
    }
}

// The picture at scale 3 is 2310 by 1353, and the odd height is padded by one row to 1354. Pixels
// are not compared, since these codecs do not keep them exactly.
TEST_F(VideoTest, LossyFormatsPadToEvenSizes) {
    for (const auto& [video, codec] : {std::pair{"v.mp4", "h264"}, std::pair{"v.webm", "vp9"}}) {
        SCOPED_TRACE(video);
        std::string err;
        ASSERT_EQ(Play("create 30\nrecord " + (Dir / video).string() + " 3\nidle 4\n", &err), 0)
            << err;
        const TDecoded decoded = Decode(Dir / video);
        // Compares only the start of the decoder's name, so a longer name that begins with the
        // codec still passes.
        EXPECT_EQ(decoded.Codec.substr(0, std::string(codec).size()), codec);
        // One frame from record itself and four from idle 4.
        ASSERT_EQ(decoded.Frames.size(), 5u);
        EXPECT_EQ(decoded.Frames[0].Width, 2310);
        EXPECT_EQ(decoded.Frames[0].Height, 1354);
    }
}

// Each file holds the picture at its own record plus the frames up to its end: 1 + 2 in the first,
// 1 + 3 in the second. No record-stop is given, so the end of the script must finish the second
// file.
TEST_F(VideoTest, SecondRecordFinishesTheFirst) {
    const std::string first = (Dir / "a.mkv").string();
    const std::string second = (Dir / "b.gif").string();
    ASSERT_EQ(Play("create 9\nrecord " + first + "\nidle 2\nrecord " + second + "\nidle 3\n"), 0);
    EXPECT_EQ(Decode(first).Frames.size(), 3u);
    EXPECT_EQ(Decode(second).Frames.size(), 4u);
}

// A file size limit stands for a full disk. The runner runs in a child process that ignores
// SIGXFSZ, so that a write past the limit fails instead of ending the process.
TEST_F(VideoTest, FullDiskStopsTheRecordingAndTheRunGoesOn) {
    const fs::path video = Dir / "v.mkv";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the child starts.
    std::ofstream(Dir / "s.txt") << "create 100\nrecord " << video.string() << "\nidle 60\ndump\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An ignored signal stays ignored across exec, and so does the limit set below. Both are
        // set in the child only, which leaves the test process able to write its own files.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{400000, 400000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string command = std::string(ASTAR_RUNNER) + " '" + (Dir / "s.txt").string() +
                                    "' >'" + (Dir / "out.txt").string() + "' 2>'" +
                                    (Dir / "err.txt").string() + "'";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers and
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string err = ReadFile(Dir / "err.txt");
    // The failed recording must show in the exit status even though the script ran to its end.
    EXPECT_EQ(WEXITSTATUS(raw), 1) << err;
    // rfind with position 0 looks only at the start, so this asks whether the message begins with
    // the video's path.
    EXPECT_EQ(err.rfind(video.string() + ": ", 0), 0u) << err;
    EXPECT_NE(err.find("the recording stopped"), std::string::npos) << err;
    // The dump comes after idle 60, so frame 60 in it shows that no frame was lost to the failed
    // recording.
    EXPECT_NE(ReadFile(Dir / "out.txt").find("frame 60\n"), std::string::npos)
        << "the frames went on";
    const std::size_t frames = Decode(video).Frames.size();
    EXPECT_GT(frames, 0u) << "what was written plays";
    // A complete video would have 1 + 60 = 61 frames; fewer shows that the limit really cut it
    // short.
    EXPECT_LT(frames, 61u);
}

} // namespace
