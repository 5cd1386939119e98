// Files written beside their target and moved into place only when whole.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SafeFile.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// The empty braces are the end iterator. A file that cannot be opened reads as an empty string,
// not as an error.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct SafeFileTest : testing::Test {
    // A folder per test: ctest runs the cases of this fixture side by side.
    fs::path dir = fs::path(testing::TempDir()) / "eb-safe-file" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override {
        // Clears what an interrupted earlier run may have left, since one test expects the folder
        // to be empty at its end.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SafeFileTest, TheTargetAppearsOnlyWhenCommitted) {
    const fs::path target = dir / "out.txt";
    std::ofstream(target) << "old";
    SafeFile file;
    std::string error;
    ASSERT_TRUE(file.open(target.string(), error)) << error;
    ASSERT_TRUE(file.write("header 0000\n", error));
    // The header is 12 bytes, so this lands at offset 12. writeAt does not move the place where
    // write goes on, so "more" later starts at 12 as well and replaces this line.
    ASSERT_TRUE(file.writeAt(file.size(), "end\n", error));  // a closing line the next write goes over
    // "header " takes 7 bytes, so only the four digits are replaced.
    ASSERT_TRUE(file.writeAt(7, "0042", error));
    // Needed before the file is read through a second stream, which cannot see bytes still held in
    // a buffer.
    ASSERT_TRUE(file.flush(error));
    EXPECT_EQ(read(target), "old") << "the old file stays whole meanwhile";
    EXPECT_EQ(read(file.writtenPath()), "header 0042\nend\n");
    ASSERT_TRUE(file.write("more\n", error));
    ASSERT_TRUE(file.write("end\n", error));
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(read(target), "header 0042\nmore\nend\n");
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

TEST_F(SafeFileTest, AFileGivenUpLeavesNothingBehind) {
    const fs::path target = dir / "out.txt";
    {
        SafeFile file;
        std::string error;
        ASSERT_TRUE(file.open(target.string(), error));
        // There is no commit, so the end of the block has to remove the unfinished file.
        ASSERT_TRUE(file.write("half", error));
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SafeFileTest, FailuresNameTheTargetAndWhy) {
    struct Case {
        std::string target;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/full", "cannot write /dev/full: the close failed (No space left on device)"},
        {(dir / "no" / "x.txt").string(), "the file cannot be made beside it (No such file or directory)"},
        {dir.string(), "it is a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        // For /dev/full the few bytes are held back until the close, which is why the expected
        // message names the close and not the write.
        EXPECT_FALSE(SafeFile::writeWhole(c.target, "some bytes", error)) << c.target;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is written, never replaced";
    EXPECT_FALSE(fs::exists("/dev/full.part"));
    std::string error;
    // A device that takes the bytes succeeds, so being a device is not itself a failure.
    EXPECT_TRUE(SafeFile::writeWhole("/dev/null", "some bytes", error)) << error;
}

}  // namespace
}  // namespace eb
