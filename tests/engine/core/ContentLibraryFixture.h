#pragma once
// A content library (sounds, meshes) that reads from a folder of its own, made empty for each
// test and removed after it, so tests can lay files there by content name.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace eb {

template <class Library>
class ContentLibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("eb-" + std::string(test->test_suite_name()) + "-" + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        library.setFolder(folder.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TestWorld t;
    Library& library = t.world.system<Library>();
    std::filesystem::path folder;
};

}  // namespace eb
