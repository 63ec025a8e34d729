#pragma once
#include <cstdint>

// The 97.5 % quantile t(0.975, df) of Student's t distribution with df >= 1 degrees of
// freedom: the half width of a 95 % interval in standard errors. Computed from the
// distribution's closed form for whole df with the four basic operations and square roots
// alone (its own arctangent included), whose results IEEE 754 fixes, and inverted by
// bisection down to neighbouring doubles: the same double on every machine.
double StudentT975(std::int64_t df);
