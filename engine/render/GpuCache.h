#pragma once
// The renderer's GPU copies (not for game/): meshes, pictures, font atlases and movie
// frames, each made on first use and given up when its owner is gone. A mesh's copy goes
// when the mesh's last holder does, a movie player's texture with the player, a picture's at
// the second scene load it was not drawn in.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "engine/render/Font.h"
#include "engine/render/ProgramCache.h"

namespace eb {

class Mesh;
class MoviePlayer;
class World;

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    glm::vec3 low{0, 0, 0}, high{0, 0, 0};  // bounds in the mesh's own space
    bool bad = false;
};

class GpuCache {
public:
    explicit GpuCache(World& world);

    bool start();    // the white picture; false when it cannot be made
    void shutdown(); // every copy goes
    void forget();   // the context went with every copy: only the names are dropped

    // The copy of a mesh; null (said once) for a mesh that cannot be drawn.
    const GpuMesh* mesh(const std::shared_ptr<const Mesh>& m, const std::string& owner);
    // A named picture: sRGB for surfaces (lit in linear light), plain for the GUI (blended as
    // authored). 0 when the name is empty or unknown.
    GLuint texture(const std::string& name, bool srgb);
    GLuint fontTexture(const Font::Atlas& atlas);
    GLuint movieTexture(const MoviePlayer& player);
    GLuint white() const { return white_; }  // one opaque white pixel: "no picture"
    ProgramCache& programs() { return programs_; }  // the passes' shader programs, kept between launches
    // The font dropped its atlases (a new generation): their copies go too.
    void fontChanged(unsigned generation);

    void releaseOrphans();  // copies whose owners are gone
    void sceneLoaded();     // pictures not drawn since the scene before go

    int meshCount() const;
    int textureCount() const;  // pictures, font atlases and movie frames

private:
    struct GpuTexture {
        GLuint id = 0;
        unsigned version = 0;
        long scene = 0;  // the scene load it was last drawn in
    };
    struct GpuAtlas {
        GLuint id = 0;
        unsigned version = 0;
        int width = 0, height = 0;
    };
    struct GpuMovie {
        std::weak_ptr<void> life;
        GLuint id = 0;
        std::uint64_t serial = 0;
        int width = 0, height = 0;
    };
    static void release(GpuMesh& g);
    void dropFontTextures();

    World& world_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::string, GpuTexture> textures3d_, texturesGui_;
    std::unordered_map<unsigned, GpuAtlas> fontTextures_;
    std::unordered_map<const MoviePlayer*, GpuMovie> movies_;
    long sceneLoads_ = 0;
    unsigned fontGeneration_ = 0;
    GLuint white_ = 0;
    ProgramCache programs_;
};

}  // namespace eb
