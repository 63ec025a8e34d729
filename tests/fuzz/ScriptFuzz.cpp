// The runner's script: parsed and played on a plate drawn by our own rasteriser. Scripts that
// would make many nodes or run many frames are skipped, since a slow plate is no finding; file
// names are turned into a few names inside a temporary folder, so a script reads and writes
// nowhere else, and what one command saves another may load.
#include "base/IntConv.h"
#include "base/PixelCanvas.h"
#include "runner/ScriptPlayer.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::int64_t MaxCreatedNodes = 64;
constexpr std::int64_t MaxFrames = 60;
// Encoding a video is slow: while one is recorded, fewer frames and no enlargement.
constexpr std::int64_t MaxRecordedFrames = 10;

bool WithinBounds(const TScript& script) {
    std::int64_t created = 0;
    std::int64_t frames = 0;
    bool recording = false;
    for (const TScenarioCommand& c : script.Commands) {
        switch (c.Kind) {
        case TCommandKind::Create: {
            const std::optional<std::int32_t> n = TryStrToInt(c.Text);
            created += n && *n > 0 ? *n : 0;
            break;
        }
        case TCommandKind::Release:
            created += c.Button == TMouseButton::mbMiddle ? 1 : 0;
            break;
        case TCommandKind::Idle:
        case TCommandKind::Step:
            frames += c.Count;
            break;
        case TCommandKind::Record:
            recording = true;
            if (c.Scale > 1)
                return false;
            break;
        default:
            break;
        }
        if (created > MaxCreatedNodes || frames > (recording ? MaxRecordedFrames : MaxFrames))
            return false;
    }
    return true;
}

bool NamesAFile(TCommandKind kind) {
    return kind == TCommandKind::Png || kind == TCommandKind::Save || kind == TCommandKind::Load ||
           kind == TCommandKind::Record || kind == TCommandKind::Csv ||
           kind == TCommandKind::Compare;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("astar-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// One of a few names inside the temporary folder, the same for the same name in the script;
// the extension stays (it picks the video format), cut to letters and digits.
std::string InFolder(const std::string& name) {
    std::string extension;
    for (char c : std::filesystem::path(name).extension().string())
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && extension.size() < 8)
            extension += c;
    const std::string stem = "f" + std::to_string(std::hash<std::string>{}(name) % 8);
    return (Folder() / (extension.empty() ? stem : stem + "." + extension)).string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TScript script = ParseScript(in);
    if (!WithinBounds(script))
        return -1;
    for (TScenarioCommand& c : script.Commands)
        if (NamesAFile(c.Kind))
            c.Text = InFolder(c.Text);
    // No PNG encoder without Qt: the writer checks where it would write, and a name ending
    // in 0 stands for a file that cannot be written.
    const TPictureBackend pictures{MakePixelBitmap,
                                   [](TBitmap&, const std::string& file, std::int32_t) {
                                       if (std::filesystem::path(file).parent_path() != Folder())
                                           std::abort();
                                       return file.back() != '0';
                                   }};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunScript(script, "fuzz", out, err, pictures);
    // A faulty line is reported unless a file failed first.
    if ((status == 0 && script.Fault) || (status == 2 && !script.Fault) || status < 0 || status > 2)
        std::abort();
    return 0;
}
