/*
 * Saves plates to bytes or to disk, loads them into other plates and compares the two through
 * their text dumps. GrowPlate builds the plate with the awkward state that many of the tests start
 * from. For the refusals a good file is damaged, either in its raw bytes or, through EditBody,
 * inside the unpacked body, and the decoder must throw EPlateFileError with the fitting message
 * and leave the target plate's dump as it was. The disk tests ask the same of paths that cannot be
 * read or written, and of an older file when a save fails.
 */
#include "plate/PlateFile.h"
#include "TempDir.h"
#include "plate/PlateDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// A plate with a route, trails, deleted nodes behind start and goal, and markings past the
// node count.
void GrowPlate(TPlate& plate) {
    plate.Button_CreateClick("25");
    bool done = false;
    for (int i = 0; i < 30; ++i)
        plate.ApplicationEvents1Idle(done);
    plate.ImagePaintMouseMove(300, 200);
    plate.Button2MouseUp(TMouseButton::mbLeft);
    plate.Button_DeleteClick();
    // The start is set to the last node just before the second delete, so that this delete takes
    // the start away. The first test relies on it when it looks for start=gone.
    plate.Search.StartNode = plate.FNodes.RefAt(plate.FNodes.Count() - 1);
    plate.Button_DeleteClick();
    plate.ButtonPauseClick();
    // Set last, after the deletes, so that nothing above can remove the marking before it is
    // saved.
    plate.FNodes[0].FMarks.Set(20, 2.5);
}

std::vector<std::uint8_t> Saved(TPlate& plate) {
    return EncodePlate(plate);
}

TEST(PlateFileTest, LoadedPlateDumpsAsTheSavedOneAndGoesOnAlike) {
    TPlate saved;
    GrowPlate(saved);
    TPlate loaded;
    DecodePlate(Saved(saved), loaded);
    EXPECT_EQ(DumpPlate(loaded), DumpPlate(saved));
    EXPECT_NE(DumpPlate(loaded).find("start=gone"), std::string::npos);
    EXPECT_NE(DumpPlate(loaded).find("marks=25:20:2.5"), std::string::npos)
        << "a marking past the node count";
    // New nodes get serials of their own: the gone start stays gone.
    for (TPlate* plate : {&saved, &loaded}) {
        // Both plates get the same calls after loading. State that the first dump does not show
        // but that was lost on the way, such as the next serial, can then surface as a difference
        // in the second dump.
        plate->Button_CreateClick("12");
        bool done = false;
        plate->ButtonPauseClick();
        for (int i = 0; i < 5; ++i)
            plate->ApplicationEvents1Idle(done);
    }
    EXPECT_EQ(DumpPlate(loaded), DumpPlate(saved));
}

TEST(PlateFileTest, NewPlateRoundTrips) {
    TPlate saved;
    TPlate loaded;
    // The target already has nodes, so loading must replace what is there and not add to it.
    loaded.Button_CreateClick("3");
    DecodePlate(Saved(saved), loaded);
    EXPECT_EQ(DumpPlate(loaded), DumpPlate(saved));
}

// The body's leading fields lie at fixed places (docs/plate-file.md).
constexpr std::size_t PausedAt = 12;
constexpr std::size_t FieldSignAt = 15;
// These offsets count within the unpacked body, not the file. The five sliders take four bytes
// each from 31 on, so the trail strength of the later layout starts at 31 + 20 = 51.
constexpr std::size_t MouseRadiusAt = 31;
// In the layout with trails, right after the sliders.
constexpr std::size_t TrailStrengthAt = MouseRadiusAt + 5 * 4;

// Overwrites n bytes in place, lowest byte first: 20001 is 0x4E21 and becomes 21 4E 00 00. n may
// be at most 8, and the body must already reach to at + n.
void PutNumber(std::vector<std::uint8_t>& body, std::size_t at, std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        body[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Where the node count lies: right after the next serial.
std::size_t NodeCountAt(const TPlate& plate, const std::vector<std::uint8_t>& body) {
    // The count has no fixed offset, so it is found by its value: eight bytes of next serial
    // followed by four bytes of count. The plate must therefore be the one the body was saved
    // from. The 8 added at the end steps over the serial to the count itself.
    std::vector<std::uint8_t> pattern(12);
    PutNumber(pattern, 0, plate.FNodes.NextSerial(), 8);
    PutNumber(pattern, 8, static_cast<std::uint64_t>(plate.FNodes.Count()), 4);
    const auto at = std::search(body.begin(), body.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, body.end());
    return static_cast<std::size_t>(at - body.begin()) + 8;
}

// One row of the table below. The message is looked for as a part of the error text, so a row only
// needs the words that single out its fault.
struct TDamage {
    const char* Name;
    // Turns the good file into the damaged one; plate is the one that saved it.
    std::function<std::vector<std::uint8_t>(const TPlate& plate, std::vector<std::uint8_t>)> Make;
    const char* Message;
};

std::vector<std::uint8_t> EditBody(const std::vector<std::uint8_t>& file,
                                   const std::function<void(std::vector<std::uint8_t>&)>& edit) {
    // Unpacking and packing again gives the edited body a matching header and sound packing. The
    // refusal then has to come from the check on the field itself and not from an earlier one on
    // the container.
    TPlateBody body = UnpackPlateBody(file);
    edit(body.Bytes);
    return PackPlateBody(body);
}

// The file of the same plate with trails at the given strength.
std::vector<std::uint8_t> WithTrails(const std::vector<std::uint8_t>& file, std::int32_t strength) {
    TPlate plate;
    DecodePlate(file, plate);
    // Set after decoding, because a file of the first layout puts the strength back to 0. A
    // strength other than 0 is what makes the encoder choose the layout that has the field.
    plate.TrailStrength = strength;
    return EncodePlate(plate);
}

// A plate without trails keeps the first layout; with them the strength goes in the second,
// right after the sliders, and nothing else changes.
TEST(PlateFileTest, TheStrengthIsSavedInTheLaterLayoutOnly) {
    TPlate saved;
    GrowPlate(saved);
    const std::vector<std::uint8_t> plain = Saved(saved);
    saved.TrailStrength = 700;
    const std::vector<std::uint8_t> trails = Saved(saved);
    const TPlateBody plainBody = UnpackPlateBody(plain);
    const TPlateBody trailsBody = UnpackPlateBody(trails);
    EXPECT_EQ(plainBody.Version, PlateFileVersion);
    EXPECT_EQ(trailsBody.Version, TrailsPlateFileVersion);
    std::vector<std::uint8_t> expected = plainBody.Bytes;
    // 700 is 2 * 256 + 188, so the four bytes are 188, 2, 0, 0.
    const std::uint8_t strength[4] = {700 % 256, 700 / 256, 0, 0};
    // With these bytes inserted the plain body must equal the other one exactly, which shows that
    // all later fields only move by four.
    expected.insert(expected.begin() + TrailStrengthAt, strength, strength + 4);
    EXPECT_EQ(trailsBody.Bytes, expected);

    TPlate loaded;
    DecodePlate(trails, loaded);
    EXPECT_EQ(loaded.TrailStrength, 700);
    EXPECT_EQ(DumpPlate(loaded), DumpPlate(saved));
    // A file of the first layout sets the strength back to 0, as a new plate has it.
    DecodePlate(plain, loaded);
    EXPECT_EQ(loaded.TrailStrength, 0);
}

void PrintTo(const TDamage& d, std::ostream* os) {
    *os << d.Name;
}

class DamagedPlateFileTest : public ::testing::TestWithParam<TDamage> {};

TEST_P(DamagedPlateFileTest, IsRefusedWithItsFaultAndChangesNothing) {
    const TDamage d = GetParam();
    TPlate saved;
    GrowPlate(saved);
    const std::vector<std::uint8_t> damaged = d.Make(saved, Saved(saved));
    TPlate running;
    // The target holds nodes of its own, so a decoder that clears or half fills it before refusing
    // is caught by the dump at the end.
    running.Button_CreateClick("7");
    const std::string before = DumpPlate(running);
    try {
        DecodePlate(damaged, running);
        // Reached only when the decoder accepted the damaged file.
        ADD_FAILURE() << "accepted";
    } catch (const EPlateFileError& e) {
        EXPECT_NE(std::string(e.what()).find(d.Message), std::string::npos)
            << "message: " << e.what();
    }
    EXPECT_EQ(DumpPlate(running), before);
}

using TBytes = std::vector<std::uint8_t>;

// The last argument names each case after its Name field, so names must be unique and made of
// letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedPlateFileTest,
    ::testing::Values(
        TDamage{"Empty", [](const TPlate&, TBytes) { return TBytes{}; }, "not a plate file"},
        TDamage{"OtherFile",
                [](const TPlate&, TBytes) { return TBytes{'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6}; },
                "not a plate file"},
        TDamage{"HeaderCut",
                [](const TPlate&, TBytes f) { return TBytes(f.begin(), f.begin() + 20); },
                "cut short in the header"},
        TDamage{"NewerVersion",
                [](const TPlate&, TBytes f) {
                    // Only the version byte changes; the rest is still a good file, so the version
                    // has to be checked on its own.
                    f[8] = 3;
                    return f;
                },
                "version 3 is not known"},
        TDamage{"UnknownFlags",
                [](const TPlate&, TBytes f) {
                    f[12] = 1;
                    return f;
                },
                "unknown flags"},
        TDamage{"CutShort",
                [](const TPlate&, TBytes f) {
                    f.pop_back();
                    return f;
                },
                "cut short"},
        TDamage{"LongerThanItSays",
                [](const TPlate&, TBytes f) {
                    f.push_back(0);
                    return f;
                },
                "1 bytes more than the header says"},
        TDamage{"BodySizeBeyondThePacking",
                [](const TPlate&, TBytes f) {
                    // Byte 23 is the far end of the body size that starts at byte 16. The claimed
                    // size becomes enormous and is refused as more than the packed data could
                    // yield.
                    f[23] = 0x7f;
                    return f;
                },
                "cannot hold"},
        TDamage{"BodySizeWrong",
                [](const TPlate&, TBytes f) {
                    // Off by one in the lowest byte, the size is still believable. The fault only
                    // shows when the unpacked data does not come to the length claimed.
                    ++f[16];
                    return f;
                },
                "does not unpack"},
        TDamage{"PackedDataDamaged",
                [](const TPlate&, TBytes f) {
                    // Flipping bits with a mask other than 0 is sure to change the byte, whatever
                    // it held.
                    f[f.size() / 2] ^= 0x55;
                    return f;
                },
                "damaged"},
        TDamage{
            "PauseStateTwo",
            [](const TPlate&, TBytes f) { return EditBody(f, [](TBytes& b) { b[PausedAt] = 2; }); },
            "pause state 2 outside 0..1"},
        TDamage{"FieldSignZero",
                [](const TPlate&, TBytes f) {
                    return EditBody(f, [](TBytes& b) { PutNumber(b, FieldSignAt, 0, 4); });
                },
                "field sign 0"},
        TDamage{"SliderPastItsRange",
                [](const TPlate&, TBytes f) {
                    // One past the upper limit, so a check that is off by one would let it
                    // through.
                    return EditBody(f, [](TBytes& b) { PutNumber(b, MouseRadiusAt, 201, 4); });
                },
                "slider position 201 outside 0..200"},
        TDamage{"TrailStrengthPastItsRange",
                [](const TPlate&, TBytes f) {
                    // The field exists only in the layout with trails, so the file is first saved
                    // again with a valid strength. Without that step the four bytes at this place
                    // would belong to another field.
                    return EditBody(WithTrails(f, 300),
                                    [](TBytes& b) { PutNumber(b, TrailStrengthAt, 1001, 4); });
                },
                "trail strength 1001 outside 1..1000"},
        TDamage{"TrailStrengthBelowZero",
                [](const TPlate&, TBytes f) {
                    return EditBody(WithTrails(f, 300), [](TBytes& b) {
                        // All bits set reads back as -1, which shows that the field is taken as
                        // signed.
                        PutNumber(b, TrailStrengthAt, 0xffffffff, 4);
                    });
                },
                "trail strength -1 outside 1..1000"},
        TDamage{"NodesPastTheLimit",
                [](const TPlate& p, TBytes f) {
                    // One more than the limit. The next case asks for exactly 20000, which the
                    // limit allows, so there it must be the comparison with the bytes left in the
                    // body that refuses.
                    return EditBody(f,
                                    [&p](TBytes& b) { PutNumber(b, NodeCountAt(p, b), 20001, 4); });
                },
                "20001 nodes are more than 20000"},
        TDamage{"MoreNodesThanTheFileHolds",
                [](const TPlate& p, TBytes f) {
                    return EditBody(f,
                                    [&p](TBytes& b) { PutNumber(b, NodeCountAt(p, b), 20000, 4); });
                },
                "cut short: 20000 nodes cannot fit"},
        TDamage{"VelocityNotANumber",
                [](const TPlate& p, TBytes f) {
                    return EditBody(f, [&p](TBytes& b) {
                        const std::uint64_t nan =
                            std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
                        // Past the four bytes of the count come two fields of eight bytes in node
                        // 0 and then its vx, so the NaN goes 20 bytes after the start of the
                        // count.
                        PutNumber(b, NodeCountAt(p, b) + 4 + 8 + 8, nan, 8);
                    });
                },
                "node 0: vx nan is not a finite number"},
        // A frame of such a plate read out of bounds (found by fuzzing).
        TDamage{"AttachDistanceBeyondItsSlider",
                [](const TPlate&, TBytes f) {
                    TPlate plate;
                    DecodePlate(f, plate);
                    // The encoder writes the value as it is. The range is checked on reading, so
                    // the bad file can be made by an ordinary save.
                    plate.FNodes[0].SetFAttachDist(5000);
                    return EncodePlate(plate);
                },
                "node 0: attach distance 5000 outside -100000..1000"},
        TDamage{
            "BytesLeftOver",
            [](const TPlate&, TBytes f) { return EditBody(f, [](TBytes& b) { b.push_back(0); }); },
            "1 bytes left over"}),
    [](const ::testing::TestParamInfo<TDamage>& info) { return std::string(info.param.Name); });

// Every byte of a small plate's body changed in turn: the reader refuses or accepts, never
// reads beyond the body, and a refusal changes nothing.
TEST(DamagedPlateFileTest, AnyChangedByteIsReadSafely) {
    TPlate saved;
    saved.Button_CreateClick("4");
    bool done = false;
    for (int i = 0; i < 3; ++i)
        saved.ApplicationEvents1Idle(done);
    // The changes are made to the unpacked body and packed again each time, so they reach the
    // field reader and do not stop at the packing.
    const TPlateBody body = UnpackPlateBody(Saved(saved));
    TPlate running;
    const std::string before = DumpPlate(running);
    for (std::size_t at = 0; at < body.Bytes.size(); ++at)
        for (std::uint8_t flip : {0x01, 0xff}) {
            TPlateBody changed = body;
            changed.Bytes[at] ^= flip;
            try {
                DecodePlate(PackPlateBody(changed), running);
                // An accepted body has replaced the plate, so a new one is put in its place. The
                // dump taken before the loop is that of a new plate and stays right for the next
                // refusal.
                running = TPlate();
            } catch (const EPlateFileError&) {
                ASSERT_EQ(DumpPlate(running), before) << "byte " << at;
            }
        }
}

// Cut at every length, a file is refused.
TEST(DamagedPlateFileTest, EveryShorterFileIsRefused) {
    TPlate saved;
    GrowPlate(saved);
    const std::vector<std::uint8_t> file = Saved(saved);
    // The step grows with the length: each length up to 64, then every second one up to 128, and
    // so on, which keeps long files quick. The first round passes no bytes at all.
    for (std::size_t n = 0; n < file.size(); n += 1 + n / 64) {
        TPlate running;
        EXPECT_THROW(DecodePlate(std::span(file.data(), n), running), EPlateFileError) << n;
    }
}

using PlateFileOnDiskTest = TTempDirTest;

TEST_F(PlateFileOnDiskTest, SavesAndLoadsThroughAFile) {
    TPlate saved;
    GrowPlate(saved);
    const std::string path = (Dir / "a.agplate").string();
    SavePlateFile(saved, path);
    // The save goes through a file with .part added to the name, and none of it may be left behind
    // once the save is done.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    TPlate loaded;
    LoadPlateFile(loaded, path);
    EXPECT_EQ(DumpPlate(loaded), DumpPlate(saved));
    EXPECT_EQ(ReadFile(path).substr(0, 7), "AGPLATE");
}

TEST_F(PlateFileOnDiskTest, PathsThatFailNameTheFileAndKeepThePlate) {
    std::filesystem::create_directories(Dir / "folder");
    TPlate plate;
    plate.Button_CreateClick("5");
    const std::string before = DumpPlate(plate);
    // A file that does not exist, a folder in place of a file, and a path whose parent folders are
    // missing.
    for (const std::filesystem::path& path :
         {Dir / "missing.agplate", Dir / "folder", Dir / "no" / "such" / "x.agplate"}) {
        try {
            LoadPlateFile(plate, path.string());
            ADD_FAILURE() << path << " was read";
        } catch (const EPlateFileError& e) {
            // rfind with position 0 asks whether the text starts with the path and the fixed
            // words. What follows is left open, since the system's reason differs between
            // platforms.
            EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": cannot read: ", 0), 0u)
                << e.what();
        }
        EXPECT_EQ(DumpPlate(plate), before);
    }
    // The missing file is not in this list, because saving to a new name in an existing folder is
    // meant to work.
    for (const std::filesystem::path& path : {Dir / "folder", Dir / "no" / "such" / "x.agplate"})
        try {
            SavePlateFile(plate, path.string());
            ADD_FAILURE() << path << " was written";
        } catch (const EPlateFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": cannot write: ", 0), 0u)
                << e.what();
        }
}

TEST_F(PlateFileOnDiskTest, FailedSaveKeepsTheOlderFile) {
    TPlate plate;
    plate.Button_CreateClick("5");
    const std::string path = (Dir / "a.agplate").string();
    SavePlateFile(plate, path);
    const std::string older = ReadFile(path);
    // The file beside it cannot be made: a folder stands in its place.
    std::filesystem::create_directories(path + ".part");
    // The plate is changed before the second save, so a save that wrote over the old file would
    // show in the comparison.
    plate.Button_CreateClick("5");
    EXPECT_THROW(SavePlateFile(plate, path), EPlateFileError);
    EXPECT_EQ(ReadFile(path), older);
}

} // namespace
