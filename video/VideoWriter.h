#pragma once
#include "base/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// A video that cannot be written; the text gives the file and the reason.
class EVideoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class TVideoFormat {
    Gif,  // lossless for the plate's colours
    Mkv,  // FFV1 in Matroska, lossless
    Mp4,  // H.264, for sharing
    WebM, // VP9, for sharing
};

// The format a file name's extension chooses; none for another extension.
std::optional<TVideoFormat> VideoFormatOf(const std::string& path);

constexpr std::int32_t VideoFramesPerSecond = 25;
constexpr std::int32_t MaxVideoScale = 4;

// Writes pictures as the frames of a video at the nominal rate, each pixel a scale x scale
// block; the lossy formats pad the picture with black to even sizes. A failed write (a full
// disk, say) finishes the file as far as it goes, so that what was written stays playable,
// and raises EVideoError; the writer is closed then.
class TVideoWriter {
  public:
    // Opens the file; raises EVideoError for an unknown extension or a file that cannot be
    // written.
    TVideoWriter(const std::string& path, std::int32_t width, std::int32_t height,
                 std::int32_t scale);
    // Finishes the file; an error then goes unreported (call Finish to see it).
    ~TVideoWriter();
    TVideoWriter(const TVideoWriter&) = delete;
    TVideoWriter& operator=(const TVideoWriter&) = delete;

    // Appends a picture of the size given at opening.
    void Append(const TPixels& picture);
    // Writes what the encoder still holds and the file's end.
    void Finish();
    bool IsOpen() const;
    const std::string& Path() const { return FPath; }
    std::int64_t Frames() const { return FFrames; }

  private:
    struct TCodec;
    [[noreturn]] void Fail(const std::string& what, int error);
    void Close();
    void Drain(bool flushing);
    void Fill(const TPixels& picture);

    std::string FPath;
    std::int32_t FWidth;
    std::int32_t FHeight;
    std::int32_t FScale;
    std::int64_t FFrames = 0;
    std::unique_ptr<TCodec> F;
};
