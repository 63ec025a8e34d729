/*
 * Looks up the plate's button for a browser or Qt number in the one table both front-ends share.
 */
#include "session/MouseButtons.h"

namespace {

// The member pointer picks the column to compare.
template <class TNumber>
std::optional<TMouseButton> ButtonBy(TNumber number, TNumber TMouseButtonNumbers::*field) {
    for (const TMouseButtonNumbers& numbers : MouseButtonNumbers)
        if (numbers.*field == number)
            return numbers.Button;
    return std::nullopt;
}

} // namespace

std::optional<TMouseButton> MouseButtonOfDom(std::int32_t button) {
    return ButtonBy(button, &TMouseButtonNumbers::Dom);
}

// One flag at a time: 0x3, left and right together, matches no row.
std::optional<TMouseButton> MouseButtonOfQtFlag(std::uint32_t flag) {
    return ButtonBy(flag, &TMouseButtonNumbers::QtFlag);
}
