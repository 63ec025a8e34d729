#include "web/ScriptRun.h"

#include "base/BandedPixelBitmap.h"
#include "runner/ScriptPlayer.h"

#include <memory>
#include <sstream>

namespace {

const char* const NoPictures = "the page writes no pictures or videos from scripts";

} // namespace

TScriptResult RunScriptText(const std::string& text) {
    std::istringstream in(text);
    const TScript script = ParseScript(in);
    std::ostringstream out;
    std::ostringstream err;
    const auto pool = std::make_shared<TThreadPool>(1);
    const TPictureBackend pictures{
        PixelBitmaps(pool), [&err](TBitmap& /*picture*/, const std::string& file, std::int32_t) {
            err << file << ": " << NoPictures << "\n";
            return false;
        }};
    TScriptResult result;
    result.Status = RunScript(script, "-", out, err, pictures, pool);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}
