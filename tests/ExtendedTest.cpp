// The extended arithmetic against the x87 itself: every operation, bit for bit, on random
// operands from the plate's ranges and on the cases where rounding is hardest. Where long
// double is not the x87's format there is nothing to compare with; the golden dumps check it.
#include "base/Extended.h"
#include "base/PlateMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int32_t Bias = 16383;
constexpr int Draws = 200000;

struct TParts {
    bool Negative;
    std::int32_t Exponent;
    std::uint64_t Significand;
};

// The x87's 80 bits: the significand in the first 8 bytes, then sign and biased exponent.
TParts PartsOf(long double v) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&v) + 8, sizeof signAndExponent);
    const bool negative = (signAndExponent >> 15) != 0;
    if (significand == 0)
        return {negative, 0, 0};
    return {negative, (signAndExponent & 0x7FFF) - Bias - 63, significand};
}

long double Hardware(const TExtended& x) {
    long double v = 0.0L;
    const std::uint64_t significand = x.Significand();
    const auto field = static_cast<std::uint16_t>((x.Negative() ? 0x8000 : 0) +
                                                  (x.IsZero() ? 0 : x.Exponent() + 63 + Bias));
    std::memcpy(&v, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &field, sizeof field);
    return v;
}

std::string Show(bool negative, std::int32_t exponent, std::uint64_t significand) {
    std::ostringstream out;
    out << (negative ? "-" : "+") << "0x" << std::hex << significand << std::dec << " * 2^"
        << exponent;
    return out.str();
}

::testing::AssertionResult Same(const TExtended& ours, long double theirs) {
    const TParts p = PartsOf(theirs);
    if (ours.Negative() == p.Negative && ours.Exponent() == p.Exponent &&
        ours.Significand() == p.Significand)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "ours " << Show(ours.Negative(), ours.Exponent(), ours.Significand()) << ", x87 "
           << Show(p.Negative, p.Exponent, p.Significand);
}

::testing::AssertionResult SameDouble(double ours, double theirs) {
    if (std::memcmp(&ours, &theirs, sizeof ours) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "ours " << ours << ", x87 " << theirs;
}

std::string Operands(const TExtended& a, const TExtended& b) {
    return Show(a.Negative(), a.Exponent(), a.Significand()) + " and " +
           Show(b.Negative(), b.Exponent(), b.Significand());
}

// Operands drawn from a fixed seed: values the plate meets and values of any bit pattern.
class TOperands {
  public:
    // Any sign, a significand whose low bits are often zero (so that results are exact, tie
    // or lie one step beside a tie) or that has only one bit besides the top and the lowest
    // (so that a tie hides above bits shifted out), and a leading bit worth 2^low to 2^high.
    TExtended Any(std::int32_t low, std::int32_t high) {
        std::uint64_t significand = FBits() | TopBit;
        const auto cleared = static_cast<int>(FBits() % 80);
        if (cleared < 64)
            significand &= ~((std::uint64_t{1} << cleared) - 1) | TopBit;
        if (FBits() % 4 == 0)
            significand = TopBit | (std::uint64_t{1} << (FBits() % 63)) | (FBits() & 1);
        const std::int32_t lead = std::uniform_int_distribution<std::int32_t>(low, high)(FBits);
        const TExtended v = FromParts(significand, lead - 63);
        return (FBits() & 1) != 0 ? -v : v;
    }

    // Within two binades of a.
    TExtended Near(const TExtended& a) {
        const std::int32_t lead = a.Exponent() + 63;
        return Any(lead - 2, lead + 2);
    }

    // Just below a's last bit, where a sum's rounding hangs on the bits shifted out.
    TExtended Beyond(const TExtended& a) {
        const std::int32_t lead = a.Exponent() + 63;
        return Any(lead - 66, lead - 62);
    }

    // A marking: most between -1 and 16 as decay and raising leave them, some up to the
    // largest a plate file allows.
    double Mark() {
        switch (FBits() % 4) {
        case 0:
            return std::uniform_real_distribution<double>(-1.0e6, 1.0e6)(FBits);
        case 1:
            return std::uniform_real_distribution<double>(-1.0e-15, 1.0e-15)(FBits);
        default:
            return std::uniform_real_distribution<double>(-1.0, 16.0)(FBits);
        }
    }

    // A double of any bit pattern that is finite: subnormals, zeros and both ends included.
    double AnyDouble() {
        for (;;) {
            const auto v = std::bit_cast<double>(FBits());
            if (std::isfinite(v))
                return v;
        }
    }

    std::int32_t Int(std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(FBits);
    }

    std::int64_t Int64() { return static_cast<std::int64_t>(FBits() >> (FBits() % 64)); }

  private:
    static TExtended FromParts(std::uint64_t significand, std::int32_t exponent) {
        // significand * 2^exponent, every step exact; the power of two in two halves, each
        // a double.
        const TExtended whole =
            TExtended(static_cast<std::int64_t>(significand >> 1)) * TExtended(2) +
            TExtended(static_cast<std::int32_t>(significand & 1));
        const std::int32_t half = exponent / 2;
        return whole * TExtended(std::ldexp(1.0, half)) *
               TExtended(std::ldexp(1.0, exponent - half));
    }

    std::mt19937_64 FBits{20240518};
};

class ExtendedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::numeric_limits<long double>::digits != 64)
            GTEST_SKIP() << "long double is not the x87's extended format here";
    }
    TOperands Draw;
};

using TOurs = std::function<TExtended(const TExtended&, const TExtended&)>;
using TTheirs = std::function<long double(long double, long double)>;

struct TBinary {
    const char* Name;
    TOurs Ours;
    TTheirs Theirs;
};

const std::vector<TBinary>& Binaries() {
    static const std::vector<TBinary> all = {
        {"+", [](const TExtended& a, const TExtended& b) { return a + b; },
         [](long double a, long double b) { return a + b; }},
        {"-", [](const TExtended& a, const TExtended& b) { return a - b; },
         [](long double a, long double b) { return a - b; }},
        {"*", [](const TExtended& a, const TExtended& b) { return a * b; },
         [](long double a, long double b) { return a * b; }},
        {"/", [](const TExtended& a, const TExtended& b) { return a / b; },
         [](long double a, long double b) { return a / b; }}};
    return all;
}

::testing::AssertionResult SameBinary(const TBinary& op, const TExtended& a, const TExtended& b) {
    if (std::string_view(op.Name) == "/" && b.IsZero())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult same = Same(op.Ours(a, b), op.Theirs(Hardware(a), Hardware(b)));
    if (!same)
        same << " for " << Operands(a, b) << " under " << op.Name;
    return same;
}

TEST_F(ExtendedTest, ConversionsFromIntegersAndDoublesAreExact) {
    const std::int64_t ints[] = {0,
                                 1,
                                 -1,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t v : ints)
        ASSERT_TRUE(Same(TExtended(v), static_cast<long double>(v))) << v;
    const double doubles[] = {0.0,          -0.0,          DBL_MAX, -DBL_MAX, DBL_MIN,
                              DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.1,     1.0e6,    -1.0e6};
    for (const double v : doubles)
        ASSERT_TRUE(Same(TExtended(v), static_cast<long double>(v))) << std::hexfloat << v;
    for (int i = 0; i < Draws; ++i) {
        const std::int32_t small = Draw.Int(std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
        ASSERT_TRUE(Same(TExtended(small), static_cast<long double>(small))) << small;
        const std::int64_t wide = Draw.Int64();
        ASSERT_TRUE(Same(TExtended(wide), static_cast<long double>(wide))) << wide;
        const double d = Draw.AnyDouble();
        ASSERT_TRUE(Same(TExtended(d), static_cast<long double>(d))) << std::hexfloat << d;
    }
}

TEST_F(ExtendedTest, ArithmeticOnAnyOperandsMatches) {
    // Exponents close together (ties, carries, cancellation), just past the significand
    // (ties decided by bits shifted out) and far apart, and doubles of any pattern.
    for (const TBinary& op : Binaries())
        for (int i = 0; i < Draws; ++i) {
            const TExtended a = Draw.Any(-70, 70);
            const TExtended near = Draw.Near(a);
            const TExtended beyond = Draw.Beyond(a);
            const TExtended far = Draw.Any(-200, 200);
            ASSERT_TRUE(SameBinary(op, a, near));
            ASSERT_TRUE(SameBinary(op, a, beyond));
            ASSERT_TRUE(SameBinary(op, a, far));
            ASSERT_TRUE(SameBinary(op, TExtended(Draw.AnyDouble()), TExtended(Draw.Mark())));
        }
}

TEST_F(ExtendedTest, TheFramesFormulasMatch) {
    for (int i = 0; i < Draws; ++i) {
        // A marking decays by a hundredth of the slider, or is raised by a tenth of another.
        const double mark = Draw.Mark();
        const std::int32_t decay = Draw.Int(0, 1000);
        const std::int32_t raise = Draw.Int(0, 1000);
        const TExtended down = TExtended(decay) / TExtended(100);
        const TExtended up = TExtended(raise) / TExtended(10);
        ASSERT_TRUE(Same(down, static_cast<long double>(decay) / 100.0L)) << decay;
        ASSERT_TRUE(Same(up, static_cast<long double>(raise) / 10.0L)) << raise;
        ASSERT_TRUE(SameDouble((TExtended(mark) - down).ToDouble(),
                               static_cast<double>(static_cast<long double>(mark) -
                                                   static_cast<long double>(decay) / 100.0L)))
            << std::hexfloat << mark << " less " << decay << "/100";
        ASSERT_TRUE(SameDouble((TExtended(mark) + up).ToDouble(),
                               static_cast<double>(static_cast<long double>(mark) +
                                                   static_cast<long double>(raise) / 10.0L)))
            << std::hexfloat << mark << " plus " << raise << "/10";
        // A repelled node's velocity: a jitter and a twentieth of an offset.
        const std::int32_t jitter = Draw.Int(-1, 1);
        const std::int32_t offset = Draw.Int(-300000, 300000);
        ASSERT_TRUE(SameDouble((TExtended(jitter) + TExtended(offset) / TExtended(20)).ToDouble(),
                               static_cast<double>(static_cast<long double>(jitter) +
                                                   static_cast<long double>(offset) / 20.0L)))
            << jitter << " + " << offset << "/20";
        // The mouse's push: a tenth of an offset, rounded.
        const TExtended tenth = TExtended(1) / TExtended(10);
        ASSERT_EQ(Round(TExtended(offset) * tenth),
                  static_cast<std::int32_t>(std::llrintl(static_cast<long double>(offset) * 0.1L)))
            << offset;
    }
}

TEST_F(ExtendedTest, SquareRootsMatch) {
    for (int i = 0; i < Draws; ++i) {
        TExtended a = Draw.Any(-200, 200);
        if (a.Negative())
            a = -a;
        ASSERT_TRUE(Same(Sqrt(a), std::sqrt(Hardware(a))))
            << Show(a.Negative(), a.Exponent(), a.Significand());
        // Sums of squares of offsets up to the widest 32-bit ones.
        const std::int64_t dx = Draw.Int64() >> 31;
        const std::int64_t dy = Draw.Int64() >> 31;
        const TExtended s = TExtended(dx) * TExtended(dx) + TExtended(dy) * TExtended(dy);
        const long double h = static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy;
        ASSERT_TRUE(Same(s, h)) << dx << ", " << dy;
        ASSERT_TRUE(Same(Sqrt(s), std::sqrt(h))) << dx << ", " << dy;
    }
}

TEST_F(ExtendedTest, RoundingToDoubleMatches) {
    for (int i = 0; i < Draws; ++i) {
        // Normal doubles, subnormals, the rounding to zero below them and overflow above.
        for (const TExtended a : {Draw.Any(-70, 70), Draw.Any(-1090, -1015), Draw.Any(1015, 1030)})
            ASSERT_TRUE(SameDouble(a.ToDouble(), static_cast<double>(Hardware(a))))
                << Show(a.Negative(), a.Exponent(), a.Significand());
    }
}

TEST_F(ExtendedTest, RoundingToIntegersMatches) {
    for (int i = 0; i < Draws; ++i) {
        const TExtended a = Draw.Any(-3, 64);
        ASSERT_EQ(a.Round(), std::llrintl(Hardware(a)))
            << Show(a.Negative(), a.Exponent(), a.Significand());
        const double velocity = Draw.Mark() / 10.0;
        ASSERT_EQ(Round(velocity), static_cast<std::int32_t>(std::llrintl(velocity))) << velocity;
    }
}

TEST_F(ExtendedTest, ComparisonsMatch) {
    const TExtended signs[] = {TExtended(0.0), TExtended(-0.0), TExtended(1), TExtended(-1)};
    for (const TExtended& a : signs)
        for (const TExtended& b : signs) {
            ASSERT_EQ(a < b, Hardware(a) < Hardware(b)) << Operands(a, b);
            ASSERT_EQ(a == b, Hardware(a) == Hardware(b)) << Operands(a, b);
        }
    for (int i = 0; i < Draws; ++i) {
        const TExtended a = Draw.Any(-5, 5);
        const TExtended b = (i % 3 == 0) ? a * TExtended(1) : Draw.Near(a);
        const long double x = Hardware(a);
        const long double y = Hardware(b);
        ASSERT_EQ(a < b, x < y) << Operands(a, b);
        ASSERT_EQ(a == b, x == y) << Operands(a, b);
        ASSERT_EQ(a > b, x > y) << Operands(a, b);
        ASSERT_EQ(a <= b, x <= y) << Operands(a, b);
    }
}

// Hard cases written out: each pair goes through every operation.
TEST_F(ExtendedTest, HardCasesMatch) {
    const TExtended one(1);
    const TExtended ulp = one / TExtended(std::int64_t{1} << 62) / TExtended(4); // 2^-64
    const TExtended maxSignificand(std::numeric_limits<std::int64_t>::max());    // 2^63 - 1
    const TExtended full = maxSignificand * TExtended(2) + one;                  // 2^64 - 1
    const TExtended overHalf = ulp + ulp * ulp * TExtended(2);                   // 2^-64 + 2^-127
    const std::vector<std::pair<TExtended, TExtended>> pairs = {
        {one, ulp},                // 1 + 2^-64: a tie, stays at the even 1
        {one, ulp * TExtended(3)}, // a tie going up
        {one, -ulp},               // borrows into the binade below
        {one, overHalf},           // a tie but for the bits shifted out
        {one, -overHalf},
        {full, one},                        // a carry into a new exponent
        {full, TExtended(0.5)},             // a tie that carries
        {full, -full},                      // x - x is +0
        {-full, full},                      // -x + x is +0
        {TExtended(-0.0), TExtended(-0.0)}, // -0 + -0 is -0
        {TExtended(-0.0), TExtended(0.0)},  // -0 + 0 is +0
        {TExtended(0.0), TExtended(-5)},    // 0 * -5 is -0
        {TExtended(-0.0), TExtended(3)},    // -0 / 3 is -0
        {TExtended(0.3), TExtended(1) / TExtended(100)},
        {TExtended(0.29999999999999993), TExtended(3) / TExtended(10)},
        {TExtended((std::int64_t{1} << 32) + 1), TExtended((std::int64_t{1} << 32) + 1)},
        {TExtended(1.0e6), TExtended(-1.0e6)},
        {TExtended(150000), TExtended(-150000)},
        {TExtended(1.0e5), TExtended(1) / TExtended(10)},
        {TExtended(-1.351000610211664e-16), TExtended(1) / TExtended(100)},
        {TExtended(DBL_TRUE_MIN), TExtended(DBL_MAX)},
        {TExtended(7), TExtended(20)},
        {one, TExtended(3)},
    };
    for (const auto& [a, b] : pairs) {
        for (const TBinary& op : Binaries()) {
            EXPECT_TRUE(SameBinary(op, a, b));
            EXPECT_TRUE(SameBinary(op, b, a));
        }
        for (const TExtended& v : {a, b, a + b, a - b, a * b}) {
            EXPECT_TRUE(SameDouble(v.ToDouble(), static_cast<double>(Hardware(v))))
                << Show(v.Negative(), v.Exponent(), v.Significand());
            if (!v.Negative() || v.IsZero()) {
                EXPECT_TRUE(Same(Sqrt(v), std::sqrt(Hardware(v))))
                    << Show(v.Negative(), v.Exponent(), v.Significand());
            }
        }
    }
    EXPECT_TRUE(Same(TExtended(1) / TExtended(10), 0.1L)) << "the mouse's tenth";
    // Halves to the even integer, and the ends of the 64-bit integers.
    for (const TExtended v :
         {TExtended(0.5), TExtended(1.5), TExtended(-2.5), TExtended(-0.5), full * TExtended(0.5),
          -full * TExtended(0.5), maxSignificand, -maxSignificand - one, full})
        EXPECT_EQ(v.Round(), std::llrintl(Hardware(v)))
            << Show(v.Negative(), v.Exponent(), v.Significand());
    // The largest double and half a step beyond it, a tie that rounds up to infinity.
    const TExtended largest(DBL_MAX);
    const TExtended beyond = largest + TExtended(std::ldexp(1.0, 970));
    EXPECT_TRUE(SameDouble(largest.ToDouble(), DBL_MAX));
    EXPECT_TRUE(SameDouble(beyond.ToDouble(), static_cast<double>(Hardware(beyond))));
}

TEST_F(ExtendedTest, PlateDistanceIsTheExtendedRoot) {
    const auto hardware = [](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        const long double dx = static_cast<long double>(x1) - x2;
        const long double dy = static_cast<long double>(y1) - y2;
        return static_cast<std::int32_t>(
            std::llrintl(static_cast<double>(std::sqrt(dx * dx + dy * dy))));
    };
    for (std::int32_t dx = 0; dx <= 1100; ++dx)
        for (std::int32_t dy = 0; dy <= dx; ++dy)
            ASSERT_EQ(PlateDistance(0, 0, dx, dy), hardware(0, 0, dx, dy)) << dx << ", " << dy;
    constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i < Draws; ++i) {
        // The plate's coordinates, then any.
        const std::int32_t x1 = Draw.Int(-300000, 300000);
        const std::int32_t y1 = Draw.Int(-300000, 300000);
        const std::int32_t x2 = Draw.Int(-300000, 300000);
        const std::int32_t y2 = Draw.Int(-300000, 300000);
        ASSERT_EQ(PlateDistance(x1, y1, x2, y2), hardware(x1, y1, x2, y2));
        const std::int32_t a = Draw.Int(Lowest, Highest);
        const std::int32_t b = Draw.Int(Lowest, Highest);
        ASSERT_EQ(PlateDistance(a, b, x2, y2), hardware(a, b, x2, y2));
        // Offsets where the integer and the extended forms meet.
        const std::int32_t edge = (1 << 23) - 2 + Draw.Int(0, 3);
        ASSERT_EQ(PlateDistance(edge, 0, 0, a % 4096), hardware(edge, 0, 0, a % 4096));
    }
    EXPECT_EQ(PlateDistance(Lowest, Lowest, Highest, Highest),
              hardware(Lowest, Lowest, Highest, Highest));
}

} // namespace
