#pragma once
// Movies by content name, read once from the content root (<root>/videos/<name>.ebv or
// <root>/<name>.ebv, engine/core/ContentFolder.h) and shared; movies made in code can be added under a name. The scene
// files name movies through movieAsset().

#include <map>
#include <string>
#include <string_view>

#include "engine/video/Movie.h"
#include "engine/core/Fields.h"
#include "engine/core/WorldSystem.h"

namespace eb {

class Component;

class MovieFiles : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void add(const std::string& name, MovieRef movie);  // replaces a movie of that name
    // The movie, read on first use; null when there is none of that name.
    MovieRef find(std::string_view name);
    std::string nameOf(const MovieRef& movie) const;  // its content name; "" for none

private:
    std::map<std::string, MovieRef, std::less<>> movies_;
};

// A scene-settable movie field: f.asset("movie", movieAsset(*this, movie));
AssetField movieAsset(Component& owner, MovieRef& movie, Need need = Need::Optional);

}  // namespace eb
