/*
 * Builds a closed test house of three by two rooms with a door, lamps, waypoints, music, the
 * player and both enemies. Rooms run along x in columns and along z in rows, and the floor and
 * walls come from box(), which pairs a collider with a picture. Objects are made before whatever
 * needs a pointer to them: the music holders before the player's health is wired, the baby before
 * health.monster. The registered scene runs the same builder that can be called directly.
 */
#include "game/enemies/EnemyTestHouse.h"

#include <array>
#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/PlayMusic.h"
#include "game/level/OpenCloseDoor.h"
#include "game/level/PlayerHealth.h"
#include "game/level/enableDisableCarve.h"

namespace game {

namespace {

constexpr float kWall = 0.2f;
constexpr float kHeight = 3;

// The collider takes its size directly and the scale goes on a child picture, so the object itself
// keeps its own scale and sits midway between min and max. The floor, from y -0.2 to 0, is thus
// centred at y -0.1 with its top at 0.
eb::SceneObject& box(eb::World& world, const std::string& name, glm::vec3 min, glm::vec3 max, glm::vec4 color) {
    auto& o = world.create(name);
    o.transform.setPosition(0.5f * (min + max));
    o.add<eb::Collider>().makeBox(max - min);
    auto& picture = world.create(name + " look", &o);
    picture.transform.setLocalScale(max - min);
    picture.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.color = color;
    return o;
}

eb::GuiTexture& overlay(eb::World& world, const char* name) {
    auto& o = world.create(name);
    auto& texture = o.add<eb::GuiTexture>();
    texture.color = {0.6f, 0, 0, 0};
    return texture;
}

// The room door: a hinge at the doorway's edge, its leaf along +z, swung a quarter turn.
eb::SceneObject& roomDoor(eb::World& world) {
    const glm::vec3 doorway = EnemyTestHouse::kDoorway;
    auto& hinge = world.create("RoomDoor");
    hinge.tag = "doorRclosed";
    // Half a width back from the doorway's middle puts the hinge on its edge; the leaf's centre
    // lies half a width forward again, so the closed leaf fills the opening.
    hinge.transform.setPosition(doorway - glm::vec3(0, 0, EnemyTestHouse::kDoorWidth / 2));
    // A door moves, so it is never part of the navigation mesh.
    auto& leaf = hinge.add<eb::Collider>().makeBox({0.08f, 2.2f, EnemyTestHouse::kDoorWidth}, {0, 1.1f, EnemyTestHouse::kDoorWidth / 2});
    leaf.moves = true;
    auto& picture = world.create("RoomDoor look", &hinge);
    picture.transform.setLocalPosition({0, 1.1f, EnemyTestHouse::kDoorWidth / 2});
    picture.transform.setLocalScale({0.08f, 2.2f, EnemyTestHouse::kDoorWidth});
    picture.add<eb::MeshRenderer>(eb::PrimitiveShape::Box).material.color = {0.42f, 0.3f, 0.2f, 1};
    auto& clips = hinge.add<eb::ClipPlayer>();
    // Each clip begins where the other ends, 0 to 90 degrees and 90 to 0, so opening and closing
    // join without a jump.
    eb::KeyframeClip open("DoorOpenR", 1.0f);
    open.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 1.0f, {0, 90, 0});
    eb::KeyframeClip close("DoorCloseR", 1.0f);
    close.rotationEuler("", 0, {0, 90, 0}).rotationEuler("", 1.0f, {0, 0, 0});
    clips.addClip(open);
    clips.addClip(close);
    // Smashed: it falls flat.
    eb::KeyframeClip dead("DoorDead", 0.6f);
    dead.rotationEuler("", 0, {0, 0, 0}).rotationEuler("", 0.6f, {0, 0, 85});
    clips.addClip(dead);

    // The stop where the open leaf stands: while the door is open the enemies walk round it.
    auto& stop = world.create("RoomDoorStop");
    // A quarter turn about y carries the leaf from the hinge's +z to its +x, so the open leaf's
    // middle is half a width along x at the hinge's z.
    stop.transform.setPosition(doorway + glm::vec3(EnemyTestHouse::kDoorWidth / 2, 1, -EnemyTestHouse::kDoorWidth / 2));
    stop.add<eb::NavObstacle>().size = {EnemyTestHouse::kDoorWidth, 2, 0.2f};
    stop.add<enableDisableCarve>();
    auto& script = hinge.add<OpenCloseDoor>();
    script.doorStop = &stop;
    return hinge;
}

}  // namespace

// n counts from 1 as the Nav names do and must be 1 to 14, since the index is not checked: 1 gives
// {5, 0, 5} and 14 gives {2, 0, 8}.
glm::vec3 EnemyTestHouse::waypoint(int n) {
    static constexpr std::array<glm::vec3, 14> kWaypoints{{
        {5, 0, 5}, {15, 0, 5}, {25, 0, 5}, {5, 0, 15}, {15, 0, 15}, {25, 0, 15}, {2.5f, 0, 17.5f},
        {27.5f, 0, 2.5f}, {12, 0, 12}, {18, 0, 8}, {22, 0, 17}, {8, 0, 2}, {28, 0, 12}, {2, 0, 8},
    }};
    return kWaypoints[static_cast<std::size_t>(n - 1)];
}

EnemyTestHouse buildEnemyTestHouse(eb::World& world) {
    EnemyTestHouse house;
    const glm::vec4 floor{0.36f, 0.3f, 0.24f, 1}, wall{0.55f, 0.52f, 0.46f, 1};
    constexpr float w = 3 * EnemyTestHouse::kRoom, d = 2 * EnemyTestHouse::kRoom;
    constexpr float half = EnemyTestHouse::kDoorWidth / 2;
    int walls = 0;
    // The counter gives each wall its own name: four outer walls, eight pieces along z and six
    // along x, Wall0 to Wall17.
    auto wallBox = [&](glm::vec3 min, glm::vec3 max) { box(world, "Wall" + std::to_string(walls++), min, max, wall); };

    box(world, "Floor", {0, -0.2f, 0}, {w, 0, d}, floor);
    // The outer walls stand outside the floor's edge, so the rooms lose no space to them; the two
    // along x run on by kWall at both ends and close the corners.
    wallBox({-kWall, 0, -kWall}, {w + kWall, kHeight, 0});
    wallBox({-kWall, 0, d}, {w + kWall, kHeight, d + kWall});
    wallBox({-kWall, 0, 0}, {0, kHeight, d});
    wallBox({w, 0, 0}, {w + kWall, kHeight, d});
    // Walls along z at x = 10 and 20, a doorway in the middle of each room's side.
    for (int c = 1; c < 3; ++c)
        for (int r = 0; r < 2; ++r) {
            const float x = EnemyTestHouse::kRoom * static_cast<float>(c);
            // For c = 1 and r = 1, x and z0 are 10 and mid is 15: one piece runs from 10 to 15 -
            // half, the next from 15 + half to 20, leaving a gap of kDoorWidth.
            const float z0 = EnemyTestHouse::kRoom * static_cast<float>(r), mid = z0 + 5;
            wallBox({x - kWall / 2, 0, z0}, {x + kWall / 2, kHeight, mid - half});
            wallBox({x - kWall / 2, 0, mid + half}, {x + kWall / 2, kHeight, z0 + EnemyTestHouse::kRoom});
        }
    // The wall along x at z = 10.
    for (int c = 0; c < 3; ++c) {
        const float x0 = EnemyTestHouse::kRoom * static_cast<float>(c), mid = x0 + 5;
        wallBox({x0, 0, 10 - kWall / 2}, {mid - half, kHeight, 10 + kWall / 2});
        wallBox({mid + half, 0, 10 - kWall / 2}, {x0 + EnemyTestHouse::kRoom, kHeight, 10 + kWall / 2});
    }
    house.door = &roomDoor(world);
    // The enemies' waypoints go by these names, so the spelling and the count of 14 must stay in
    // step with Chaser.
    for (int n = 1; n <= 14; ++n) world.create("Nav" + std::to_string(n)).transform.setPosition(EnemyTestHouse::waypoint(n));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) {
            auto& lamp = world.create("Lamp", nullptr);
            lamp.transform.setPosition(EnemyTestHouse::roomCenter(c, r) + glm::vec3(0, 2.8f, 0));
            auto& light = lamp.add<eb::PointLight>();
            light.range = 10;
            light.intensity = 3;
        }

    // The musics: the level's plays from the start, the hunting one waits for a hunt.
    auto& levelMusic = world.create("InGameMusic");
    auto& levelSource = levelMusic.add<eb::SoundSource>();
    levelSource.clip = world.system<eb::SoundLibrary>().find("levelMusic");
    levelSource.loop = true;
    levelSource.spatial = false;
    levelSource.setVolume(1);
    house.levelMusic = &levelMusic.add<PlayMusic>();
    auto& huntMusic = world.create("HuntingMusic");
    auto& huntSource = huntMusic.add<eb::SoundSource>();
    huntSource.clip = world.system<eb::SoundLibrary>().find("huntingMusic");
    huntSource.loop = true;
    huntSource.spatial = false;
    huntSource.setVolume(0);
    house.huntingMusic = &huntMusic.add<FadeHuntMusic>();

    // The player: a capsule with its health, the bar and the three tints.
    auto& player = world.create("Player");
    player.tag = "Player";
    // The capsule is 1.8 high and centred at 0.9, so its foot is at the object's position; it
    // starts 0.05 above the floor and not in it.
    player.transform.setPosition(EnemyTestHouse::roomCenter(0, 0) + glm::vec3(0, 0.05f, 0));
    auto& mover = player.add<eb::CharacterMover>();
    mover.radius = 0.4f;
    mover.height = 1.8f;
    mover.centre = {0, 0.9f, 0};
    auto& head = world.create("PlayerHead", &player);
    head.transform.setLocalPosition({0, 1.6f, 0});
    world.create("Main Camera", &head).add<eb::Camera>();
    auto& health = player.add<PlayerHealth>();
    health.playerHead = &head;
    auto& bar = world.create("GreenBar");
    bar.transform.setLocalScale({0.02f, 0.3f, 1});
    health.greenBar = &bar.add<eb::GuiTexture>();
    health.bloodScreen = &overlay(world, "BloodScreen");
    health.rivenScreen = &overlay(world, "RivenScreen");
    health.bloodScreenVelmora = &overlay(world, "BloodScreenVelmora");
    health.inGameMusicHolder = &levelMusic;
    health.huntingMusicHolder = &huntMusic;
    health.playerGethit = world.system<eb::SoundLibrary>().find("playerGetHit");
    health.differentHealtNumbers = 10;
    health.healthBackTid = 5;
    house.player = &player;
    house.mover = &mover;
    house.health = &health;

    house.mother = buildMother(world, EnemyTestHouse::roomCenter(2, 1));
    house.baby = buildBaby(world, EnemyTestHouse::roomCenter(2, 0));
    // monster is set to one figure, the baby, so this line must follow buildBaby, which fills
    // root.
    health.monster = house.baby.root;
    return house;
}

// Only registers the builder; the house is made when the function runs on the world it is given.
// The returned pointers are dropped, while the objects stay in that world.
void registerEnemiesTestScene(eb::World& world) {
    world.scenes.add(kEnemiesTestScene, [](eb::World& w) { buildEnemyTestHouse(w); });
}

}  // namespace game
