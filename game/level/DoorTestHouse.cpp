#include "game/level/DoorTestHouse.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "game/level/EscapeEnding.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/OpenDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/level/enableDisableCarve.h"
#include "game/level/lockerdoorscript.h"
#include "game/level/openCloseCabinetH.h"
#include "game/level/openCloseGarderob.h"
#include "game/level/startGameOverAds.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/menus/TextInactivate.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/PickUpObject.h"
#include "game/player/RandomBookPlace.h"
#include "game/player/RandomKeyPlace.h"

namespace game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRate = 22050;
const glm::vec4 kWood{0.42f, 0.28f, 0.17f, 1}, kDarkWood{0.3f, 0.2f, 0.12f, 1}, kPlaster{0.58f, 0.56f, 0.5f, 1};
const glm::vec4 kBrass{0.75f, 0.6f, 0.25f, 1}, kMetal{0.45f, 0.47f, 0.5f, 1};

// ---- Sounds: made here, so the house needs no files ---------------------------------------

// A hinge's creak: a thin rasping tone whose pitch wanders, with a soft knock at the end.
eb::SoundClipRef creak(const char* name, float seconds, float pitch, std::uint32_t seed) {
    eb::Random random(seed);
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = pitch * (1 + 0.25f * std::sin(2 * kPi * 1.3f * t) + 0.1f * std::sin(2 * kPi * 7.1f * t));
        phase += f / kRate;
        const float saw = 2 * (phase - std::floor(phase)) - 1;
        const float envelope = std::min(1.0f, t * 8) * std::min(1.0f, (seconds - t) * 5);
        const float grain = 0.6f + 0.4f * random.range(-1.0f, 1.0f);  // the rasp of dry wood
        float v = 0.25f * envelope * saw * grain;
        const float end = t - (seconds - 0.12f);
        if (end > 0) v += 0.5f * std::exp(-40 * end) * std::sin(2 * kPi * 70 * end);
        s[i] = v;
    }
    return eb::SoundClip::fromSamples(name, s, 1, kRate);
}

// A door shutting or a blow on wood: a low body with a burst of noise, dying fast.
eb::SoundClipRef thud(const char* name, float seconds, float body, float noise, std::uint32_t seed) {
    eb::Random random(seed);
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = std::exp(-14 * t) * (0.6f * std::sin(2 * kPi * body * t) + noise * std::exp(-30 * t) * random.range(-1.0f, 1.0f));
    }
    return eb::SoundClip::fromSamples(name, s, 1, kRate);
}

// Metal on metal: a lock turning, a rattle, a chime for a pick-up.
eb::SoundClipRef clicks(const char* name, int count, float gap, float hertz) {
    std::vector<float> s(static_cast<std::size_t>((static_cast<float>(count) * gap + 0.3f) * kRate));
    for (int c = 0; c < count; ++c) {
        const std::size_t start = static_cast<std::size_t>(static_cast<float>(c) * gap * kRate);
        for (std::size_t i = start; i < s.size(); ++i) {
            const float t = static_cast<float>(i - start) / kRate;
            s[i] += 0.4f * std::exp(-60 * t) * std::sin(2 * kPi * hertz * t) * (c % 2 ? 0.7f : 1.0f);
        }
    }
    return eb::SoundClipRef(eb::SoundClip::fromSamples(name, s, 1, kRate));
}

eb::SoundClipRef chime(const char* name, float hertz) {
    std::vector<float> s(static_cast<std::size_t>(0.6f * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = 0.3f * std::exp(-5 * t) * (std::sin(2 * kPi * hertz * t) + 0.5f * std::sin(2 * kPi * hertz * 1.5f * t));
    }
    return eb::SoundClip::fromSamples(name, s, 1, kRate);
}

// ---- Building blocks ------------------------------------------------------------------------

void look(eb::World& world, eb::SceneObject& parent, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    auto& o = world.create(parent.name + " look", &parent);
    o.transform.setLocalPosition(centre);
    o.transform.setLocalScale(size);
    o.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.color = colour;
}

eb::SceneObject& block(eb::World& world, const std::string& name, glm::vec3 min, glm::vec3 max, glm::vec4 colour) {
    auto& o = world.create(name);
    o.transform.setPosition(0.5f * (min + max));
    o.add<eb::Collider>().makeBox(max - min);
    look(world, o, {0, 0, 0}, max - min, colour);
    return o;
}

// A wall across the house at z, from x -6 to 6, with a doorway of the door's width at x 0.
void crossWall(eb::World& world, const char* name, float z) {
    constexpr float h = DoorTestHouse::kDoorWidth / 2;
    block(world, std::string(name) + " left", {-6, 0, z - 0.1f}, {-h, 2.6f, z + 0.1f}, kPlaster);
    block(world, std::string(name) + " right", {h, 0, z - 0.1f}, {6, 2.6f, z + 0.1f}, kPlaster);
    block(world, std::string(name) + " lintel", {-h, 2.15f, z - 0.1f}, {h, 2.6f, z + 0.1f}, kPlaster);
}

// A clip turning the object about its own local axes from one pose to another.
eb::KeyframeClip turn(const char* clip, glm::vec3 from, glm::vec3 to, float seconds = DoorTestHouse::kDoorSeconds) {
    eb::KeyframeClip c(clip, seconds);
    c.rotationEuler("", 0, from).rotationEuler("", seconds * 0.5f, from + (to - from) * 0.6f).rotationEuler("", seconds, to);
    return c;
}

// A leaf on a hinge object: solid collider and picture along local +x, its clips and its tag.
eb::SceneObject& leaf(eb::World& world, const char* name, glm::vec3 hinge, glm::vec3 euler, glm::vec3 size,
                      const char* tag, glm::vec4 colour) {
    auto& o = world.create(name);
    o.tag = tag;
    o.transform.setPosition(hinge);
    o.transform.setEulerAngles(euler);
    auto& solid = o.add<eb::Collider>().makeBox(size, {size.x / 2, size.y / 2, 0});
    solid.moves = true;  // swung by its clips: never part of the level's fixed geometry
    look(world, o, {size.x / 2, size.y / 2, 0}, size, colour);
    o.add<eb::ClipPlayer>();
    return o;
}

eb::SceneObject& item(eb::World& world, const std::string& name, const char* tag, glm::vec3 at, glm::vec4 colour,
                      bool shown = true) {
    auto& o = world.create(name);
    o.tag = tag;
    o.transform.setPosition(at);
    const glm::vec3 size = std::string(tag) == "book" ? glm::vec3(0.22f, 0.3f, 0.06f) : glm::vec3(0.2f, 0.05f, 0.08f);
    o.add<eb::Collider>().makeBox(size * 1.4f);  // a little larger than it looks, for a finger
    look(world, o, {0, 0, 0}, size, colour);
    o.setActive(shown);
    return o;
}

// Signs hang under a canvas of a hundredth of the screen per unit, so a sign's resting height
// of 52.26 sits just above the middle and its slide is a slow drift.
eb::SceneObject& sign(eb::World& world, const char* name, const char* text) {
    eb::SceneObject* canvas = world.find("SignCanvas");
    if (!canvas) {
        canvas = &world.create("SignCanvas");
        canvas->transform.setLocalScale({0.01f, 0.01f, 1});
    }
    auto& o = world.create(name, canvas);
    o.transform.setLocalPosition({50, TextInactivate::kRestY, 0});
    auto& label = o.add<eb::GuiText>();
    label.text = text;
    label.fontSize = 30;
    label.color = {0.95f, 0.85f, 0.6f, 1};
    o.add<TextInactivate>();
    o.setActive(false);
    return o;
}

// Text at a point given as a fraction of the screen.
eb::GuiText& screenText(eb::World& world, const char* name, glm::vec2 at, int size, eb::TextAnchor anchor) {
    auto& o = world.create(name);
    o.transform.setPosition({at.x, at.y, 0});
    auto& text = o.add<eb::GuiText>();
    text.fontSize = size;
    text.anchor = anchor;
    return text;
}

eb::GuiTexture& overlay(eb::World& world, const char* name, glm::vec4 colour, float z) {
    auto& o = world.create(name);
    o.transform.setPosition({0.5f, 0.5f, z});
    o.transform.setLocalScale({1, 1, 1});
    auto& texture = o.add<eb::GuiTexture>();
    texture.color = colour;
    return texture;
}

}  // namespace

eb::SceneObject& makeRoomDoor(eb::World& world, const char* name, glm::vec3 hinge, float yaw, float swing, const char* tag) {
    constexpr float w = DoorTestHouse::kDoorWidth;
    auto& door = leaf(world, name, hinge, {0, yaw, 0}, {w, 2.1f, 0.08f}, tag, kWood);
    auto& knob = world.create(std::string(name) + " knob", &door);
    knob.transform.setLocalPosition({w - 0.12f, 1.0f, 0});
    knob.add<eb::MeshRenderer>(eb::PrimitiveShape::Sphere).material.color = kBrass;
    knob.transform.setLocalScale({0.07f, 0.07f, 0.2f});
    // Around the leaf, so a body coming near it is seen before it touches it.
    auto& near = door.add<eb::Collider>().makeBox({w + 0.4f, 2.2f, 2.4f}, {w / 2, 1.1f, 0}).makeTrigger();
    near.moves = true;

    auto& clips = *door.get<eb::ClipPlayer>();
    clips.addClip(turn("DoorOpenR", {0, yaw, 0}, {0, yaw + swing, 0}));
    clips.addClip(turn("DoorCloseR", {0, yaw + swing, 0}, {0, yaw, 0}));
    // Smashed: it falls off its hinges, flat on the floor.
    eb::KeyframeClip dead("DoorDead", 0.6f);
    dead.rotationEuler("", 0, {0, yaw, 0}).rotationEuler("", 0.6f, {-88, yaw, 0});
    clips.addClip(dead);

    // The door stop stands where the open leaf stands, and carves the way there while it is open.
    auto& stop = world.create(std::string(name) + " stop");
    stop.transform.setPosition(hinge);
    stop.transform.setEulerAngles({0, yaw + swing, 0});
    stop.transform.setPosition(hinge + stop.transform.transformDirection({w / 2, 0, 0}));
    auto& obstacle = stop.add<eb::NavObstacle>();
    obstacle.center = {0, 1, 0};
    obstacle.size = {w, 2, 0.3f};
    stop.add<enableDisableCarve>();

    auto& script = door.add<OpenCloseDoor>();
    script.doorStop = &stop;
    script.doorDeadLjud = thud("door smashed", 0.9f, 55, 0.9f, 7);
    return door;
}

DoorTestHouse buildDoorTestHouse(eb::World& world) {
    DoorTestHouse house;
    house.rig = buildPlayerTestLevel(world);
    // The spawn faces the house: along -z, in front of the entrance.
    world.find("PlayerSpawn")->transform.setPosition({0, 0.05f, -1.5f});
    house.rig.player->transform.setEulerAngles({0, 180, 0});

    // Walls: the outer shell from z -4 to -28, x -6 to 6, the floor, a ceiling, four cross walls.
    block(world, "House floor boards", {-6, -0.05f, -28}, {6, 0.0f, -4}, kDarkWood);
    block(world, "Ceiling", {-6, 2.6f, -28}, {6, 2.8f, -4}, kPlaster);
    block(world, "West wall", {-6.2f, 0, -28.2f}, {-6, 2.6f, -3.8f}, kPlaster);
    block(world, "East wall", {6, 0, -28.2f}, {6.2f, 2.6f, -3.8f}, kPlaster);
    crossWall(world, "Front wall", DoorTestHouse::kEntranceZ);
    crossWall(world, "Hall wall", DoorTestHouse::kRoomDoorZ);
    crossWall(world, "Middle wall", DoorTestHouse::kLockedDoorZ);
    crossWall(world, "Back wall", DoorTestHouse::kExitZ);

    // Doors, each hinged at the doorway's west side and swinging into the room ahead (-z).
    constexpr float h = DoorTestHouse::kDoorWidth / 2;
    house.entrance = &leaf(world, "EnterDoor", {-h, 0, DoorTestHouse::kEntranceZ}, {0, 0, 0}, {2 * h, 2.1f, 0.1f},
                           "enterDoor", kDarkWood);
    house.entrance->get<eb::ClipPlayer>()->addClip(turn("OpenEnterDoor", {0, 0, 0}, {0, 95, 0}, 1.6f));
    house.roomDoor = &makeRoomDoor(world, "RoomDoor", {-h, 0, DoorTestHouse::kRoomDoorZ}, 0, 90);
    house.lockedDoor = &makeRoomDoor(world, "LockedDoor", {-h, 0, DoorTestHouse::kLockedDoorZ}, 0, 90, "doorLocked");
    house.exitDoor = &leaf(world, "ExitDoor", {-h, 0, DoorTestHouse::kExitZ}, {0, 0, 0}, {2 * h, 2.1f, 0.12f}, "ExitDoor",
                           kMetal);

    // Shelves along both sides of the rooms, at the height of a hand.
    for (float z : {-7.5f, -10.5f, -17.5f, -24.5f}) {
        block(world, "Shelf west " + std::to_string(z), {-2.4f, 0, z - 0.6f}, {-1.6f, 1.15f, z + 0.6f}, kWood);
        if (z != -17.5f) block(world, "Shelf east " + std::to_string(z), {1.6f, 0, z - 0.6f}, {2.4f, 1.15f, z + 0.6f}, kWood);
    }

    // The wardrobe in the hall, against the west shelves; its door faces the aisle, hinged at
    // its far end, so it opens out of the way of the player coming down the aisle.
    block(world, "Wardrobe back", {-2.9f, 0, -12.6f}, {-2.8f, 2.2f, -11.5f}, kDarkWood);
    block(world, "Wardrobe north", {-2.9f, 0, -12.7f}, {-1.9f, 2.2f, -12.6f}, kDarkWood);
    block(world, "Wardrobe south", {-2.9f, 0, -11.5f}, {-1.9f, 2.2f, -11.4f}, kDarkWood);
    block(world, "Wardrobe shelf", {-2.8f, 0, -12.6f}, {-2.0f, 1.1f, -11.5f}, kDarkWood);
    house.wardrobe = &leaf(world, "WardrobeDoor", {-1.85f, 0, -12.6f}, {0, -90, 0}, {1.1f, 2.2f, 0.06f}, "gardeVdoorClosed",
                           kDarkWood);
    house.wardrobe->get<eb::ClipPlayer>()->addClip(turn("garderobVopen", {0, -90, 0}, {0, 0, 0}));
    house.wardrobe->get<eb::ClipPlayer>()->addClip(turn("garderobVclose", {0, 0, 0}, {0, -90, 0}));
    house.wardrobe->add<openCloseGarderob>();

    // The cabinet in the second room, on the east side: a hollow box and a flap hinged at its
    // top that lifts out towards the aisle.
    block(world, "Cabinet top", {1.6f, 1.2f, -18.2f}, {2.6f, 1.26f, -16.8f}, kWood);
    block(world, "Cabinet bottom", {1.6f, 0, -18.2f}, {2.6f, 0.1f, -16.8f}, kWood);
    block(world, "Cabinet back", {2.55f, 0, -18.2f}, {2.6f, 1.2f, -16.8f}, kWood);
    block(world, "Cabinet north", {1.6f, 0, -18.25f}, {2.6f, 1.2f, -18.2f}, kWood);
    block(world, "Cabinet south", {1.6f, 0, -16.8f}, {2.6f, 1.2f, -16.75f}, kWood);
    house.cabinet = &leaf(world, "CabinetDoor", {1.58f, 1.2f, -16.8f}, {180, 90, 0}, {1.4f, 1.1f, 0.04f},
                          "cabinetHdoorClosed", kWood);
    house.cabinet->get<eb::ClipPlayer>()->addClip(turn("cabinetHdoorOpen", {180, 90, 0}, {270, 90, 0}));
    house.cabinet->get<eb::ClipPlayer>()->addClip(turn("cabinetHdoorClose", {270, 90, 0}, {180, 90, 0}));
    house.cabinet->add<openCloseCabinetH>();

    // A locker in the last room; nothing in the house opens it but its own clips.
    block(world, "Locker body", {3.6f, 0, -26.2f}, {4.4f, 2.0f, -25.4f}, kMetal);
    house.locker = &leaf(world, "LockerDoor", {3.55f, 0, -25.4f}, {0, 90, 0}, {0.8f, 2.0f, 0.04f}, "Untagged", kMetal);
    house.locker->get<eb::ClipPlayer>()->addClip(turn("LockerDoorOpen", {0, 90, 0}, {0, -20, 0}));
    house.locker->get<eb::ClipPlayer>()->addClip(turn("LockerDoorClose", {0, -20, 0}, {0, 90, 0}));
    house.locker->add<lockerdoorscript>();

    // Eight books: two in the hall, one in the wardrobe, one in the cabinet, one at a random
    // place of three in the second room, three in the last room.
    const glm::vec4 bookColour{0.5f, 0.12f, 0.1f, 1};
    const glm::vec3 fixedBooks[] = {{-1.9f, 1.3f, -7.5f}, {1.9f, 1.3f, -7.5f},   {-2.35f, 1.3f, -12.05f},
                                    {2.1f, 0.75f, -17.5f}, {-1.9f, 1.3f, -24.5f}, {1.9f, 1.3f, -24.3f},
                                    {1.9f, 1.3f, -24.8f}};
    int n = 0;
    for (glm::vec3 at : fixedBooks) house.bookPlaces.push_back(&item(world, "Book" + std::to_string(++n), "book", at, bookColour));
    auto& bookPlacer = world.create("RandomBookPlace").add<RandomBookPlace>();
    const glm::vec3 bookChoices[] = {{-1.9f, 1.3f, -17.3f}, {-1.9f, 1.3f, -17.8f}, {-1.9f, 1.3f, -17.55f}};
    eb::Handle<eb::SceneObject>* bookSlots[] = {&bookPlacer.bookPlace1, &bookPlacer.bookPlace2, &bookPlacer.bookPlace3};
    for (int i = 0; i < 3; ++i) {
        auto& copy = item(world, "Book8 place" + std::to_string(i + 1), "book", bookChoices[i], bookColour, false);
        *bookSlots[i] = &copy;
        house.bookPlaces.push_back(&copy);
    }
    block(world, "Shelf west -17.5", {-2.4f, 0, -18.1f}, {-1.6f, 1.15f, -16.9f}, kWood);

    // The key for the locked door, at one of three places in the hall.
    auto& keyPlacer = world.create("RandomKeyPlace").add<RandomKeyPlace>();
    const glm::vec3 keyChoices[] = {{1.9f, 1.2f, -10.3f}, {1.9f, 1.2f, -10.8f}, {-1.9f, 1.2f, -10.5f}};
    eb::Handle<eb::SceneObject>* keySlots[] = {&keyPlacer.keyPlace1, &keyPlacer.keyPlace2, &keyPlacer.keyPlace3};
    for (int i = 0; i < 3; ++i) {
        auto& copy = item(world, "Key place" + std::to_string(i + 1), "doorKey", keyChoices[i], kBrass, false);
        *keySlots[i] = &copy;
        house.keyPlaces.push_back(&copy);
    }

    // Dim bulbs, one a room, so the flashlight has something to add.
    for (float z : {-9.0f, -17.5f, -24.5f}) {
        auto& bulb = world.create("Bulb " + std::to_string(z));
        bulb.transform.setPosition({0, 2.4f, z});
        auto& light = bulb.add<eb::PointLight>();
        light.color = {1, 0.8f, 0.55f};
        light.intensity = 0.6f;
        light.range = 7;
    }

    // Screen: counters, signs, the ending's black screen and text, the menu return's black image.
    auto& counters = world.create("Counters");
    house.keys = &counters.add<CountKeys>();
    screenText(world, "KeyLabel", {0.03f, 0.96f}, 30, eb::TextAnchor::UpperLeft).text = "Keys";
    house.keys->keyText = &screenText(world, "KeyText", {0.11f, 0.96f}, 30, eb::TextAnchor::UpperLeft);
    house.books = &counters.add<CountBooks>();
    screenText(world, "BookLabel", {0.03f, 0.9f}, 30, eb::TextAnchor::UpperLeft).text = "Books";
    house.books->bookText = &screenText(world, "BookText", {0.11f, 0.9f}, 30, eb::TextAnchor::UpperLeft);
    house.books->allaBooksSkylt = &sign(world, "allaBooksSkylt", "All eight books found. Find the way out.");

    auto& fade = overlay(world, "EscapeBlack", {0, 0, 0, 0}, 10);
    fade.object().setActive(false);
    auto& escaped = screenText(world, "EscapedText", {0.5f, 0.5f}, 40, eb::TextAnchor::MiddleCenter);
    escaped.text = "You escaped with the eight books.";
    escaped.color = {0.9f, 0.9f, 0.85f, 1};
    escaped.object().transform.setPosition({0.5f, 0.5f, 11});
    escaped.object().setActive(false);
    auto& menuBlack = overlay(world, "MenuBlack", {0, 0, 0, 1}, 20);
    menuBlack.object().setActive(false);
    auto& gameController = world.create("GameController");
    house.gameController = &gameController.add<startGameOverAds>();
    house.gameController->blackScreen = &menuBlack.object();

    // The health the ending marks as won, with its bar.
    auto& bar = overlay(world, "GreenBar", PlayerHealth::kBarColour80, 5);
    bar.object().transform.setPosition({0.08f, 0.55f, 5});
    bar.object().transform.setLocalScale({0.02f, 0.3f, 1});
    auto& health = house.rig.player->add<PlayerHealth>();
    health.greenBar = &bar;
    health.gameController = &gameController;

    // Music holders the door tap can fade.
    auto& scream = world.create("ScreenSound");
    scream.add<eb::SoundSource>().loop = true;
    scream.add<PlayMusic>();
    auto& hunt = world.create("HuntingMusic");
    hunt.add<eb::SoundSource>().loop = true;
    hunt.add<FadeHuntMusic>();

    auto& camera = *world.find("Main Camera");
    auto& ending = camera.add<EscapeEnding>();
    ending.playerHealth = &health;
    ending.playerController = house.rig.controller;
    ending.cameraLook = camera.get<CameraFollowExample>();
    ending.blackScreen = &fade;
    ending.escapedText = &escaped.object();
    ending.signs = world.find("SignCanvas");
    ending.gameController = house.gameController;
    house.ending = &ending;

    auto& opener = camera.add<OpenDoor>();
    opener.cellarDoorOpen = creak("room door opens", 1.0f, 180, 1);
    opener.cellarDoorClose = thud("room door shuts", 0.5f, 70, 0.5f, 2);
    opener.cellarDoorUnlock = clicks("lock turns", 3, 0.12f, 1800);
    opener.doorLockedLjud = clicks("locked door rattles", 6, 0.06f, 900);
    opener.garderobDoorOpen = creak("wardrobe opens", 0.8f, 320, 3);
    opener.garderobDoorClose = thud("wardrobe shuts", 0.35f, 120, 0.4f, 4);
    opener.openEnterDoor = creak("entrance opens", 1.6f, 120, 5);
    opener.touchExitDoor = thud("exit door holds", 0.4f, 45, 0.3f, 6);
    opener.touchExitDoorSkylt = &sign(world, "touchExitDoorSkylt", "The door will not open. Not without all eight books.");
    opener.DoorIsLockedSkylt = &sign(world, "DoorIsLockedSkylt", "The door is locked.");
    opener.oneKeyUsedSkylt = &sign(world, "oneKeyUsedSkylt", "You used a key.");
    opener.keyCounter = &counters;
    opener.bookCounter = &counters;
    opener.screenSoundHolder = &scream;
    opener.HuntingMusicHolder = &hunt;
    opener.escapeEnding = &ending;
    house.opener = &opener;

    auto& picker = camera.add<PickUpObject>();
    auto& mapButton = world.create("MapButton");
    mapButton.setActive(false);
    picker.mapButton = &mapButton;
    picker.triggerShouldHaveMap = &world.create("TriggerShouldHaveMap");
    picker.keyCountHolder = &counters;
    picker.bookCountHolder = &counters;
    picker.pickUpBook = chime("book taken", 520);
    picker.pickUpKey = chime("key taken", 880);
    picker.pickUpMap = chime("map taken", 660);
    house.picker = &picker;
    return house;
}

void registerDoorTestScene(eb::World& world) {
    world.scenes.add(kDoorTestScene, [](eb::World& w) { buildDoorTestHouse(w); });
}

}  // namespace game
