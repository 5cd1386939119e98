/*
 * Keeps decoded pictures by name and reads them from disk when find first needs them. A lookup
 * tries the pictures already held, then the names known to be absent, then an override file and
 * last the folder. Pictures read from disk are stored through add like those supplied by code, so
 * both share one map and one version counter. textureAsset asks exists before it sets a field,
 * which checks a name without decoding a picture.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ContentLookup.h"
#include "engine/core/World.h"

namespace eb {

void TextureLibrary::add(const std::string& name, Image image) {
    if (name.empty()) {
        world_.log.error("a texture needs a name; the picture was not added");
        return;
    }
    // The factors are widened before multiplying, so a large picture cannot overflow int. A 2 by 2
    // picture must hold 16 values.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        world_.log.error("texture '" + name + "' has no pixels or the wrong number of them; not added");
        return;
    }
    Entry& e = entries_[name];
    e.image = std::move(image);
    // One counter serves all names, so a replaced picture gets a higher number than it had before.
    e.version = nextVersion_++;
    missing_.erase(name);
}

bool TextureLibrary::has(std::string_view name) const {
    return entries_.find(std::string(name)) != entries_.end();
}

bool TextureLibrary::exists(std::string_view name) const {
    if (has(name)) return true;
    const bool plain = !name.empty() && name.find("..") == std::string_view::npos &&
                       name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
    std::error_code ec;
    // Anything there counts: a damaged picture is drawn as the stand-in, not refused as a wrong name.
    if (plain && !ContentLookup::overridePath(std::string(name), {".png"}).empty()) return true;
    // With the error_code overload, a file system failure counts as absent instead of throwing.
    return plain && std::filesystem::exists(std::filesystem::path(folder_) / (std::string(name) + ".png"), ec);
}

Image TextureLibrary::standIn() {
    // Magenta and black squares: nothing in the house is drawn so.
    Image image = Image::filled(2, 2, {1, 0, 1, 1});
    // Offsets 4 and 8 are the second and third pixels, one diagonal of the square; three channels
    // are zeroed and alpha stays.
    for (std::size_t p : {std::size_t{4}, std::size_t{8}}) std::fill_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(p), 3, 0);
    return image;
}

// The pointer stays good while other pictures are added, since an unordered_map does not move its
// elements; adding the same name again changes the entry behind it.
const TextureLibrary::Entry* TextureLibrary::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = entries_.find(name); it != entries_.end()) return &it->second;
    // A file that turns up after a failed lookup is not noticed; only add makes the name usable.
    if (missing_.count(name)) return nullptr;
    if (const std::filesystem::path path = ContentLookup::overridePath(name, {".png"}); !path.empty()) {
        std::string problem;
        if (Image image = Image::readPng(path.string(), problem); !image.empty()) {
            ContentLookup::overrideTaken(world_.log, "texture", name, path);
            add(name, std::move(image));
            return &entries_[name];
        }
        ContentLookup::overrideRefused(world_.log, "texture", name, path, problem);
    }
    // Content names are plain names: no way out of the folder.
    const bool plain = name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
                       name.find('\\') == std::string::npos;
    const std::filesystem::path path = std::filesystem::path(folder_) / (name + ".png");
    std::error_code ec;
    if (plain && std::filesystem::exists(path, ec)) {
        std::string problem;
        Image image = Image::readPng(path.string(), problem);
        if (image.empty()) {
            world_.log.error("texture '" + name + "' (" + path.string() + ") could not be read: " + problem +
                             "; drawn in magenta and black squares");
            // Stored like a real picture, so the damaged file is not read again.
            image = standIn();
        }
        add(name, std::move(image));
        return &entries_[name];
    } else {
        world_.log.error("texture '" + name + "' not found (looked in " + folder_ + "); drawn as plain colour");
    }
    missing_[name] = true;
    return nullptr;
}

AssetField textureAsset(Component& owner, std::string& texture, Need need) {
    AssetField a;
    a.kind = "texture";
    a.need = need;
    // Both references are captured, so the component and its string must outlive the AssetField.
    // An empty name is accepted and clears the field; a refused name leaves it as it was.
    a.assign = [&owner, &texture](std::string_view name) {
        if (!name.empty() && !owner.world().system<TextureLibrary>().exists(name)) return false;
        texture = std::string(name);
        return true;
    };
    a.name = [&texture] { return texture; };
    return a;
}

}  // namespace eb
