#pragma once
#include "plate/Plate.h"

#include <array>
#include <cstdint>
#include <optional>

// A plate mouse button by the numbers the front-ends' events carry.
struct TMouseButtonNumbers {
    TMouseButton Button;
    // The browser's MouseEvent.button.
    std::int32_t Dom;
    // Qt's Qt::MouseButton flag.
    std::uint32_t QtFlag;
};

inline constexpr std::array<TMouseButtonNumbers, 3> MouseButtonNumbers = {{
    {TMouseButton::mbLeft, 0, 0x1},
    {TMouseButton::mbRight, 2, 0x2},
    {TMouseButton::mbMiddle, 1, 0x4},
}};

// None for a button other than left, right and middle.
std::optional<TMouseButton> MouseButtonOfDom(std::int32_t button);
std::optional<TMouseButton> MouseButtonOfQtFlag(std::uint32_t flag);
