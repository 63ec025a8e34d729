#pragma once
#include "base/BitCast.h"
#include "base/WideRoot.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <utility>

// The 80-bit extended format as the x87 computes it: a 64-bit significand, every result of
// +, -, *, / and the square root rounded to the nearest, halves to the even significand, and
// zeros signed as the x87 signs them (x - x is +0, a product's sign is that of the operands).
// Written with integers alone, so that every processor gives the x87's results. Infinities,
// NaNs and the extended format's subnormals are left out: the plate's values stay far from
// the ends of its range.
class TExtended {
  public:
    constexpr TExtended() = default;

    explicit constexpr TExtended(std::int64_t v) {
        if (v == 0)
            return;
        FNegative = v < 0;
        const std::uint64_t magnitude =
            FNegative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        const int shift = std::countl_zero(magnitude);
        FSignificand = magnitude << shift;
        FExponent = -shift;
    }

    explicit constexpr TExtended(std::int32_t v) : TExtended(std::int64_t{v}) {}

    // Exact, as every double is an extended value. Not for infinities or NaNs.
    explicit constexpr TExtended(double v) {
        const auto bits = BitCast<std::uint64_t>(v);
        FNegative = (bits >> 63) != 0;
        const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & FractionMask;
        if (biased == 0) {
            if (fraction == 0)
                return;
            const int shift = std::countl_zero(fraction);
            FSignificand = fraction << shift;
            FExponent = -1074 - shift;
            return;
        }
        FSignificand = (fraction | (std::uint64_t{1} << 52)) << 11;
        FExponent = biased - 1075 - 11;
    }

    // The value as sign, significand and power of two: (-1)^negative * significand * 2^exponent,
    // the significand's top bit set (or 0 for a zero).
    constexpr bool Negative() const { return FNegative; }
    constexpr std::uint64_t Significand() const { return FSignificand; }
    constexpr std::int32_t Exponent() const { return FExponent; }

    constexpr bool IsZero() const { return FSignificand == 0; }

    // Rounded to the nearest double, halves to the even, subnormals included.
    constexpr double ToDouble() const;

    // The nearest integer, halves to the even one. Beyond the 64-bit integers the x87's
    // "integer indefinite", the smallest 64-bit integer.
    constexpr std::int64_t Round() const;

    constexpr TExtended operator-() const {
        TExtended r = *this;
        r.FNegative = !FNegative;
        return r;
    }

    friend constexpr TExtended operator+(const TExtended& a, const TExtended& b) {
        return Sum(a, b);
    }
    friend constexpr TExtended operator-(const TExtended& a, const TExtended& b) {
        return Sum(a, -b);
    }
    friend constexpr TExtended operator*(const TExtended& a, const TExtended& b);
    // b must not be zero.
    friend constexpr TExtended operator/(const TExtended& a, const TExtended& b);
    // Of a value that is not below zero (the root of -0 is -0).
    friend constexpr TExtended Sqrt(const TExtended& a);

    friend constexpr bool operator==(const TExtended& a, const TExtended& b) {
        return a.IsZero() ? b.IsZero()
                          : a.FNegative == b.FNegative && a.FExponent == b.FExponent &&
                                a.FSignificand == b.FSignificand;
    }
    friend constexpr std::weak_ordering operator<=>(const TExtended& a, const TExtended& b);

  private:
    static constexpr std::uint64_t FractionMask = (std::uint64_t{1} << 52) - 1;
    static constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

    constexpr TExtended(bool negative, std::int32_t exponent, std::uint64_t significand)
        : FSignificand(significand), FExponent(exponent), FNegative(negative) {}

    // (-1)^negative * m * 2^exponent for m > 0, rounded to 64 bits.
    static constexpr TExtended Rounded(bool negative, std::int32_t exponent, TUWide m);
    static constexpr TExtended Sum(const TExtended& x, const TExtended& y);
    // Whether |a| < |b| for a and b not zero. Without branches, as sizes come as they may.
    static constexpr bool SmallerMagnitude(const TExtended& a, const TExtended& b) {
        return (a.FExponent < b.FExponent) |
               ((a.FExponent == b.FExponent) & (a.FSignificand < b.FSignificand));
    }
    // 1 when kept, with the dropped bits rest of which half is the half, rounds up, else 0.
    // Without branches: which way a value rounds is as good as random.
    static constexpr std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t rest,
                                            std::uint64_t half) {
        return static_cast<std::uint64_t>(rest > half) |
               (static_cast<std::uint64_t>(rest == half) & kept & 1);
    }
    // The quotient of the significands a 2^64 / b, and for the remainder 0 when nothing is
    // left, else 1 below half the divisor and 2^62 + 1 above it.
    static constexpr std::pair<TUWide, std::uint64_t> Quotient(std::uint64_t a, std::uint64_t b);

    std::uint64_t FSignificand = 0;
    std::int32_t FExponent = 0;
    bool FNegative = false;
};

constexpr TExtended TExtended::Rounded(bool negative, std::int32_t exponent, TUWide m) {
    // Below 128 for any m > 0; the mask tells the checker so.
    const int shift = (128 - BitLength(m)) & 127;
    m <<= shift;
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    exponent += 64 - shift;
    significand += RoundsUp(significand, rest, TopBit);
    if (significand == 0) {
        significand = TopBit;
        ++exponent;
    }
    return {negative, exponent, significand};
}

constexpr TExtended TExtended::Sum(const TExtended& x, const TExtended& y) {
    if (x.IsZero() || y.IsZero()) {
        if (!y.IsZero())
            return y;
        return x.IsZero() ? TExtended(x.FNegative && y.FNegative, 0, 0) : x;
    }
    // |a| >= |b|: a's significand at bits 63..126 leaves room for a carry; 63 bits below it
    // keep b exactly when it is shifted by less than 64, else bit 0 stands for every bit
    // shifted out, far below where the result is rounded.
    const bool swap = SmallerMagnitude(x, y);
    const TExtended& a = swap ? y : x;
    const TExtended& b = swap ? x : y;
    const std::int64_t d = std::int64_t{a.FExponent} - b.FExponent;
    const auto shift = static_cast<unsigned>(d < 127 ? d : 127);
    const TUWide whole = TUWide{b.FSignificand} << 63;
    TUWide wideB = whole >> shift;
    wideB |= static_cast<TUWide>((wideB << shift) != whole);
    const TUWide m =
        (TUWide{a.FSignificand} << 63) + (a.FNegative == b.FNegative ? wideB : 0 - wideB);
    if (m == 0)
        return {};
    return Rounded(a.FNegative, a.FExponent - 63, m);
}

constexpr TExtended operator*(const TExtended& a, const TExtended& b) {
    const bool negative = a.FNegative != b.FNegative;
    if (a.IsZero() || b.IsZero())
        return {negative, 0, 0};
    return TExtended::Rounded(negative, a.FExponent + b.FExponent,
                              TUWide{a.FSignificand} * b.FSignificand);
}

constexpr std::pair<TUWide, std::uint64_t> TExtended::Quotient(std::uint64_t a, std::uint64_t b) {
    // The quotient has 64 or 65 bits. The remainder is never half the divisor (2^65 a =
    // (2 q + 1) b would need the factor 2^65 in b), so bits 62 and 0 under the quotient say
    // all the rounding needs of it.
    const auto below = [](std::uint64_t r, std::uint64_t divisor) -> std::uint64_t {
        const bool above = (r >> 63) != 0 || (r << 1) > divisor;
        return r == 0 ? 0 : above ? (std::uint64_t{1} << 62) | 1 : 1;
    };
    if ((b & 0xFFFFFFFF) != 0) {
        const TUWide n = TUWide{a} << 64;
        const TUWide q = n / b;
        return {q, below(static_cast<std::uint64_t>(n - q * b), b)};
    }
    // A divisor of 32 bits, as the plate's are: a 2^32 / d in 32-bit digits, each step a
    // division of 64 bits, which the compiler turns into a multiplication for a constant.
    const std::uint64_t d = b >> 32;
    const std::uint64_t top = (a >> 32) >= d ? 1 : 0;
    const std::uint64_t upper = (((a >> 32) - top * d) << 32) | (a & 0xFFFFFFFF);
    const std::uint64_t lower = (upper % d) << 32;
    const TUWide q = (TUWide{top} << 64) | (TUWide{upper / d} << 32) | (lower / d);
    return {q, below(lower % d, d)};
}

constexpr TExtended operator/(const TExtended& a, const TExtended& b) {
    const bool negative = a.FNegative != b.FNegative;
    if (a.IsZero())
        return {negative, 0, 0};
    const auto [q, below] = TExtended::Quotient(a.FSignificand, b.FSignificand);
    return TExtended::Rounded(negative, a.FExponent - b.FExponent - 64 - 63, (q << 63) | below);
}

constexpr TExtended Sqrt(const TExtended& a) {
    if (a.IsZero())
        return a;
    // An even power of two and the significand widened to 127 or 128 bits, whose root has 64.
    // The root of an integer is never a half, so comparing with (r + 1/2)^2 = r^2 + r + 1/4
    // rounds it.
    const std::int32_t widen = (a.FExponent & 1) != 0 ? 63 : 64;
    const TUWide m = TUWide{a.FSignificand} << widen;
    std::uint64_t r = WideFloorRoot(m);
    if (m - TUWide{r} * r > r)
        ++r;
    return {false, (a.FExponent - widen) / 2, r};
}

constexpr std::weak_ordering operator<=>(const TExtended& a, const TExtended& b) {
    const auto sign = [](const TExtended& x) { return x.IsZero() ? 0 : x.FNegative ? -1 : 1; };
    if (sign(a) != sign(b))
        return sign(a) <=> sign(b);
    if (a == b)
        return std::weak_ordering::equivalent;
    return TExtended::SmallerMagnitude(a, b) != a.FNegative ? std::weak_ordering::less
                                                            : std::weak_ordering::greater;
}

constexpr double TExtended::ToDouble() const {
    if (IsZero())
        return FNegative ? -0.0 : 0.0;
    // The leading bit's biased double exponent; below 1 the double is subnormal and keeps
    // fewer bits.
    const std::int64_t biased = std::int64_t{FExponent} + 63 + 1023;
    const std::int64_t dropped = biased >= 1 ? 11 : 11 + 1 - biased;
    std::uint64_t kept = 0;
    if (dropped < 64) {
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        kept = FSignificand >> dropped;
        kept += RoundsUp(kept, FSignificand & ((half << 1) - 1), half);
    } else if (dropped == 64) {
        kept = FSignificand > TopBit ? 1 : 0;
    }
    // A carry out of the significand steps the exponent field, as the bits are laid out.
    std::uint64_t bits = kept;
    if (biased >= 1) {
        bits = (static_cast<std::uint64_t>(biased - 1) << 52) + kept;
        if (biased + static_cast<std::int64_t>(kept >> 53) >= 0x7FF)
            bits = std::uint64_t{0x7FF} << 52;
    }
    return BitCast<double>(bits | (FNegative ? TopBit : 0));
}

constexpr std::int64_t TExtended::Round() const {
    if (IsZero() || FExponent <= -65)
        return 0;
    if (FExponent >= 0)
        return std::numeric_limits<std::int64_t>::min();
    const int dropped = -FExponent;
    std::uint64_t kept = 0;
    std::uint64_t rest = FSignificand;
    if (dropped < 64) {
        kept = FSignificand >> dropped;
        rest = FSignificand & ((std::uint64_t{1} << dropped) - 1);
    }
    kept += RoundsUp(kept, rest, std::uint64_t{1} << (dropped - 1));
    // 2^63 either way is the smallest integer, as the x87 gives it.
    return static_cast<std::int64_t>(FNegative ? 0 - kept : kept);
}
