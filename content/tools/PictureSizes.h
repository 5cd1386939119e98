#pragma once
// The size each picture ships at: what it covers on a phone's screen. The picture makers draw
// at a size of their own; the pictures that a phone shows smaller are averaged down to the
// size given here (alpha-weighted, so no dark fringe comes into soft edges; surfaces wrap, so
// they still tile). Pictures not listed ship as drawn.
//
// Measured on a 2400 x 1080 screen, the largest phone screen the game is laid out for: the
// text plates are drawn 307 x 67 px there, the round buttons 192 px; the cellar's concrete and
// the dirt outside are never seen from closer than about 2 m, where 256 texels a tile is one
// texel a pixel, and so are the floorboards, seen from eye height; the doors' wood, seen in a
// flashlight's light, shows its broad rings and not its finest strands (the metal keeps 512:
// its grain is finer than two texels). The menu's backdrop, drawn "cover" 2400 px wide, is
// fog, clouds and black shapes: 768 texels across show it as well as 1024.

#include <string_view>

#include "content/tools/Pictures.h"
#include "engine/render/Image.h"

namespace tools {

struct PictureSize {
    int width = 0, height = 0;  // 0: as drawn
};

PictureSize shippedSize(std::string_view name, int drawnWidth, int drawnHeight);

// The picture as shipped: its drawing averaged down to shippedSize (never up).
eb::Image shippedImage(const Picture& picture);

}  // namespace tools
