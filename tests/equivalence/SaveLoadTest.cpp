// A plate saved at some frame and loaded into a fresh plate goes on exactly as the plate that
// saved it: the same state after every frame, and the same pictures.
#include "testing/Session.h"

#include "plate/PlateDump.h"
#include "plate/PlateFile.h"
#include "qt/RasterBitmap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Plays seeded sessions on one plate, carries its state through EncodePlate and DecodePlate into a
// second plate partway, and gives both the same steps from then on. Difference compares the two
// right after loading and after each later idle call: first the text dumps, then the canvas state
// and the images of two pictures. Its empty result means equality, so a failed assertion prints
// the first difference instead of a bare false. The suite's cases set the seeds, the shape of the
// sessions and the kind of bitmap.
std::string CanvasState(TCanvas& c) {
    return std::to_string(c.PenColor) + " " + std::to_string(c.PenWidth) + " " +
           std::to_string(c.PenPos.X) + "," + std::to_string(c.PenPos.Y) + " " +
           std::to_string(c.BrushColor);
}

// Empty when both plates hold the same state and pictures, else the first difference.
std::string Difference(TPlate& saved, TPlate& loaded) {
    const std::string expected = DumpPlate(saved);
    const std::string actual = DumpPlate(loaded);
    if (expected != actual) {
        std::size_t at = 0;
        // Needs no length check: the dumps differ, and where one is a prefix of the other, its
        // terminating null meets a real character and stops the loop. This relies on dumps that
        // contain no null characters.
        while (expected[at] == actual[at])
            ++at;
        // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start of the text.
        const std::size_t line = expected.rfind('\n', at) + 1;
        return "dump differs: expected '" + expected.substr(line, expected.find('\n', at) - line) +
               "', got '" + actual.substr(line, actual.find('\n', at) - line) + "'";
    }
    for (auto [a, b] :
         {std::pair{saved.Pictures.ImagePicture.get(), loaded.Pictures.ImagePicture.get()},
          std::pair{saved.Pictures.BackBuffer.get(), loaded.Pictures.BackBuffer.get()}}) {
        // Pen and brush are compared apart from the pixels, since a wrong one leaves no trace in
        // the image until something is drawn with it.
        if (CanvasState(a->Canvas()) != CanvasState(b->Canvas()))
            return "canvas state differs: " + CanvasState(a->Canvas()) + " against " +
                   CanvasState(b->Canvas());
        if (ImageOf(*a) != ImageOf(*b))
            return "pictures differ";
    }
    return "";
}

struct TSaveCase {
    const char* Name;
    // Session s runs with FirstSeed + s, so 7000 with 12 sessions covers 7000 to 7011.
    std::uint32_t FirstSeed;
    std::int32_t Sessions;
    TSessionShape Shape;
    bool Raster;
};

void PrintTo(const TSaveCase& c, std::ostream* os) {
    *os << c.Name;
}

class SaveLoadTest : public ::testing::TestWithParam<TSaveCase> {};

TEST_P(SaveLoadTest, LoadedPlateGoesOnAsTheOneThatSavedIt) {
    const TSaveCase c = GetParam();
    const TBitmapFactory bitmaps = c.Raster ? TBitmapFactory(MakeRasterBitmap) : MakeNullBitmap;
    for (std::int32_t s = 0; s < c.Sessions; ++s) {
        const std::uint32_t seed = c.FirstSeed + static_cast<std::uint32_t>(s);
        SCOPED_TRACE("session seed " + std::to_string(seed));
        const std::vector<TSessionStep> steps = MakeSession(seed, c.Shape);
        // Saved before the command at a step chosen by the seed, often in the middle of a run
        // of frames, where the paused state, deleted nodes and old markings all occur.
        std::mt19937 gen(seed);
        // Starting at 1 puts at least one step before the save, and ending at size - 1 keeps it
        // inside the loop. A session therefore needs two steps or more.
        const auto saveAt = std::uniform_int_distribution<std::size_t>(1, steps.size() - 1)(gen);
        TPlate saved(bitmaps);
        TPlate loaded(bitmaps);
        bool both = false;
        std::int64_t calls = 0;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            if (k == saveAt) {
                DecodePlate(EncodePlate(saved), loaded);
                both = true;
                ASSERT_EQ(Difference(saved, loaded), "") << "right after loading";
            }
            const TSessionStep& step = steps[k];
            // A step with a scatter seed is applied as a whole even if its command is Idle.
            // Nothing is compared here; a difference shows at the next idle call.
            if (step.ScatterSeed != 0 || step.Command.Kind != TCommandKind::Idle) {
                ApplyStep(saved, step);
                if (both)
                    ApplyStep(loaded, step);
                continue;
            }
            // Idle frames are run one call at a time, so a difference is reported at the frame
            // that caused it and not at the end of the run.
            for (std::int64_t i = 0; i < step.Command.Count; ++i) {
                bool done = true;
                saved.ApplicationEvents1Idle(done);
                if (!both)
                    continue;
                loaded.ApplicationEvents1Idle(done);
                ++calls;
                ASSERT_EQ(Difference(saved, loaded), "")
                    << "idle call " << calls << " after loading, frame " << saved.FrameCount;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SaveLoadTest,
    ::testing::Values(TSaveCase{"SmallPlates", 7000, 12, {20, 120, 150, 15, false}, false},
                      TSaveCase{"OwnAttachDistances", 7100, 5, {40, 250, 200, 20, true}, false},
                      TSaveCase{"CrowdedPlates", 7200, 2, {300, 600, 200, 40, false}, false},
                      TSaveCase{"Pictures", 7300, 3, {80, 300, 120, 10, true}, true}),
    [](const ::testing::TestParamInfo<TSaveCase>& info) { return std::string(info.param.Name); });

} // namespace
