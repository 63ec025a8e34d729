#pragma once
#include "session/Texts.h"

#include <array>
#include <cstdint>

struct TPace {
    // 0: as fast as possible.
    std::int32_t FramesPerSecond;
    // The menu entry, German with its accelerator, translated in the context "TExplorer".
    const char* Text;
};

// The paces a front-end offers, fastest first; the first is the one frames start at.
inline constexpr std::array<TPace, 5> Paces = {{
    {0, SESSION_TEXT("TExplorer", "So &schnell wie möglich")},
    {60, SESSION_TEXT("TExplorer", "&60 Bilder pro Sekunde")},
    {30, SESSION_TEXT("TExplorer", "&30 Bilder pro Sekunde")},
    {10, SESSION_TEXT("TExplorer", "&10 Bilder pro Sekunde")},
    {2, SESSION_TEXT("TExplorer", "&2 Bilder pro Sekunde")},
}};
