// The video writer of a build without FFmpeg's libraries: no video starts, so the runner and
// the window report the file as one they cannot write.
#include "video/VideoWriter.h"

struct TVideoWriter::TCodec {};

TVideoWriter::TVideoWriter(const std::string& path, std::int32_t width, std::int32_t height,
                           std::int32_t scale)
    : FPath(path), FWidth(width), FHeight(height), FScale(scale) {
    throw EVideoError(path + ": video support is not built");
}

TVideoWriter::~TVideoWriter() = default;

void TVideoWriter::Append(const TPixels&) {}

void TVideoWriter::Finish() {}

// No writer gets past its constructor, so none holds a codec.
bool TVideoWriter::IsOpen() const {
    return F != nullptr;
}
