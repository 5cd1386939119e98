#pragma once
// The user's preferred locale as the system tells it ("zh_CN", "en-US", ...): SDL's preferred
// locales first, then the environment's LC_ALL, LC_MESSAGES and LANG; empty when none says.

#include <string>

namespace eb {

std::string systemLocale();

}  // namespace eb
