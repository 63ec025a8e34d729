// The runner's script: parsed and played on a plate without pictures. Scripts that would make
// many nodes or run many frames are skipped, since a slow plate is no finding; file names are
// turned into names inside a temporary folder, so a script writes nowhere else.
#include "app/Scenario.h"
#include "base/IntConv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::int64_t MaxCreatedNodes = 64;
constexpr std::int64_t MaxFrames = 200;

bool WithinBounds(const TScript& script) {
    std::int64_t created = 0;
    std::int64_t frames = 0;
    for (const TScenarioCommand& c : script.Commands) {
        if (c.Kind == TCommandKind::Create) {
            const std::optional<std::int32_t> n = TryStrToInt(c.Text);
            created += n && *n > 0 ? *n : 0;
        } else if (c.Kind == TCommandKind::Release && c.Button == TMouseButton::mbMiddle) {
            ++created;
        } else if (c.Kind == TCommandKind::Idle) {
            frames += c.Count;
        }
        if (created > MaxCreatedNodes || frames > MaxFrames)
            return false;
    }
    return true;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("astar-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// A name inside the temporary folder, the same for the same name in the script.
std::string InFolder(const std::string& name) {
    return (Folder() / ("f" + std::to_string(std::hash<std::string>{}(name) % 16))).string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TScript script = ParseScript(in);
    if (!WithinBounds(script))
        return -1;
    for (TScenarioCommand& c : script.Commands)
        if (c.Kind == TCommandKind::Png)
            c.Text = InFolder(c.Text);
    const TPictureBackend pictures{MakeNullBitmap, [](TBitmap&, const std::string& file) {
                                       if (std::filesystem::path(file).parent_path() != Folder())
                                           std::abort();
                                       return file.back() != '0';
                                   }};
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunScript(script, "fuzz", out, err, pictures);
    // A faulty line is reported unless a picture failed first.
    if ((status == 0 && script.Fault) || (status == 2 && !script.Fault) || status < 0 || status > 2)
        std::abort();
    return 0;
}
