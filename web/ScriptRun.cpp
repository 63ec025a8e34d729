/*
 * Runs a script held in a string, with string streams for its input and both outputs, and returns
 * the status and texts together.
 */
#include "web/ScriptRun.h"

#include "base/BandedPixelBitmap.h"
#include "base/PngFile.h"
#include "runner/ScriptPlayer.h"

#include <memory>
#include <sstream>

TScriptResult RunScriptText(const std::string& text) {
    std::istringstream in(text);
    const TScript script = ParseScript(in);
    std::ostringstream out;
    std::ostringstream err;
    // The bitmaps and the runner share this pool.
    const auto pool = std::make_shared<TThreadPool>(1);
    TScriptResult result;
    result.Status = RunScript(script, "-", out, err, {PixelBitmaps(pool), WritePng}, pool);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}
