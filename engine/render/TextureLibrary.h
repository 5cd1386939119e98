#pragma once
// Pictures by content name, for materials, GUI textures and GUI styles. Pictures are added in
// code (content tools, tests) or read on first use from <folder>/<name>.png, the folder being
// the content root's "textures" unless set. A name that cannot be found is logged once and
// draws as plain colour; a file that is there but cannot be read is logged once and draws as
// the stand-in, magenta and black squares. An override (ContentFolder.h) <name>.png is read
// first; one that cannot be read is logged and the folder's picture is used.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Image.h"
#include "engine/core/ContentFolder.h"

namespace eb {

class TextureLibrary : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    struct Entry {
        Image image;
        unsigned version = 0;  // grows when the picture is replaced, so the renderer re-uploads
    };

    void setFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }

    void add(const std::string& name, Image image);  // replaces a picture of that name
    bool has(std::string_view name) const;
    bool exists(std::string_view name) const;  // added, or a file in the folder (not read yet)
    // The picture, read from the folder on first use; null (logged once) when there is none.
    const Entry* find(const std::string& name);
    static Image standIn();  // what a picture that cannot be read is drawn as

private:
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, bool> missing_;
    std::string folder_ = contentFolder("textures");
    unsigned nextVersion_ = 1;
};

class Component;

// A scene-settable picture field, by content name: f.asset("texture", textureAsset(*this, texture));
AssetField textureAsset(Component& owner, std::string& texture, Need need = Need::Optional);

}  // namespace eb
