/*
 * Pins down the exact results of the small helpers: rounding, the seeded random generator, integer
 * roots, plate distances and the conversion between text and integers. Most tests compare against
 * fixed tables; the roots and one generator test compute the expected value from the defining
 * formula instead. The generator tests depend on call order, because each draw changes the seed
 * that the next one starts from. The conversion tests run one table through both TryStrToInt and
 * StrToInt, so the two must agree on which texts they accept.
 */
#include "base/IntConv.h"
#include "base/PlateMath.h"
#include "base/Random.h"
#include "base/WideRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

TEST(RoundTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double Value;
        std::int32_t Expected;
    };
    // The ties tell the rule apart from rounding away from zero: 2.5 gives 2 and 14.5 gives 14,
    // where the latter would give 3 and 15. Values such as 0.49 and 0.51 show that only exact
    // halves are treated this way.
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},  {3.5, 4},    {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {0.49, 0}, {0.51, 1},   {-0.51, -1},
                          {2.6, 3},   {-2.6, -3}, {0.0, 0},  {15.95, 16}, {14.5, 14}};
    for (const Case& c : cases)
        EXPECT_EQ(Round(c.Value), c.Expected) << "Round(" << c.Value << ")";
}

TEST(RandomTest, SequenceFromSeedZero) {
    // Each step: seed := seed * 134775813 + 1 (mod 2^32); result := high half of seed * n.
    struct Step {
        std::int32_t N;
        std::int32_t Result;
        std::uint32_t Seed;
    };
    // The rows form a chain, each starting from the seed the previous one left, so they cannot be
    // reordered. In the second row the seed becomes 134775814, and 134775814 * 770 / 2^32 is about
    // 24.16, hence 24. Random(1) can only return 0 but still advances the seed.
    const Step steps[] = {{451, 0, 1u},
                          {770, 24, 134775814u},
                          {3, 2, 3698175007u},
                          {3, 0, 870078620u},
                          {100, 27, 1172187917u},
                          {1, 0, 2884733762u},
                          {2147483647, 684384293, 1368768587u},
                          {1000, 161, 694906232u}};
    TRandom rng;
    EXPECT_EQ(rng.RandSeed, 0u);
    for (const Step& s : steps) {
        EXPECT_EQ(rng.Random(s.N), s.Result) << "Random(" << s.N << ")";
        EXPECT_EQ(rng.RandSeed, s.Seed) << "seed after Random(" << s.N << ")";
    }
}

TEST(RandomTest, FormulaHoldsFromAnySeedAndStaysInRange) {
    TRandom rng;
    // The highest seed makes the very first multiplication wrap, giving 4160191484 as the next
    // seed.
    rng.RandSeed = 0xFFFFFFFFu;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t before = rng.RandSeed;
        const std::uint32_t next = before * 134775813u + 1u;
        const std::int32_t n = 1 + i * 7;
        const std::int32_t r = rng.Random(n);
        ASSERT_EQ(rng.RandSeed, next);
        // Widening before the multiplication keeps the upper 32 bits, which are the result. As
        // next is below 2^32, the quotient stays below n.
        ASSERT_EQ(r, static_cast<std::int32_t>((static_cast<std::uint64_t>(next) * n) >> 32));
        ASSERT_GE(r, 0);
        ASSERT_LT(r, n);
    }
}

TEST(RandomTest, FortyEightDrawsReachTheSeedOfTwelveCreatedNodes) {
    TRandom rng;
    for (int i = 0; i < 48; ++i)
        rng.Random(3);
    // The step of the seed does not involve n, so this value depends on the number of draws, 12 *
    // 4 = 48, and not on the argument 3.
    EXPECT_EQ(rng.RandSeed, 2794553296u);
}

TEST(FloorRootTest, ExactOnEitherSideOfASquare) {
    // Up to the largest root in range, where a square and its neighbours lie closest together.
    for (std::int64_t k : {1LL, 2LL, 3LL, 255LL, 4000LL, 65535LL, 3037000LL, 67108863LL}) {
        EXPECT_EQ(FloorRoot(k * k - 1), k - 1) << "k " << k;
        EXPECT_EQ(FloorRoot(k * k), k) << "k " << k;
        // k * k + 2 * k is one less than the next square, so it is the last value with root k. For
        // k = 255 the three inputs 65024, 65025 and 65535 must give 254, 255 and 255.
        EXPECT_EQ(FloorRoot(k * k + 2 * k), k) << "k " << k;
    }
    EXPECT_EQ(FloorRoot(0), 0);
}

TEST(WideFloorRootTest, ExactOnEitherSideOfASquare) {
    const TUWide largest = ~TUWide{0};
    EXPECT_EQ(WideFloorRoot(largest), ~std::uint64_t{0});
    EXPECT_EQ(WideFloorRoot(0), 0u);
    EXPECT_EQ(WideFloorRoot(1), 1u);
    std::mt19937_64 bits(7);
    for (int i = 0; i < 10000; ++i) {
        // The random shift spreads k over all magnitudes; unshifted draws would nearly all be
        // close to 2^64. A shift of 63 leaves only 0 or 1.
        const std::uint64_t k = bits() >> (bits() % 64);
        const TUWide square = TUWide{k} * k;
        EXPECT_EQ(WideFloorRoot(square), k);
        // For k = 0 the subtraction would wrap round to the largest value.
        if (k > 0) {
            EXPECT_EQ(WideFloorRoot(square - 1), k - 1);
        }
        // For the largest k this sum is the largest wide value itself, which the first assertion
        // already covers.
        if (k < ~std::uint64_t{0}) {
            EXPECT_EQ(WideFloorRoot(square + 2 * TUWide{k}), k);
        }
    }
}

TEST(PlateDistanceTest, RoundedEuclideanDistance) {
    struct Case {
        std::int32_t X1, Y1, X2, Y2, Expected;
    };
    // The far corners guard against overflow: a difference of 200000 on both axes gives a sum of
    // squares of 8e10, well beyond 32 bits. Swapped end points must give the same distance, as
    // with (10,10) and (13,14).
    const Case cases[] = {{10, 10, 10, 10, 0},
                          {10, 10, 13, 14, 5},
                          {10, 10, 11, 11, 1},
                          {10, 10, 12, 13, 4},
                          {13, 14, 10, 10, 5},
                          {-5, -5, -8, -9, 5},
                          {0, 0, 769, 450, 891},
                          {0, 0, 100000, 100000, 141421},
                          {-100000, -100000, 100000, 100000, 282843},
                          {0, 0, 0, 69, 69},
                          {100, 150, 210, 150, 110},
                          {130, 190, 160, 150, 50},
                          {150, 130, 100, 100, 58}};
    for (const Case& c : cases)
        EXPECT_EQ(PlateDistance(c.X1, c.Y1, c.X2, c.Y2), c.Expected)
            << "(" << c.X1 << "," << c.Y1 << ") to (" << c.X2 << "," << c.Y2 << ")";
}

struct ConvCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConvCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ConvCase& c, std::ostream* os) {
    *os << "'" << c.Text << "'";
}

class StrToIntTest : public ::testing::TestWithParam<ConvCase> {};

TEST_P(StrToIntTest, AcceptsOrRejects) {
    const ConvCase& c = GetParam();
    const std::optional<std::int32_t> got = TryStrToInt(c.Text);
    if (c.Expected) {
        // The assertion has to end the test here, since the next line dereferences the optional.
        ASSERT_TRUE(got.has_value()) << "'" << c.Text << "' was rejected, expected " << *c.Expected;
        EXPECT_EQ(*got, *c.Expected) << "'" << c.Text << "'";
        EXPECT_EQ(StrToInt(c.Text), *c.Expected);
    } else {
        EXPECT_FALSE(got.has_value()) << "'" << c.Text << "' was accepted as " << got.value_or(0);
        EXPECT_THROW(StrToInt(c.Text), EConvertError) << "'" << c.Text << "'";
    }
}

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// Hexadecimal digits fill the 32-bit pattern, so $FFFFFFFF is -1 and not an overflow. A minus sign
// then negates with wrap-around, which leaves -$80000000 at IntMin.
INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToIntTest,
    ::testing::Values(
        ConvCase{"0", 0}, ConvCase{"50", 50}, ConvCase{" 12", 12}, ConvCase{"   -3", -3},
        ConvCase{"+7", 7}, ConvCase{"-0", 0}, ConvCase{"007", 7}, ConvCase{"2147483647", IntMax},
        ConvCase{"-2147483648", IntMin}, ConvCase{"   -2147483648", IntMin}, ConvCase{"$10", 16},
        ConvCase{"$ff", 255}, ConvCase{"$fF", 255}, ConvCase{"x5", 5}, ConvCase{"X1a", 26},
        ConvCase{"0x10", 16}, ConvCase{"0X3", 3}, ConvCase{"-0x10", -16}, ConvCase{"+$10", 16},
        ConvCase{"-$10", -16}, ConvCase{"$FFFFFFFF", -1}, ConvCase{"$7FFFFFFF", IntMax},
        ConvCase{"$80000000", IntMin}, ConvCase{"-$80000000", IntMin}, ConvCase{"$00000001", 1},
        ConvCase{" $10", 16}));

// Hexadecimal input is limited by its digit count, leading zeros included: $000000001 has nine
// digits and fails although its value is 1. Decimal input is limited by value, so 2147483648 fails
// by one. Spaces are accepted only in front.
INSTANTIATE_TEST_SUITE_P(
    Rejected, StrToIntTest,
    ::testing::Values(ConvCase{"", std::nullopt}, ConvCase{" ", std::nullopt},
                      ConvCase{"12 ", std::nullopt}, ConvCase{"1.5", std::nullopt},
                      ConvCase{"+", std::nullopt}, ConvCase{"-", std::nullopt},
                      ConvCase{"- 5", std::nullopt}, ConvCase{"+-5", std::nullopt},
                      ConvCase{"--5", std::nullopt}, ConvCase{"0x", std::nullopt},
                      ConvCase{"$", std::nullopt}, ConvCase{"x", std::nullopt},
                      ConvCase{"zwölf", std::nullopt}, ConvCase{"1,5", std::nullopt},
                      ConvCase{"3e1", std::nullopt}, ConvCase{"abc", std::nullopt},
                      ConvCase{"12abc", std::nullopt}, ConvCase{"1 2", std::nullopt},
                      ConvCase{"2147483648", std::nullopt}, ConvCase{"-2147483649", std::nullopt},
                      ConvCase{"99999999999", std::nullopt}, ConvCase{"$123456789", std::nullopt},
                      ConvCase{"$000000001", std::nullopt}, ConvCase{"0x123456789", std::nullopt},
                      ConvCase{"$1g", std::nullopt}, ConvCase{"0x-5", std::nullopt},
                      ConvCase{"$ 1", std::nullopt}));

TEST(StrToIntMessageTest, NamesTheTextBetweenApostrophes) {
    const std::string texts[] = {"abc", "", "12 ", "zwölf"};
    for (const std::string& text : texts) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const EConvertError& e) {
            // The text appears unaltered, so "12 " keeps its trailing space before the closing
            // apostrophe.
            EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Integerwert");
        }
    }
}

TEST(IntToStrTest, DecimalWithMinusSign) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(50), "50");
    EXPECT_EQ(IntToStr(-3), "-3");
    // IntMin has no positive counterpart in 32 bits, so a conversion that negates first would
    // overflow here.
    EXPECT_EQ(IntToStr(IntMin), "-2147483648");
}

} // namespace
