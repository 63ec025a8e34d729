// The repository carries its own copies of the agreed script format and of the golden dumps, so
// that a clone alone runs every test. Where the shared folder they came from stands beside the
// clone, the copies must still equal it: a change there has to be taken over here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path Source = ASTAR_SOURCE_DIR;
const fs::path Shared = Source.parent_path() / "shared";

TEST(SharedCopyTest, CopiesEqualTheSharedFiles) {
    if (!fs::is_directory(Shared))
        GTEST_SKIP() << "no shared folder at " << Shared;
    EXPECT_EQ(Contents(Source / "docs/scenario-format.md"), Contents(Shared / "scenario-format.md"))
        << "docs/scenario-format.md differs from " << Shared / "scenario-format.md";
    for (const auto& entry : fs::directory_iterator(Shared / "golden")) {
        const fs::path copy = Source / "tests/golden" / entry.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << "no copy of " << entry.path() << " in tests/golden";
        EXPECT_EQ(Contents(copy), Contents(entry.path()))
            << copy << " differs from " << entry.path();
    }
}

} // namespace
