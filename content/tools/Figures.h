#pragma once
// The figures, built from primitives, one mesh per part that must move on its own. Every part
// faces +z with +y up, is painted from the picture "figurePalette" (draw it with a white
// material colour), and has its origin at the pivot its behaviour hinges it on:
//
//   motherBody   the mother's dress, torso and neck; origin on the ground between her feet.
//                She stands 2.26 tall with her head on. Shoulders at (±0.32, 1.68, 0), the
//                top of the neck at (0, 1.92, 0).
//   motherHead   pale face, sunken eyes, open mouth, long black hair; origin at the top of the
//                neck (place it at (0, 1.92, 0) on the body) so it tilts and turns there.
//   motherArm    one long arm (sleeve, pale forearm and long fingers) hanging down -y, 1.22
//                long; origin at the shoulder joint. Symmetric, so the same mesh serves both
//                sides: place it at (±0.32, 1.68, 0) and swing it about x to reach forward.
//   babyBody     a baby on all fours: torso and legs; origin on the ground under its middle.
//                Shoulders at (±0.13, 0.32, 0.12), the neck at (0, 0.36, 0.18).
//   babyArm      a short arm reaching down to the floor, 0.31 long; origin at the shoulder.
//                Place at (±0.13, 0.32, 0.12); swing about x to crawl.
//   babyHead     a large bald head with big black eyes, the upper teeth and the dark mouth
//                inside; origin at the neck (place at (0, 0.36, 0.18) on the body).
//   babyJaw      the lower jaw with its teeth; origin at the jaw's hinge: place it on the head
//                at (0, 0.04, 0.06). Turning it about x so that the chin drops (20 to 35
//                degrees) opens the mouth.
//   velmoraBody  a pale woman in a long white dress, floating: the hem hangs 0.15 above her
//                origin on the ground; head, face and long black hair over the face and back
//                are part of it. 1.8 tall. Shoulders at (±0.22, 1.33, 0).
//   velmoraArm   a thin white arm hanging down -y, 0.7 long; origin at the shoulder. Place at
//                (±0.22, 1.33, 0); raise it about x for her attack.
//   giantHead    the big-head scare: a face 2.6 tall with its mouth torn open; origin at the
//                middle of the head. Not painted from the palette: it shows "giantHeadFace".
//   flyingMother the mother flying at the player, lying along +z with her arms reaching
//                ahead; one mesh, origin at her middle.
//   washerHead   a small face pressed flat, to sit behind a washing machine's hatch glass
//                (0.26 tall); origin at the middle of the face.
//
// And things to pick up and the hatch:
//   book         a closed book lying flat, 0.3 long; origin under its middle on the surface.
//   key          an old key lying flat, 0.13 long; origin under its middle.
//   washerHatch  the washing machine's round door, 0.42 across, facing +z; origin at the
//                hinge: the disc lies on its +x side, so it swings about y there. Not
//                painted from the palette: its front shows a picture ("luckaNoHead", or
//                "luckaHead" for the scare) mapped across the disc.

#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace tools {

struct Figure {
    std::string name;
    eb::Mesh mesh;
    bool paletted = true;  // painted from "figurePalette"; false: its own picture
};

std::vector<Figure> allFigures();

}  // namespace tools
