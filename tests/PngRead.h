/*
 * Opens a PNG file, lets libspng expand it to 8-bit RGB and packs three bytes at a time into one
 * word, so that tests can compare pixels as plain numbers. ReadPng fills a TRgbPicture, whose At
 * turns a column and a row into an index of the row-by-row array. A failure at opening, at the
 * header or in decoding gives the same empty picture.
 */
#pragma once
#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A picture as 0xRRGGBB words, row after row.
struct TRgbPicture {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;

    // There is no bounds check: x must lie in 0..Width-1 and y in 0..Height-1. In a picture 770
    // wide, At(2, 1) reads Pixels[772].
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

// A PNG file decoded to RGB by libspng, whatever its colour type; empty (no pixels) when it
// cannot be read.
inline TRgbPicture ReadPng(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             &std::fclose);
    // Declared after the file, so it is freed first, while the FILE it reads from is still open.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> decoder(spng_ctx_new(0), &spng_ctx_free);
    spng_ihdr header{};
    std::size_t size = 0;
    if (!in || !decoder || spng_set_png_file(decoder.get(), in.get()) != 0 ||
        spng_get_ihdr(decoder.get(), &header) != 0 ||
        spng_decoded_image_size(decoder.get(), SPNG_FMT_RGB8, &size) != 0)
        return {};
    std::vector<std::uint8_t> rgb(size);
    if (spng_decode_image(decoder.get(), rgb.data(), rgb.size(), SPNG_FMT_RGB8, 0) != 0)
        return {};
    TRgbPicture picture{
        static_cast<std::int32_t>(header.width), static_cast<std::int32_t>(header.height), {}};
    picture.Pixels.reserve(rgb.size() / 3);
    // The bytes FF 80 00 become 0xFF8000.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.Pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 |
                                 static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2]);
    return picture;
}
