#include "base/PngFile.h"

#include <spng.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TCloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct TFreeEncoder {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;
using TEncoder = std::unique_ptr<spng_ctx, TFreeEncoder>;

// One row of the picture as RGB bytes, each pixel repeated scale times.
void FillRow(const std::uint32_t* pixels, std::int32_t width, std::int32_t scale,
             std::vector<std::uint8_t>& row) {
    std::uint8_t* out = row.data();
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint32_t p = pixels[x];
        for (std::int32_t k = 0; k < scale; ++k) {
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
        }
    }
}

// Encodes row by row, so that a scaled picture needs no scaled copy in memory.
bool Encode(const TPixels& pixels, std::int32_t scale, std::FILE* file) {
    const TEncoder encoder(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!encoder || spng_set_png_file(encoder.get(), file) != 0)
        return false;
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(pixels.Width) * static_cast<std::uint32_t>(scale);
    header.height = static_cast<std::uint32_t>(pixels.Height) * static_cast<std::uint32_t>(scale);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(encoder.get(), &header) != 0 ||
        spng_encode_image(encoder.get(), nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0)
        return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(header.width) * 3);
    for (std::int32_t y = 0; y < pixels.Height; ++y) {
        FillRow(pixels.Row(y), pixels.Width, scale, row);
        for (std::int32_t k = 0; k < scale; ++k) {
            // The last row finishes the file and answers SPNG_EOI.
            const int status = spng_encode_row(encoder.get(), row.data(), row.size());
            if (status != 0 && status != SPNG_EOI)
                return false;
        }
    }
    return true;
}

} // namespace

bool WritePng(TBitmap& bitmap, const std::string& file, std::int32_t scale) {
    const TPixels pixels = bitmap.Pixels();
    if (pixels.Data == nullptr || scale < 1 || pixels.Width < 1 || pixels.Height < 1)
        return false;
    TFile out(std::fopen(file.c_str(), "wb"));
    if (!out)
        return false;
    const bool encoded = Encode(pixels, scale, out.get());
    // Closing writes what the stream still buffers, which can fail on a full disk.
    return std::fclose(out.release()) == 0 && encoded;
}
