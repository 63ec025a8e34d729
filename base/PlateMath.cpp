/*
 * Serves the distances whose dx or dy reaches 2^23 in size.
 */
#include "base/PlateMath.h"

std::int32_t ExtendedDistance(std::int64_t dx, std::int64_t dy) {
    const TExtended ex(dx);
    const TExtended ey(dy);
    return Round(Sqrt(ex * ex + ey * ey).ToDouble());
}
