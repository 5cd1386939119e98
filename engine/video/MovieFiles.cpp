#include "engine/video/MovieFiles.h"

#include "engine/core/ContentFiles.h"
#include "engine/core/World.h"

namespace eb {

void MovieFiles::add(const std::string& name, MovieRef movie) { movies_[name] = std::move(movie); }

MovieRef MovieFiles::find(std::string_view name) {
    if (auto it = movies_.find(name); it != movies_.end()) return it->second;
    const std::string path = world_.system<ContentFiles>().find("videos", name, {".ebv"});
    if (path.empty()) return nullptr;
    MovieRef movie = Movie::load(path, world_.log);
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
