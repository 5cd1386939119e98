// Reading files whole: only regular files are read, what stands in their place is named, a pipe
// with no writer never blocks, and the cap is checked before the bytes are read.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/WholeFile.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

TEST(WholeFileTest, ReadsRegularFilesAndNamesWhatStandsInTheirPlace) {
    // The process id keeps runs going on at the same time out of each other's folder. Leftovers of
    // a run with the same id go first, since create_symlink and mkfifo fail on a name that exists.
    const fs::path folder = fs::temp_directory_path() / ("eb-WholeFileTest-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "folder.wav");
    std::ofstream(folder / "ten.bin") << "0123456789";
    std::ofstream(folder / "empty.bin");
    fs::create_symlink("/dev/zero", folder / "zero.bin");
    fs::create_symlink(folder / "ten.bin", folder / "link.bin");
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);

    struct Case {
        const char* file;
        std::uint64_t cap;
        std::string bytes, why;
    } cases[] = {
        {"ten.bin", 10, "0123456789", ""},  // exactly the cap
        {"link.bin", 100, "0123456789", ""},
        {"empty.bin", 100, "", ""},
        {"ten.bin", 9, "", "is larger than 9 bytes"},
        {"folder.wav", 100, "", "is a folder, not a file"},
        {"zero.bin", 100, "", "is a device, not a file"},
        {"pipe.json", 100, "", "is a named pipe, not a file"},  // would block in open() without O_NONBLOCK
        {"missing.bin", 100, "", "does not exist"},
        {"ten.bin/below", 100, "", "does not exist"},
    };
    // A link is judged by what it leads to, so link.bin reads as ten.bin does and zero.bin counts
    // as a device. ten.bin/below looks for a name under a regular file, which the system reports
    // as ENOTDIR and not ENOENT, yet the expected wording is the same.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const FileBytes read = readWholeFile(folder / c.file, c.cap);
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.bytes);
        EXPECT_EQ(read.why, c.why);
        EXPECT_EQ(read.ok(), c.why.empty());
        // notARegularFile speaks up only for the wrong kind of thing. A missing file or one over
        // the cap gets an empty text from it, though readWholeFile refuses both.
        EXPECT_EQ(notARegularFile(folder / c.file), c.why.find(", not a file") != std::string::npos ? c.why : "");
    }
    fs::remove_all(folder);
}

TEST(WholeFileTest, ReadsFilesLargerThanOneBlockWhole) {
    const fs::path path = fs::temp_directory_path() / ("eb-WholeFileTest-big-" + std::to_string(::getpid()));
    std::string text;
    // Counting upwards makes the text differ from place to place, so a block lost, doubled or
    // swapped would show.
    for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i) + ',';
    std::ofstream(path, std::ios::binary) << text;
    const FileBytes read = readWholeFile(path, FileCaps::kMB);
    EXPECT_TRUE(read.ok()) << read.why;
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), text);
    EXPECT_EQ(describeSize(64 * FileCaps::kMB), "64 MB");
    fs::remove(path);
}

}  // namespace
}  // namespace eb
