#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/WholeFile.h"

namespace eb {
namespace {

constexpr int kMaxSide = 8192;  // the largest texture phones are sure to take

}  // namespace

Image Image::filled(int width, int height, glm::vec4 color) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t c[4];
    // Clamping comes first because a value past 255 would not fit the byte. Rounding is to
    // nearest: 0.5 gives 127.5, stored as 128.
    for (int i = 0; i < 4; ++i) c[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) std::copy(c, c + 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(p));
    return image;
}

glm::vec4 Image::pixel(int x, int y) const {
    // Outside the picture reads as transparent black. The test also keeps negative values out of
    // the unsigned sum below.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]) / 255.0f;
}

Image Image::loadPng(const std::string& path, Log& log) {
    std::string problem;
    Image image = readPng(path, problem);
    if (!problem.empty()) log.error("image '" + path + "' could not be read: " + problem);
    return image;
}

Image Image::readPng(const std::string& path, std::string& problem) {
    Image image;
    const FileBytes file = readWholeFile(path, FileCaps::kPicture);
    if (!file.ok()) {
        problem = "it " + file.why;
        return image;
    }
    return decodePng(file.bytes, problem);
}

Image Image::decodePng(std::span<const std::uint8_t> bytes, std::string& problem) {
    Image image;
    if (bytes.empty() || bytes.size() > FileCaps::kPicture) {
        problem = bytes.empty() ? "it is empty" : "it is larger than " + describeSize(FileCaps::kPicture);
        return image;
    }
    // PNG only: stb would also try a dozen other formats on any bytes, with decoders less tried.
    constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        problem = "not a PNG picture";
        return image;
    }
    int w = 0, h = 0, channels = 0;
    // The header's size is checked first: a damaged one must not claim gigabytes.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        problem = "not a picture";
        return image;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        problem = "a size of " + std::to_string(w) + " x " + std::to_string(h);
        return image;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        // stb names an unknown chunk by its type, which may start with a zero byte: never empty.
        const char* why = stbi_failure_reason();
        problem = why && *why ? why : "a damaged picture";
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
