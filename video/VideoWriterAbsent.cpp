// The video writer of a build without FFmpeg (the browser's page): no video opens, and the
// caller reports that like any other file that cannot be written.
#include "video/VideoWriter.h"

struct TVideoWriter::TCodec {};

TVideoWriter::TVideoWriter(const std::string& path, std::int32_t width, std::int32_t height,
                           std::int32_t scale)
    : FPath(path), FWidth(width), FHeight(height), FScale(scale) {
    throw EVideoError(path + ": this build writes no videos");
}

TVideoWriter::~TVideoWriter() = default;

bool TVideoWriter::IsOpen() const {
    return false;
}

void TVideoWriter::Append(const TPixels& /*picture*/) {}

void TVideoWriter::Finish() {}
