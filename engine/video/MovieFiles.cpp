/*
 * Keeps movies in a map by content name and ties that map to scene fields. A name is looked up in
 * the map first and on disk second, and what was loaded stays in the map, so later users share one
 * movie. Scene fields set a movie through find() and get its name back through nameOf().
 */
#include "engine/video/MovieFiles.h"

#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"

namespace eb {

void MovieFiles::add(const std::string& name, MovieRef movie) { movies_[name] = std::move(movie); }

MovieRef MovieFiles::find(std::string_view name) {
    if (auto it = movies_.find(name); it != movies_.end()) return it->second;
    // Plain names only: nothing outside the content folder.
    const std::filesystem::path file = std::string(name) + ".ebv";
    // Movies put in by add() are found above and skip this test. The ".." check covers the whole
    // name, so "a..b" is refused too.
    if (name.empty() || file.has_parent_path() || name.find("..") != std::string_view::npos) return nullptr;
    std::string path;
    std::error_code ec;
    for (const std::filesystem::path& candidate : {std::filesystem::path(contentFolder("videos")) / file,
                                                   std::filesystem::path(contentRoot()) / file})
        // Anything there counts: a damaged video ends at once rather than refusing the scene.
        if (std::filesystem::exists(candidate, ec)) {
            path = candidate.string();
            break;
        }
    if (path.empty()) return nullptr;
    MovieRef movie = Movie::load(path, world_.log);
    // An empty movie from a damaged file is kept as well, so it is read and logged once. A missing
    // file is not remembered: the next call searches again.
    movies_.emplace(std::string(name), movie);
    return movie;
}

std::string MovieFiles::nameOf(const MovieRef& movie) const {
    if (!movie) return "";
    for (const auto& [name, known] : movies_)
        if (known == movie) return name;
    return movie->name();
}

AssetField movieAsset(Component& owner, MovieRef& movie, Need need) {
    AssetField a;
    a.kind = "movie";
    a.need = need;
    // Both lambdas hold references, so the field must not outlive the owner or its movie. An
    // unknown name leaves the old movie in place.
    a.assign = [&owner, &movie](std::string_view name) {
        if (name.empty()) {
            movie.reset();
            return true;
        }
        MovieRef found = owner.world().system<MovieFiles>().find(name);
        if (!found) return false;
        movie = std::move(found);
        return true;
    };
    a.name = [&owner, &movie] { return owner.world().system<MovieFiles>().nameOf(movie); };
    return a;
}

}  // namespace eb
