/*
 * Wraps a C stream whose handle doubles as the open flag: writing needs it non-null, and both
 * Close and Fail leave it null.
 */
#include "plate/FiguresFile.h"

#include <cerrno>
#include <cstring>

TFiguresFile::TFiguresFile(const std::string& path, const std::string& header) : FPath(path) {
    FFile = std::fopen(path.c_str(), "w");
    if (FFile == nullptr)
        throw EFiguresFileError(path + ": cannot write: " + std::strerror(errno));
    Write(header);
}

TFiguresFile::~TFiguresFile() {
    if (FFile != nullptr)
        std::fclose(FFile);
}

void TFiguresFile::Append(const std::string& rows) {
    Write(rows);
}

void TFiguresFile::Write(const std::string& text) {
    if (FFile == nullptr)
        throw EFiguresFileError(FPath + ": the file is closed");
    if (std::fputs(text.c_str(), FFile) < 0 || std::fflush(FFile) != 0)
        Fail(errno);
}

void TFiguresFile::Close() {
    if (FFile == nullptr)
        return;
    const bool closed = std::fclose(FFile) == 0;
    // Copied at once, before a later call can overwrite errno.
    const int error = errno;
    FFile = nullptr;
    if (!closed)
        Fail(error);
}

// Closes the stream itself because a failed header write throws out of the constructor, and then
// no destructor runs.
void TFiguresFile::Fail(int error) {
    if (FFile != nullptr)
        std::fclose(FFile);
    FFile = nullptr;
    throw EFiguresFileError(FPath + ": cannot write: " + std::strerror(error));
}
