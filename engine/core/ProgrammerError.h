#pragma once
// A programmer error: a call that can never be right (a transform made its own ancestor, a
// host called from the wrong thread). The process stops, saying why, in every build, as going
// on would corrupt state that later reads as a fault somewhere else.

#include <string>

namespace eb {

[[noreturn]] void programmerError(const std::string& what);

}  // namespace eb
