/*
 * Picks a video format from the lower-cased text after a path's last dot, and gives nothing for an
 * ending it does not know.
 */
#include "video/VideoWriter.h"

#include <algorithm>
#include <cctype>

std::optional<TVideoFormat> VideoFormatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "a.gif/film" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "gif")
        return TVideoFormat::Gif;
    if (ext == "mkv")
        return TVideoFormat::Mkv;
    if (ext == "mp4")
        return TVideoFormat::Mp4;
    if (ext == "webm")
        return TVideoFormat::WebM;
    return std::nullopt;
}
