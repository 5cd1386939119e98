#pragma once
// The scares' face, painted rather than built from ovals: a lopsided pale face lit from the
// upper left, with wet bloodshot eyes, a torn-open mouth of uneven teeth, veins and blotches in
// the skin, hair hanging over it, and the shadows the hair, brow and nose cast. The menu's
// face, the head behind the washer's glass and the giant head's skin are all this one face.

#include <cstdint>

#include <glm/vec2.hpp>

#include "content/tools/Canvas.h"

namespace tools {

struct FaceLook {
    glm::vec2 centre{256, 256};  // pixels
    float size = 200;            // pixels from the middle of the face to its chin, about
    float mouthOpen = 1;         // 0 shut to 1 screaming
    float alpha = 1;             // the whole face, over what is already painted
    bool shadowBehind = true;    // a soft shadow cast down and right onto what is behind
    bool hairToEdges = false;    // hair, not clear, all around the face: a mesh's skin
    std::uint32_t seed = 1;
};

void paintFace(Canvas& canvas, const FaceLook& look);

}  // namespace tools
