/*
 * Turns pictures into an encoded video file through FFmpeg. The constructor opens the encoder,
 * then the file, and writes the header. Append scales and converts a picture into the one reused
 * frame, sends it to the encoder and lets Drain pass finished packets to the muxer. Finish empties
 * the encoder, writes the trailer and closes. Fail closes everything before it throws, and a null
 * Format marks the writer as closed from then on.
 */
#include "video/VideoWriter.h"

#include "base/Colors.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace {

// What a format asks of the libraries. EvenSize goes with the 4:2:0 pixel format, whose chroma
// planes hold one sample for each 2 x 2 block of pixels.
struct TFormatInfo {
    const char* Muxer;
    const char* Encoder;
    AVPixelFormat PixelFormat;
    bool EvenSize;
};

TFormatInfo InfoOf(TVideoFormat format) {
    switch (format) {
    case TVideoFormat::Gif:
        return {"gif", "gif", AV_PIX_FMT_PAL8, false};
    case TVideoFormat::Mkv:
        // BGR0 lets FFV1 keep the RGB bytes as they are; a conversion to YUV would round them.
        return {"matroska", "ffv1", AV_PIX_FMT_BGR0, false};
    case TVideoFormat::Mp4:
        return {"mp4", "libx264", AV_PIX_FMT_YUV420P, true};
    case TVideoFormat::WebM:
        break;
    }
    return {"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P, true};
}

std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    if (error == AVERROR(ENOSPC) || error == AVERROR(EFBIG))
        return std::string(text) + " (the disk or the file size limit is full)";
    return text;
}

// Packs a colour as 0xFFRRGGBB, so pure red is 0xFFFF0000. On a little-endian machine its bytes
// lie as blue, green, red, filler, the order BGR0 names.
std::uint32_t PixelOf(TColor c) {
    return 0xFF000000u | (std::uint32_t{RedOf(c)} << 16) | (std::uint32_t{GreenOf(c)} << 8) |
           BlueOf(c);
}

// The GIF palette: the plate's colours first, so they stay exact, then a colour cube for any
// other colour, which takes its nearest entry.
constexpr std::array<TColor, 8> PlateColors = {clBlack, clWhite, clRed,    clGreen,
                                               clLime,  clBlue,  clMaroon, clYellow};
// Six levels a channel, 51 apart from 0 to 255, make 216 entries; with the 8 plate colours that
// fills 224 of the palette's 256.
constexpr std::int32_t CubeSteps = 6;

std::array<std::uint32_t, 256> MakePalette() {
    std::array<std::uint32_t, 256> palette{};
    std::size_t at = 0;
    for (TColor c : PlateColors)
        palette[at++] = PixelOf(c);
    // Blue runs fastest and red slowest. CubeIndexOf computes its index from this order, so the
    // two must change together.
    for (std::int32_t r = 0; r < CubeSteps; ++r)
        for (std::int32_t g = 0; g < CubeSteps; ++g)
            for (std::int32_t b = 0; b < CubeSteps; ++b)
                palette[at++] = 0xFF000000u | static_cast<std::uint32_t>(r * 51 << 16) |
                                static_cast<std::uint32_t>(g * 51 << 8) |
                                static_cast<std::uint32_t>(b * 51);
    for (; at < palette.size(); ++at)
        palette[at] = 0xFF000000u;
    return palette;
}

// Rounds each channel to its nearest cube level and finds that entry behind the plate's colours.
// For 0xFF8040FF the levels are (128 + 25) / 51 = 3, 1 and 5, so the index is 8 + (3 * 6 + 1) * 6
// + 5 = 127. The highest, 8 + 215 = 223, still fits the byte.
std::uint8_t CubeIndexOf(std::uint32_t pixel) {
    const auto step = [](std::uint32_t v) { return static_cast<std::size_t>((v + 25) / 51); };
    constexpr auto steps = static_cast<std::size_t>(CubeSteps);
    return static_cast<std::uint8_t>(
        PlateColors.size() +
        (step((pixel >> 16) & 0xFF) * steps + step((pixel >> 8) & 0xFF)) * steps +
        step(pixel & 0xFF));
}

} // namespace

// The library objects behind the writer. Close frees them, except Stream, which belongs to Format
// and goes with it.
struct TVideoWriter::TCodec {
    TFormatInfo Info{};
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    AVStream* Stream = nullptr;
    AVFrame* Frame = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Convert = nullptr;
    // True while the file has a header but no trailer yet; Close writes a trailer only then.
    bool HeaderWritten = false;
    // The scaled, padded picture as 0xffRRGGBB words.
    std::vector<std::uint32_t> Scaled;
    std::array<std::uint32_t, 256> Palette{};
    // Finds the palette entry of each exact plate colour, keyed by its 0xFFRRGGBB word.
    std::unordered_map<std::uint32_t, std::uint8_t> PaletteIndex;
};

// A constructor that throws gets no destructor call, so library errors from the first allocation
// on go through Fail, which frees what exists by then.
TVideoWriter::TVideoWriter(const std::string& path, std::int32_t width, std::int32_t height,
                           std::int32_t scale)
    : FPath(path), FWidth(width), FHeight(height), FScale(scale), F(std::make_unique<TCodec>()) {
    const auto format = VideoFormatOf(path);
    if (!format)
        throw EVideoError(path + ": not a video format (.gif, .mkv, .mp4 or .webm)");
    if (scale < 1 || scale > MaxVideoScale || width < 1 || height < 1)
        throw EVideoError(path + ": scale " + std::to_string(scale) + " outside 1..4");
    F->Info = InfoOf(*format);
    std::int32_t w = width * scale;
    std::int32_t h = height * scale;
    // A width of 33 at scale 3 gives 99 and is padded to 100.
    if (F->Info.EvenSize) {
        w += w % 2;
        h += h % 2;
    }
    // The writer reports its faults itself; the libraries' own notes would only clutter the
    // standard error that scripts and users read.
    av_log_set_level(AV_LOG_FATAL);
    const AVCodec* encoder = avcodec_find_encoder_by_name(F->Info.Encoder);
    if (encoder == nullptr)
        throw EVideoError(path + ": the encoder " + F->Info.Encoder + " is not installed");
    int error = avformat_alloc_output_context2(&F->Format, nullptr, F->Info.Muxer, path.c_str());
    if (error < 0)
        Fail("cannot start the video", error);
    F->Stream = avformat_new_stream(F->Format, nullptr);
    F->Codec = avcodec_alloc_context3(encoder);
    F->Frame = av_frame_alloc();
    F->Packet = av_packet_alloc();
    // One check serves all four, because Close copes with those that are still null.
    if (F->Stream == nullptr || F->Codec == nullptr || F->Frame == nullptr || F->Packet == nullptr)
        Fail("cannot start the video", AVERROR(ENOMEM));
    AVCodecContext* c = F->Codec;
    c->width = w;
    c->height = h;
    c->pix_fmt = F->Info.PixelFormat;
    // One tick is one frame, so a frame's number can serve as its time stamp.
    c->time_base = {1, VideoFramesPerSecond};
    c->framerate = {VideoFramesPerSecond, 1};
    c->gop_size = 4 * VideoFramesPerSecond;
    // Such containers keep the codec's setup data once in the file header, not in the packets. The
    // encoder must know this before it is opened.
    if ((F->Format->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (*format == TVideoFormat::Mp4) {
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "crf", "18", 0);
    } else if (*format == TVideoFormat::WebM) {
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "8", 0);
        av_dict_set(&options, "crf", "24", 0);
        // With a bit rate of zero, VP9 holds the quality that crf sets instead of aiming at a
        // rate.
        av_dict_set(&options, "b", "0", 0);
    } else if (*format == TVideoFormat::Mkv) {
        av_dict_set(&options, "level", "3", 0);
    }
    error = avcodec_open2(c, encoder, &options);
    // Freed before the check, since Fail does not return.
    av_dict_free(&options);
    if (error < 0)
        Fail("cannot start the encoder", error);
    // Copied after opening, because opening the encoder fills in the setup data the header needs.
    error = avcodec_parameters_from_context(F->Stream->codecpar, c);
    if (error < 0)
        Fail("cannot start the video", error);
    F->Stream->time_base = c->time_base;
    F->Stream->avg_frame_rate = c->framerate;
    // The file is opened only now, so an encoder that fails to start leaves a file already at this
    // path untouched.
    error = avio_open(&F->Format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (error < 0)
        Fail("cannot write", error);
    // Matroska gathers a cluster in memory before writing it; short clusters reach the disk
    // soon, so that a full disk shows within a second of frames and little is lost.
    AVDictionary* muxing = nullptr;
    if (*format == TVideoFormat::Mkv || *format == TVideoFormat::WebM)
        av_dict_set(&muxing, "cluster_time_limit", "1000", 0);
    error = avformat_write_header(F->Format, &muxing);
    av_dict_free(&muxing);
    if (error < 0)
        Fail("cannot write", error);
    F->HeaderWritten = true;
    F->Frame->format = c->pix_fmt;
    F->Frame->width = w;
    F->Frame->height = h;
    // Needs the format and size set above. The library chooses the alignment, so a row of the
    // frame can be longer than its pixels.
    error = av_frame_get_buffer(F->Frame, 0);
    if (error < 0)
        Fail("cannot start the video", error);
    // Black is laid down once: Fill overwrites just the scaled picture, so the padding column and
    // row keep it.
    F->Scaled.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF000000u);
    if (F->Info.PixelFormat == AV_PIX_FMT_YUV420P) {
        F->Convert = sws_getContext(w, h, AV_PIX_FMT_BGR0, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                    nullptr, nullptr, nullptr);
        if (F->Convert == nullptr)
            Fail("cannot start the video", AVERROR(ENOMEM));
    }
    F->Palette = MakePalette();
    for (std::size_t i = 0; i < PlateColors.size(); ++i)
        F->PaletteIndex[F->Palette[i]] = static_cast<std::uint8_t>(i);
}

// A destructor must not throw. When Finish raises its error, Fail has already closed the file and
// freed the objects, so dropping the exception loses only the message.
TVideoWriter::~TVideoWriter() {
    try {
        Finish();
    } catch (const EVideoError&) {
    }
}

bool TVideoWriter::IsOpen() const {
    return F->Format != nullptr;
}

// The error is taken by value because callers pass pb->error, and Close frees pb before the text
// is made.
void TVideoWriter::Fail(const std::string& what, int error) {
    Close();
    throw EVideoError(FPath + ": " + what + ": " + ErrorText(error));
}

// Ends the file as far as it goes and frees everything; safe to call more than once.
void TVideoWriter::Close() {
    if (F->Format != nullptr) {
        // The trailer must come before the file is closed and the context freed. Its result is
        // ignored, as this path already has an error to report.
        if (F->HeaderWritten)
            av_write_trailer(F->Format);
        if ((F->Format->oformat->flags & AVFMT_NOFILE) == 0)
            avio_closep(&F->Format->pb);
        avformat_free_context(F->Format);
        F->Format = nullptr;
    }
    // These three accept null and reset the pointer, which makes a second call harmless;
    // sws_freeContext cannot reset it, so that is done by hand.
    avcodec_free_context(&F->Codec);
    av_frame_free(&F->Frame);
    av_packet_free(&F->Packet);
    sws_freeContext(F->Convert);
    F->Convert = nullptr;
    F->HeaderWritten = false;
}

// Enlarges the picture into Scaled, then turns that into the frame's pixel format. At scale 3,
// rows 0 to 2 all read source row 0, and source pixel 2 fills columns 6 to 8. Setting the top byte
// makes the words match the keys of PaletteIndex.
void TVideoWriter::Fill(const TPixels& picture) {
    const std::int32_t w = F->Frame->width;
    std::uint32_t* scaled = F->Scaled.data();
    for (std::int32_t y = 0; y < FHeight * FScale; ++y) {
        const std::uint32_t* from = picture.Row(y / FScale);
        std::uint32_t* to = scaled + static_cast<std::ptrdiff_t>(y) * w;
        for (std::int32_t x = 0; x < FWidth; ++x)
            std::fill_n(to + static_cast<std::ptrdiff_t>(x) * FScale, FScale,
                        from[x] | 0xFF000000u);
    }
    AVFrame* frame = F->Frame;
    const std::int32_t h = frame->height;
    switch (F->Info.PixelFormat) {
    case AV_PIX_FMT_BGR0:
        // Copies row by row, since the frame's rows may be longer than w * 4 bytes.
        av_image_copy_plane(frame->data[0], frame->linesize[0],
                            reinterpret_cast<const std::uint8_t*>(scaled), w * 4, w * 4, h);
        break;
    case AV_PIX_FMT_PAL8: {
        // A PAL8 frame carries its 256 colours in the second plane, beside the indices in the
        // first.
        std::copy(F->Palette.begin(), F->Palette.end(),
                  reinterpret_cast<std::uint32_t*>(frame->data[1]));
        for (std::int32_t y = 0; y < h; ++y) {
            std::uint8_t* to = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            const std::uint32_t* from = scaled + static_cast<std::ptrdiff_t>(y) * w;
            for (std::int32_t x = 0; x < w; ++x) {
                // The exact colours are looked up first because the cube would shift them: a
                // channel of 128 would become 153.
                const auto found = F->PaletteIndex.find(from[x]);
                to[x] = found != F->PaletteIndex.end() ? found->second : CubeIndexOf(from[x]);
            }
        }
        break;
    }
    // The YUV 4:2:0 case, the one for which the constructor makes Convert.
    default: {
        const std::uint8_t* planes[] = {reinterpret_cast<const std::uint8_t*>(scaled)};
        const int strides[] = {w * 4};
        sws_scale(F->Convert, planes, strides, 0, h, frame->data, frame->linesize);
        break;
    }
    }
}

void TVideoWriter::Append(const TPixels& picture) {
    if (!IsOpen())
        throw EVideoError(FPath + ": the recording has ended");
    if (picture.Data == nullptr || picture.Width != FWidth || picture.Height != FHeight)
        throw EVideoError(FPath + ": a picture of another size");
    // The encoder may still hold the buffer of an earlier frame; this gives the frame its own copy
    // before Fill writes to it.
    const int writable = av_frame_make_writable(F->Frame);
    if (writable < 0)
        Fail("cannot record", writable);
    Fill(picture);
    F->Frame->pts = FFrames;
    const int sent = avcodec_send_frame(F->Codec, F->Frame);
    if (sent < 0)
        Fail("cannot encode", sent);
    ++FFrames;
    // Emptying the encoder after each frame keeps the next send from being refused with EAGAIN.
    Drain(false);
    // Pushes buffered bytes out now, so that a full disk shows at this frame and not at the end.
    avio_flush(F->Format->pb);
    if (F->Format->pb->error < 0)
        Fail("cannot write", F->Format->pb->error);
}

// Writes the packets the encoder has ready. EAGAIN means it wants another frame first, and EOF
// that it has been emptied after Finish. The flag just chooses the error's wording.
void TVideoWriter::Drain(bool flushing) {
    while (true) {
        const int got = avcodec_receive_packet(F->Codec, F->Packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return;
        if (got < 0)
            Fail("cannot encode", got);
        // The muxer may have changed the stream's time base when it wrote the header. With
        // Matroska's milliseconds, frame 50 goes from 50 to 2000.
        av_packet_rescale_ts(F->Packet, F->Codec->time_base, F->Stream->time_base);
        F->Packet->stream_index = F->Stream->index;
        // Takes over the packet's data and leaves it blank, ready for the next round.
        const int written = av_interleaved_write_frame(F->Format, F->Packet);
        if (written < 0)
            Fail(flushing ? "cannot finish" : "cannot write", written);
    }
}

void TVideoWriter::Finish() {
    if (!IsOpen())
        return;
    // A null frame tells the encoder that no more come, so that it releases the frames it still
    // holds.
    const int sent = avcodec_send_frame(F->Codec, nullptr);
    if (sent < 0)
        Fail("cannot finish", sent);
    Drain(true);
    const int trailer = av_write_trailer(F->Format);
    // Cleared at once, so that neither Close nor a Fail below writes a second trailer.
    F->HeaderWritten = false;
    int closed = 0;
    if (F->Format->pb != nullptr) {
        avio_flush(F->Format->pb);
        // Read before Close frees pb; otherwise a failure of the last write would go unnoticed.
        closed = F->Format->pb->error;
    }
    if (trailer < 0)
        Fail("cannot finish", trailer);
    if (closed < 0)
        Fail("cannot finish", closed);
    Close();
}
