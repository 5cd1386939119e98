#pragma once
// The project's source tree, for tests and benchmarks that read its files (scenes, corpora).
// Not derived from __FILE__: a compiler cache may rewrite that to a path relative to the build.

#include <filesystem>

namespace eb::testing {

std::filesystem::path sourceTree();  // the folder that holds engine/, game/, content/, tests/

}  // namespace eb::testing
