/*
 * Returns the folder fixed at compile time by the EIGHTBOOKS_SOURCE_TREE macro.
 */
#include "engine/testing/SourceTree.h"

namespace eb::testing {

std::filesystem::path sourceTree() { return EIGHTBOOKS_SOURCE_TREE; }

}  // namespace eb::testing
