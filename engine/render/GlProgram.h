#pragma once
// The renderer's own GL helpers (not for game/): building shader programs, uploading
// pictures, and the sRGB curve. Everything here needs the GL context current.

#include <string>

#include <epoxy/gl.h>
#include <glm/vec3.hpp>

#include "engine/render/Image.h"
#include "engine/render/Shaders.h"

namespace eb {

class ProgramCache;

// The program built from our sources for these light counts, through the cache when one is
// given; 0 with the compiler's or the linker's message in error.
GLuint linkProgram(ShaderProgram program, GlslTarget target, std::string& error, int spots = 0, int points = 0,
                   ProgramCache* cache = nullptr);
// The program of two sources; retrievable: its binary may be read back (ProgramCache.h).
GLuint linkSources(const std::string& vertex, const std::string& fragment, std::string& error, bool retrievable = false);

// A picture: sRGB (repeating, with mipmaps, read from the nearest level) for lit surfaces,
// plain (clamped, without) for the GUI; its cost is textureBytes (TextureMemory.h).
GLuint uploadTexture(const Image& image, bool srgb);

// A texture of one-byte or RGBA pixels without mipmaps (font atlases, movie frames), made or
// refreshed in place. One-byte pixels are coverage: they read as white with it for alpha.
void uploadPlain(GLuint& id, int& haveWidth, int& haveHeight, int width, int height, bool rgba, const void* pixels);

float srgbToLinear(float c);
glm::vec3 toLinear(glm::vec3 c);

}  // namespace eb
