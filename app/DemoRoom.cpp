/*
 * Builds a furnished, lit room with a few GUI elements from engine parts alone, with its two
 * textures computed in code. Registration stores a builder under a scene name; when it runs, it
 * adds the textures if they are missing, resets the render settings, then creates the walls,
 * lights, camera and GUI in turn. Nearly all of it is set once and left alone; the slider is the
 * exception, a behaviour that redraws itself and keeps its value between passes.
 */
#include "app/DemoRoom.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/TextLabel.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TextureLibrary.h"

namespace app {

using namespace eb;  // the demo is made of engine parts only

namespace {

// A plank-like pattern so surfaces show their texture and the light's falloff.
Image planks(int size) {
    // The image is split into four boards, 32 pixels wide at size 128. size must be at least 4,
    // because the board width size / 4 is used as a divisor.
    Image image = Image::filled(size, size, {1, 1, 1, 1});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int board = x / (size / 4);
            // The grain swings between 0.75 and 0.95 down the image, and the 1.7 per board shifts
            // its phase so the stripes do not run straight across the seams.
            const float grain = 0.85f + 0.1f * std::sin(static_cast<float>(y) * 0.35f + static_cast<float>(board) * 1.7f);
            // The first column of a board is darkened to 0.55, which draws the gap between boards.
            const float seam = (x % (size / 4) == 0) ? 0.55f : 1.0f;
            const float v = grain * seam;
            // Four bytes a pixel, row after row. The fourth, alpha, is not written below and keeps
            // the opaque value of the fill.
            auto* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(200 * v);
            p[1] = static_cast<std::uint8_t>(170 * v);
            p[2] = static_cast<std::uint8_t>(130 * v);
        }
    return image;
}

// A soft disc with a ring, for the joystick knob.
Image knob(int size) {
    // White but fully transparent; the loop writes alpha alone, so the colour can come from the
    // GUI texture's tint.
    Image image = Image::filled(size, size, {1, 1, 1, 0});
    const float c = static_cast<float>(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre as a share of the radius: 0 in the middle, 1 at the rim. At
            // size 128 the centre is 63.5, between two pixels, which keeps the disc symmetric.
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            // Up to 0.85 of the radius the alpha is 0.45, stored as 114; from there to the rim it
            // is 255, the ring; the corners outside stay clear.
            const float disc = d < 1 ? (d > 0.85f ? 1.0f : 0.45f) : 0.0f;
            image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4 + 3] =
                static_cast<std::uint8_t>(255 * disc);
        }
    return image;
}

// position is the box's centre and size its full extent, so a wall 3 high that stands on the floor
// needs y 1.5.
SceneObject& box(World& world, const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color, const char* texture = "") {
    SceneObject& o = world.create(name);
    o.transform.setPosition(position);
    o.transform.setLocalScale(size);
    auto& r = o.add<MeshRenderer>(PrimitiveShape::Box);
    r.material.color = color;
    r.material.mainTexture = texture;
    return o;
}

// Moves the slider's thumb with the finger, as the options menu will.
class DemoSlider : public Behaviour {
public:
    // Kept here because the slider call holds no state of its own: it takes the current value and
    // returns the new one, which the next pass hands back.
    float value = 150;
    void guiPass() override {
        ImmediateGui& gui = world().gui();
        // The skin belongs to the world's GUI, not to this object, so these colours also hold for
        // sliders drawn later with it.
        gui.skin.horizontalSlider = {"", {0.25f, 0.25f, 0.3f, 0.8f}};
        gui.skin.horizontalSliderThumb = {"", {0.85f, 0.8f, 0.6f, 1.0f}};
        // Read on each pass, so the slider follows a change of screen size, unlike the GUI parts
        // that build() places once.
        const float w = static_cast<float>(world().screen.width), h = static_cast<float>(world().screen.height);
        value = gui.horizontalSlider({w * 0.62f, h * 0.06f, w * 0.3f, h * 0.05f}, value, 10, 600);
    }
};

}  // namespace

void DemoRoom::build(World& world) {
    auto& textures = world.system<TextureLibrary>();
    // The texture library belongs to the world, so a second build of the room finds both textures
    // there and does not compute them again.
    if (!textures.has("demo-planks")) textures.add("demo-planks", planks(128));
    if (!textures.has("demo-knob")) textures.add("demo-knob", knob(128));
    RenderSettings& settings = world.system<RenderSettings>();
    settings.restoreDefaults();

    // The room: 10 wide, 3 high, 18 deep; the viewer stands near the near end.
    const glm::vec4 plaster{0.62f, 0.6f, 0.55f, 1};
    // Depth 18 about z 4 reaches from -5 to 13. The end walls sit at -5.05 and 13.05, half their
    // thickness further out, so their inner faces meet the floor's edges.
    box(world, "Floor", {0, -0.05f, 4}, {10, 0.1f, 18}, {1, 1, 1, 1}, "demo-planks");
    box(world, "Ceiling", {0, 3.05f, 4}, {10, 0.1f, 18}, {0.5f, 0.5f, 0.5f, 1});
    box(world, "Left Wall", {-5.05f, 1.5f, 4}, {0.1f, 3, 18}, plaster);
    box(world, "Right Wall", {5.05f, 1.5f, 4}, {0.1f, 3, 18}, plaster);
    box(world, "Near Wall", {0, 1.5f, -5.05f}, {10, 3, 0.1f}, plaster);
    box(world, kBackWall, {0, 1.5f, 13.05f}, {10, 3, 0.1f}, plaster);
    // A wall across the room with a doorway, and the door standing open beside it.
    box(world, "Wall", {-3, 1.5f, 3}, {4, 3, 0.2f}, plaster);
    box(world, "Wall Right", {3, 1.5f, 3}, {4, 3, 0.2f}, plaster);
    // The side pieces end at x -1 and 1, leaving a gap 2 wide. The lintel spans y 2.1 to 3, so the
    // opening is as high as the door and the wall closes up to the ceiling.
    box(world, "Lintel", {0, 2.55f, 3}, {2, 0.9f, 0.2f}, plaster);
    SceneObject& door = box(world, kDoor, {-0.6f, 1.05f, 2.6f}, {0.9f, 2.1f, 0.06f}, {0.45f, 0.3f, 0.2f, 1}, "demo-planks");
    door.transform.setEulerAngles({0, -70, 0});
    door.get<MeshRenderer>()->material.smoothness = 0.5f;
    auto& shelf = world.create("Barrel");
    shelf.transform.setPosition({3.5f, 0.6f, 0.5f});
    shelf.transform.setLocalScale({0.8f, 0.6f, 0.8f});
    shelf.add<MeshRenderer>(PrimitiveShape::Cylinder).material.color = {0.35f, 0.25f, 0.18f, 1};
    auto& ball = world.create("Ball");
    ball.transform.setPosition({-3.2f, 0.3f, 0.2f});
    ball.transform.setLocalScale({0.6f, 0.6f, 0.6f});
    ball.add<MeshRenderer>(PrimitiveShape::Sphere).material = {{0.7f, 0.1f, 0.1f, 1}, "", 0.8f};

    // Far beyond the doorway a lamp lights the back wall; the fog swallows it.
    auto& lamp = world.create("Lamp");
    lamp.transform.setPosition({1.5f, 2.4f, 11.5f});
    auto& lampLight = lamp.add<PointLight>();
    lampLight.color = {1.0f, 0.7f, 0.4f};
    lampLight.intensity = 6;
    // From z 11.5 a range of 8 reaches back to z 3.5, just short of the cross wall's far face at
    // 3.1, so the lamp lights the far part of the room alone.
    lampLight.range = 8;

    // The viewer with the flashlight in hand, a little right of and below the eyes.
    SceneObject& camera = world.create(kCamera);
    camera.tag = "MainCamera";
    camera.transform.setPosition({0.3f, 1.6f, -3.5f});
    camera.transform.setEulerAngles({4, 0, 0});
    camera.add<Camera>().fieldOfView = 60;
    SceneObject& flashlight = world.create(kFlashlight);
    // Parent first, then the local pose: the offsets below are meant relative to the camera, so
    // the flashlight moves and turns with it.
    flashlight.transform.setParent(&camera.transform, false);
    flashlight.transform.setLocalPosition({0.25f, -0.25f, 0.1f});
    flashlight.transform.setLocalEulerAngles({3, 10, 0});
    auto& spot = flashlight.add<SpotLight>();
    spot.intensity = 9;
    spot.range = 18;
    // Narrower than the camera's field of view of 60, so the edge of the light cone is visible in
    // the picture.
    spot.spotAngle = 38;

    // The GUI: a health bar (absolute pixels), the movement knob and a book counter.
    SceneObject& bar = world.create(kHealthBar);
    bar.transform.setPosition({0, 0, 1});
    // With x and y scale at zero the size comes from pixelInset alone; the knob below does the
    // same.
    bar.transform.setLocalScale({0, 0, 1});
    auto& barTexture = bar.add<GuiTexture>();
    barTexture.pixelInset = {40, 40, 240, 24};
    barTexture.color = {0.2f, 0.8f, 0.3f, 1};
    SceneObject& knobObject = world.create("Joystick");
    knobObject.transform.setPosition({0, 0, 2});
    knobObject.transform.setLocalScale({0, 0, 1});
    auto& knobTexture = knobObject.add<GuiTexture>();
    // Where the level's movement knob rests: a square of 11 % of the width.
    const float sw = static_cast<float>(world.screen.width), sh = static_cast<float>(world.screen.height);
    // Both sides use the width, so the knob stays round: on a 1280 by 720 screen it is 140.8
    // pixels square at 115.2, 93.6.
    knobTexture.pixelInset = {0.09f * sw, 0.13f * sh, 0.11f * sw, 0.11f * sw};
    knobTexture.texture = "demo-knob";
    knobTexture.color = {1, 1, 1, 0.6f};
    SceneObject& counter = world.create(kCounter);
    counter.transform.setPosition({0.03f, 0.95f, 3});
    auto& text = counter.add<GuiText>();
    text.text = "0 / 8";
    text.fontSize = 40;
    text.anchor = TextAnchor::UpperLeft;
    text.color = {0.95f, 0.92f, 0.85f, 1};
    auto& label = world.create(kLabel).add<TextLabel>();
    label.text = "Demo room";
    label.fontSize = 22;
    label.color = {0.8f, 0.8f, 0.75f, 1};
    // 260 from the right with a width of 240 leaves a margin of 20 pixels.
    label.x = static_cast<float>(world.screen.width) - 260;
    label.y = 20;
    label.width = 240;
    label.height = 40;
    label.anchor = TextAnchor::LowerCenter;
    world.create("Slider").add<DemoSlider>();
}

// A name already taken is left with its scene, so a second call changes nothing. The room itself
// is not created until the scene's builder runs.
void DemoRoom::registerScene(World& world, const char* name) {
    if (!world.scenes.has(name)) world.scenes.add(name, [](World& w) { build(w); });
}

}  // namespace app
