#include "plate/PlateContainer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace {

// The file: a header of HeaderSize bytes, then the body as one zlib stream. All numbers are
// little-endian; docs/plate-file.md lists the header's and the body's fields.
constexpr char Magic[8] = {'A', 'G', 'P', 'L', 'A', 'T', 'E', '\0'};
constexpr std::size_t HeaderSize = 32;
// zlib never packs more than this many bytes into one (its deflate's largest ratio), so a
// header that claims more is damaged; checked before anything is allocated.
constexpr std::uint64_t MostInflation = 1032;

void PutHeaderNumber(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t v,
                     std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t HeaderNumber(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return v;
}

} // namespace

// The body out of the header and its zlib stream, every size checked before it is trusted.
TPlateBody UnpackPlateBody(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        throw EPlateFileError("not a plate file (it does not start with AGPLATE)");
    if (bytes.size() < HeaderSize)
        throw EPlateFileError("cut short in the header");
    const std::uint64_t version = HeaderNumber(bytes, 8, 4);
    if (version != PlateFileVersion && version != TrailsPlateFileVersion)
        throw EPlateFileError("plate file version " + std::to_string(version) +
                              " is not known here (this program reads versions " +
                              std::to_string(PlateFileVersion) + " and " +
                              std::to_string(TrailsPlateFileVersion) + ")");
    if (HeaderNumber(bytes, 12, 4) != 0)
        throw EPlateFileError("damaged header: unknown flags");
    const std::uint64_t bodySize = HeaderNumber(bytes, 16, 8);
    const std::uint64_t packedSize = HeaderNumber(bytes, 24, 8);
    const std::uint64_t packedHeld = bytes.size() - HeaderSize;
    if (packedHeld < packedSize)
        throw EPlateFileError("cut short: " + std::to_string(packedHeld) +
                              " bytes of packed data, the header says " +
                              std::to_string(packedSize));
    if (packedHeld > packedSize)
        throw EPlateFileError(std::to_string(packedHeld - packedSize) +
                              " bytes more than the header says");
    if (bodySize / MostInflation > packedSize)
        throw EPlateFileError("damaged header: " + std::to_string(packedSize) +
                              " packed bytes cannot hold " + std::to_string(bodySize));

    if (packedSize > std::numeric_limits<uInt>::max())
        throw EPlateFileError("larger than any plate: " + std::to_string(packedSize) +
                              " packed bytes");
    // The body grows as it unpacks, so a header that lies allocates no more than the data
    // gives; one byte of room past the size given shows a stream that runs on.
    std::vector<std::uint8_t> body;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EPlateFileError("cannot unpack: out of memory");
    z.next_in = const_cast<Bytef*>(bytes.data() + HeaderSize);
    z.avail_in = static_cast<uInt>(packedSize);
    constexpr std::uint64_t Chunk = std::uint64_t{1} << 20;
    int status = Z_OK;
    while (body.size() <= bodySize) {
        const std::size_t at = body.size();
        const auto grow = static_cast<std::size_t>(std::min(Chunk, bodySize - at + 1));
        body.resize(at + grow);
        z.next_out = body.data() + at;
        z.avail_out = static_cast<uInt>(grow);
        status = inflate(&z, Z_NO_FLUSH);
        body.resize(body.size() - z.avail_out);
        if (status != Z_OK)
            break;
    }
    const bool consumed = z.avail_in == 0;
    inflateEnd(&z);
    if (status != Z_STREAM_END || body.size() != bodySize || !consumed)
        throw EPlateFileError("damaged: the packed data does not unpack to the " +
                              std::to_string(bodySize) + " bytes the header gives");
    return {static_cast<std::uint32_t>(version), std::move(body)};
}

std::vector<std::uint8_t> PackPlateBody(const TPlateBody& plateBody) {
    const std::vector<std::uint8_t>& body = plateBody.Bytes;
    std::vector<std::uint8_t> file(HeaderSize + compressBound(body.size()));
    // Runs only: the pictures are long runs of one colour and the neighbour lists small
    // numbers, which a coding of runs and frequencies packs nearly as well as the full search
    // for repeats, in a fraction of the time.
    if (body.size() > std::numeric_limits<uInt>::max())
        throw EPlateFileError("cannot pack the plate: more than 4 GiB");
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
        throw EPlateFileError("cannot pack the plate: out of memory");
    z.next_in = const_cast<Bytef*>(body.data());
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = file.data() + HeaderSize;
    z.avail_out = static_cast<uInt>(file.size() - HeaderSize);
    const int packed = deflate(&z, Z_FINISH);
    const std::uint64_t packedSize = z.total_out;
    deflateEnd(&z);
    if (packed != Z_STREAM_END)
        throw EPlateFileError("cannot pack the plate: out of memory");
    file.resize(HeaderSize + packedSize);
    std::memcpy(file.data(), Magic, sizeof Magic);
    PutHeaderNumber(file, 8, plateBody.Version, 4);
    PutHeaderNumber(file, 12, 0, 4);
    PutHeaderNumber(file, 16, body.size(), 8);
    PutHeaderNumber(file, 24, packedSize, 8);
    return file;
}
