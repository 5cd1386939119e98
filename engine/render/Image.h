#pragma once
// Pixels in memory: 8-bit RGBA, rows from the top down.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eb {

class Log;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4

    bool empty() const { return width <= 0 || height <= 0; }
    static Image filled(int width, int height, glm::vec4 color);  // color in 0..1
    glm::vec4 pixel(int x, int y) const;                          // 0..1; x, y from the top left

    // Files. A bad file logs an error naming it and gives an empty image / false.
    static Image loadPng(const std::string& path, Log& log);
    static Image readPng(const std::string& path, std::string& problem);  // the same, saying why
    static Image decodePng(std::span<const std::uint8_t> bytes, std::string& problem);  // a PNG in memory
    bool writePng(const std::string& path, Log& log) const;
};

}  // namespace eb
