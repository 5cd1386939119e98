#pragma once
// The renderer's debug lines (not for game/): the lines of engine/core/DebugDraw.h over the
// scene as the main camera sees it, each a quad two pixels wide, cut where it passes behind
// the camera; all in one draw.

namespace eb {

class GuiPass;
class World;

class DebugLinePass {
public:
    DebugLinePass(World& world, GuiPass& gui) : world_(world), gui_(gui) {}

    void draw(int width, int height);

private:
    World& world_;
    GuiPass& gui_;
};

}  // namespace eb
