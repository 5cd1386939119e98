#pragma once
// A picture being drawn by the content tools: linear RGBA floats, rows from the top, with
// antialiased shapes, tileable noise and "over" blending. Saved through eb::Image.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace tools {

using Colour = glm::vec4;  // r, g, b, a in 0..1 (as authored, sRGB)

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Painting. Coverage 0..1 scales the colour's alpha.
    void blend(int x, int y, Colour c, float coverage = 1);
    // Every pixel: coverage from a signed distance in pixels (negative inside), then colour.
    void shape(const std::function<float(glm::vec2)>& distance, const std::function<Colour(glm::vec2)>& colour);
    void shape(const std::function<float(glm::vec2)>& distance, Colour colour);
    void each(const std::function<void(glm::vec2, Colour&)>& paint);  // pixel centres

    eb::Image image() const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// Signed distances (pixels; negative inside)
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
float circle(glm::vec2 p, glm::vec2 centre, float radius);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float thickness);
float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);  // approximate
float polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
glm::vec2 rotate(glm::vec2 p, glm::vec2 centre, float radians);  // p turned about centre

// Noise in 0..1 that repeats every `periodX` units in x and `periodY` in y (whole numbers), so
// a picture of period × scale pixels tiles.
float tileNoise(glm::vec2 p, int periodX, int periodY, std::uint32_t seed);
float tileFbm(glm::vec2 p, int periodX, int periodY, int octaves, std::uint32_t seed);
inline float tileFbm(glm::vec2 p, int period, int octaves, std::uint32_t seed) { return tileFbm(p, period, period, octaves, seed); }
float smoothstep(float edge0, float edge1, float x);
float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed);

Colour mix(Colour a, Colour b, float t);
Colour rgb(int r, int g, int b, float a = 1);

}  // namespace tools
