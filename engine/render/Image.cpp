#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace eb {
namespace {

constexpr std::streamoff kMaxFileBytes = std::streamoff{64} << 20;
constexpr int kMaxSide = 8192;  // the largest texture phones are sure to take

}  // namespace

Image Image::filled(int width, int height, glm::vec4 color) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t c[4];
    for (int i = 0; i < 4; ++i) c[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) std::copy(c, c + 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(p));
    return image;
}

glm::vec4 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

Image Image::loadPng(const std::string& path, Log& log) {
    Image image;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log.error("image '" + path + "' could not be read: it cannot be opened");
        return image;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size <= 0 || size > kMaxFileBytes) {
        log.error("image '" + path + "' could not be read: " + (size <= 0 ? "it is empty" : "it is larger than 64 MB"));
        return image;
    }
    std::vector<stbi_uc> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    int w = 0, h = 0, channels = 0;
    // The header's size is checked first: a damaged one must not claim gigabytes.
    if (!file || !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        log.error("image '" + path + "' could not be read: not a picture");
        return image;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        log.error("image '" + path + "' could not be read: a size of " + std::to_string(w) + " x " + std::to_string(h));
        return image;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        log.error("image '" + path + "' could not be read: " + (why ? why : "unknown reason"));
        return image;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

bool Image::writePng(const std::string& path, Log& log) const {
    if (empty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log.error("image for '" + path + "' is empty or has the wrong size; nothing written");
        return false;
    }
    // Encoded in memory, then written whole beside the target and moved into place: stb's own
    // file writer checks neither its writes nor the close, so a full disk passed for success.
    std::string png;
    const auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size)); };
    std::string error;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the picture could not be encoded";
    } else if (SafeFile::writeWhole(path, png, error)) {
        return true;
    }
    log.error("could not write the image '" + path + "': " + error);
    return false;
}

}  // namespace eb
