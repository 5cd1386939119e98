/*
 * Builds a small playable level in code: the player test level first, then three scares beside the
 * path, then the screen pictures and the two buttons that act on them. Each scare is a trigger
 * area whose behaviour is handed the object it acts on. The big head, the hatch and both buttons
 * share one soundEffects bank. The order matters: the player level must exist before its parts are
 * looked up by name.
 */
#include "game/enemies/ScareTestLevel.h"

#include <string>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpotLight.h"
#include "game/enemies/Apparitions.h"
#include "game/enemies/TriggerBigHead.h"
#include "game/enemies/TriggerMomFly.h"
#include "game/enemies/WashingMashineTrigger.h"
#include "game/enemies/selfDestructMomFly.h"
#include "game/player/FlashlightButton.h"
#include "game/player/Joystick.h"
#include "game/player/pressMapButton.h"
#include "game/player/soundEffects.h"

namespace game {
namespace {

// The box is centred on the object and only reports entry, since a trigger does not block: centre
// -7 with a width of 4 covers x from -9 to -5.
eb::SceneObject& area(eb::World& world, const char* name, glm::vec3 centre, glm::vec3 size) {
    auto& o = world.create(name);
    o.transform.setPosition(centre);
    o.add<eb::Collider>().makeBox(size).makeTrigger();
    return o;
}

// A GUI texture placed in pixels, drawn above the scene at layer z.
eb::GuiTexture& screenPicture(eb::World& world, const char* name, eb::Rect inset, const char* texture, float z) {
    auto& o = world.create(name);
    o.transform.setPosition({0, 0, z});
    // With the position and the x and y scale at zero, the pixel inset alone decides where the
    // picture sits and how big it is.
    o.transform.setLocalScale({0, 0, 1});
    auto& gui = o.add<eb::GuiTexture>();
    gui.pixelInset = inset;
    gui.texture = texture;
    return gui;
}

// Unlike the pictures, a counter is placed by fractions of the screen: 0.95 puts the books line
// just under the top edge, 0.88 the keys line below it.
eb::SceneObject& counter(eb::World& world, const char* name, const char* text, float y) {
    auto& o = world.create(name);
    o.transform.setPosition({0.03f, y, 3});
    auto& label = o.add<eb::GuiText>();
    label.text = text;
    label.fontSize = 36;
    label.anchor = eb::TextAnchor::UpperLeft;
    return o;
}

}  // namespace

ScareTestRig buildScareTestLevel(eb::World& world) {
    ScareTestRig rig;
    rig.player = buildPlayerTestLevel(world);
    // The size is read once, so the pixel rectangles below fit the screen as it is now and do not
    // follow a later resize.
    const float w = static_cast<float>(world.screen.width), h = static_cast<float>(world.screen.height);
    auto& sounds = world.system<eb::SoundLibrary>();

    auto& bankObject = world.create("SoundEffects");
    bankObject.transform.setPosition({0, 1.5f, 2});
    auto& bank = bankObject.add<soundEffects>();
    bank.washerLuckaHead = sounds.find("washerLuckaHead");
    bank.clickMapOpen = sounds.find("mapOpen");
    bank.clickMapClose = sounds.find("mapClose");
    bank.velmoraBigHead = sounds.find("velmoraBigHead");
    bank.flashlightLjud = sounds.find("flashlightSwitch");

    // Left of the path: the giant head rises out of the dark beyond its area.
    auto& head = world.create("BigHead");
    head.transform.setPosition({-9, 2.2f, 12});
    head.transform.setEulerAngles({0, 160, 0});
    Apparitions::dressBigHead(head);
    // Dressed first, then hidden: the head stays inactive until TriggerBigHead activates it.
    head.setActive(false);
    // TriggerBigHead destroys this object when it fires, so the rig's pointer is good only until
    // the player has walked in. The same goes for momFlyArea.
    rig.bigHeadArea = &area(world, "BigHeadTrigger", {-7, 1, 6}, {4, 3, 4});
    auto& bigHead = rig.bigHeadArea->add<TriggerBigHead>();
    bigHead.bigHead = &head;
    bigHead.soundHolder = &bankObject;

    // Right of the path: the mother flies across in front of the player.
    auto& mom = world.create("MomFly");
    mom.transform.setPosition({12, 2, 11});
    mom.transform.setEulerAngles({0, -100, 0});
    mom.add<selfDestructMomFly>();
    Apparitions::dressMomFly(mom);
    mom.setActive(false);
    rig.momFlyArea = &area(world, "MomFlyTrigger", {7, 1, 6}, {4, 3, 4});
    rig.momFlyArea->add<TriggerMomFly>().momFly = &mom;

    // Beside the spawn: the washing machine, its hatch facing the path.
    auto& washer = world.create("WashingMachine");
    washer.transform.setPosition({2.2f, 0.45f, 4});
    washer.transform.setLocalScale({0.8f, 0.9f, 0.8f});
    washer.add<eb::Collider>().makeBox({1, 1, 1});
    washer.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.color = {0.78f, 0.78f, 0.76f, 1};
    auto& hatch = world.create("Lucka");
    // The machine's near face is at 2.2 - 0.4 = 1.8, so 1.79 puts the hatch's centre just in front
    // of it; the 90 degree roll turns the flat cylinder's axis towards the path.
    hatch.transform.setPosition({1.79f, 0.5f, 4});
    hatch.transform.setEulerAngles({0, 0, 90});
    hatch.transform.setLocalScale({0.5f, 0.02f, 0.5f});
    auto& hatchLook = hatch.add<eb::MeshRenderer>(eb::PrimitiveShape::Cylinder);
    hatchLook.material.mainTexture = Apparitions::kLuckaNoHead;
    // Spans x from 0 to 1.6 and z from 3 to 5, ending 0.2 short of the machine's face.
    rig.washerArea = &area(world, "WashingMashineTrigger", {0.8f, 1, 4}, {1.6f, 3, 2});
    auto& hatchScare = rig.washerArea->add<WashingMashineTrigger>();
    hatchScare.Lucka = &hatchLook;
    hatchScare.luckaHead = Apparitions::kLuckaHead;
    hatchScare.luckaNoHead = Apparitions::kLuckaNoHead;
    hatchScare.soundEffectsHolder = &bankObject;

    // The screen: health bar, counters, options button, the darkness, the map and its light.
    eb::GuiTexture& bar = screenPicture(world, "HealthMeter", {0.03f * w, 0.9f * h - 70, 0.2f * w, 0.025f * h}, "healthBarFill", 2);
    auto& books = counter(world, "BooksCounter", "0 / 8", 0.95f);
    auto& keys = counter(world, "KeyCounter", "0", 0.88f);
    eb::GuiTexture& options = screenPicture(world, "OptionButton", {0.47f * w, 0.88f * h, 0.06f * w, 0.06f * w}, "buttonOptions", 2);
    // Covers the whole screen, so it takes the lowest layer, beneath the buttons. It starts
    // hidden, matching the flashlight button's first picture.
    eb::GuiTexture& darkness = screenPicture(world, "FlashlightDarkness", {0, 0, w, h}, "flashlightDarkness", 1);
    darkness.object().setActive(false);
    eb::GuiTexture& map = screenPicture(world, "Map", {0.2f * w, 0.1f * h, 0.6f * w, 0.8f * h}, "", 4);
    map.color = {0.55f, 0.5f, 0.4f, 0.95f};  // folded paper until the map's picture is made
    map.object().setActive(false);
    eb::SceneObject* camera = world.find("Main Camera");
    auto& mapLight = world.create("FlashlightMap", camera);
    mapLight.transform.setLocalPosition({0, 0, 0.2f});
    auto& wide = mapLight.add<eb::SpotLight>();
    wide.spotAngle = 90;
    wide.range = 8;
    mapLight.setActive(false);

    // Both buttons are squares sized from the width: at 1280 across, 102.4 pixels, with 0.4 of
    // that, about 41, left free at the right edge.
    const float size = 0.08f * w;
    eb::GuiTexture& flashlightPicture = screenPicture(world, "FlashlightButton", {w - 1.4f * size, 0.1f * h, size, size}, "buttonFlashlightOn", 3);
    rig.flashlightButton = &flashlightPicture.object().add<FlashlightButton>();
    FlashlightButton& light = *rig.flashlightButton;
    light.soundEffectsHolder = &bankObject;
    light.FlashlightOff = &darkness.object();
    light.lightOn = "buttonFlashlightOn";
    light.lightOff = "buttonFlashlightOff";

    eb::GuiTexture& mapPicture = screenPicture(world, "MapButton", {w - 1.4f * size, 0.85f * h - size, size, size}, "buttonMapFolded", 5);
    rig.mapButton = &mapPicture.object().add<pressMapButton>();
    pressMapButton& m = *rig.mapButton;
    m.soundEffectsHolder = &bankObject;
    m.map = &map.object();
    m.mapUpvikt = "buttonMapOpen";
    m.mapHopvikt = "buttonMapFolded";
    m.joystick = &rig.player.movePad->object();
    m.joystickRing = world.find("MovePadRing");
    m.HealthMeter = &bar.object();
    m.flashlight = world.find("Flashlight");
    m.flashlightMap = &mapLight;
    m.footstepHolder = rig.player.player;
    m.booksCounter = &books;
    m.keyCounter = &keys;
    m.flashlightButton = &flashlightPicture.object();
    m.flashlightDarkness = &darkness.object();
    m.optionButton = &options.object();
    // Set last because the two buttons refer to each other, and the map button's object did not
    // exist when the flashlight button was wired.
    light.mapButton = &mapPicture.object();
    return rig;
}

void registerScareTestScene(eb::World& world) {
    world.scenes.add(kScareTestScene, [](eb::World& w) { buildScareTestLevel(w); });
}

}  // namespace game
