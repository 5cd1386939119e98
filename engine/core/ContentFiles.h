#pragma once
// Where the content made at build time lies (sounds, movies, baked navigation meshes), so that
// assets named by content name in scene files can be found. The app points it at the build's
// content folder; tests point it at their own.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace eb {

class ContentFiles : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    std::string folder = "content";

    // The first of <folder>/<kind>/<name><ext> and <folder>/<name><ext> that exists, for each
    // extension in turn; "" when none does. A name that could leave the folder finds nothing.
    std::string find(std::string_view kind, std::string_view name, std::initializer_list<std::string_view> extensions) const;
};

}  // namespace eb
