#pragma once
// The game's pictures, each drawn by a function of the content tools, named by content name.

#include <string>
#include <vector>

#include "content/tools/Canvas.h"

namespace tools {

struct Picture {
    std::string name;
    Canvas canvas;
    bool tiles = false;  // a surface that repeats without a seam
};

void addGuiPictures(std::vector<Picture>& out);      // buttons, pads, icons, bars, signs, menu art
void addOverlayPictures(std::vector<Picture>& out);  // full-screen tints and the scare pictures
void addSurfacePictures(std::vector<Picture>& out);  // wood, wallpaper, concrete, dirt, ...

std::vector<Picture> allPictures();

}  // namespace tools
