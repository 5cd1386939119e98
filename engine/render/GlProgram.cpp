/*
 * Builds GL programs from GLSL source and uploads textures, with the sRGB conversion for colours
 * beside them. linkProgram gets both stages' text and sends it through the cache when there is
 * one, else straight to linkSources, which compiles, links and returns 0 with the reason in error
 * when a step fails. The caller owns the returned GL names. The GL calls need a current context,
 * and both uploads leave their texture bound to GL_TEXTURE_2D and the unpack alignment at 1.
 */
#include "engine/render/GlProgram.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ProgramCache.h"

namespace eb {

namespace {

// The shader's or the program's log after a failed compile or link, with what failed first.
template <class GetLog>
std::string infoLog(GLuint id, GetLog getLog, const std::string& what) {
    // Zeroed, so it reads as an empty string if GL writes nothing; a longer log is cut to fit.
    char log[2048] = {};
    getLog(id, sizeof log, nullptr, log);
    return what + ": " + log;
}

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, glGetShaderInfoLog, type == GL_VERTEX_SHADER ? "vertex shader" : "fragment shader");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

float srgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    // The sRGB curve: a straight piece near black, a power above it. For example, 0.5 becomes
    // about 0.214, while 0 and 1 stay as they are.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 toLinear(glm::vec3 c) { return {srgbToLinear(c.x), srgbToLinear(c.y), srgbToLinear(c.z)}; }

GLuint linkSources(const std::string& vertex, const std::string& fragment, std::string& error, bool retrievable) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // The hint has to be set before the link, since it takes effect at the next one.
    if (retrievable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them along with the program, so
    // both outcomes below need to deal with p alone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = infoLog(p, glGetProgramInfoLog, "link");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint linkProgram(ShaderProgram program, GlslTarget target, std::string& error, int spots, int points, ProgramCache* cache) {
    const std::string vertex = shaderSource(program, ShaderStage::Vertex, target, spots, points);
    const std::string fragment = shaderSource(program, ShaderStage::Fragment, target, spots, points);
    return cache ? cache->link(vertex, fragment, error) : linkSources(vertex, fragment, error);
}

GLuint uploadTexture(const Image& image, bool srgb) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Mipmaps for the 3D view only (TextureMemory.h): GUI pictures are drawn near their size.
    // Surfaces blend two texels of the nearest level, not of two levels: the software
    // rasteriser fetches half as much for every pixel, and in the dark a level's edge is not seen.
    if (srgb) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter needs the levels generated above. Without them the texture has level 0 only,
    // and GL's default minifying filter would leave it incomplete, hence the plain GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, srgb ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = srgb ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// Creates the texture when id is 0, and otherwise refreshes it in place. The caller keeps id and
// the two have-sizes together between calls; only the size is compared, so one id must stay with
// the same rgba choice.
void uploadPlain(GLuint& id, int& haveWidth, int& haveHeight, int width, int height, bool rgba, const void* pixels) {
    const bool made = id != 0;
    if (!made) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Coverage rows are one byte per pixel and tightly packed: a row 5 wide takes 5 bytes, where
    // GL's default alignment of 4 would step 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = rgba ? GL_RGBA : GL_RED;
    if (made && haveWidth == width && haveHeight == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (!rgba) {  // coverage: read as white with the coverage for alpha
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // The four swizzle parameters have consecutive enum values, so R + i walks through R, G, B
        // and A.
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + i), swizzle[i]);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Recorded only after the storage is specified, so the next call of the same size can take the
    // shorter path.
    haveWidth = width;
    haveHeight = height;
}

}  // namespace eb
