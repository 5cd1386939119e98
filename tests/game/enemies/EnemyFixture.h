#pragma once
// Worlds for the enemy tests, 1/60 s frames and physics steps:
//   OpenFloorTest  a bare floor of 80 x 80 around the origin, with what each test adds;
//   EnemyHouseTest the scene "EnemiesTest": six rooms with both enemies, the door and the player;
// and the level's mother or baby added to either (addMother, addBaby).

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEye2.h"
#include "game/enemies/EnemySight.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/level/PlayerHealth.h"

namespace game::test {

inline float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class OpenFloorTest : public ::testing::Test {
protected:
    explicit OpenFloorTest(std::uint32_t seed = 1) : t(eb::TestWorldOptions{.seed = seed}) {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        auto& floor = t.world.create("Floor");
        floor.transform.setPosition({0, -0.1f, 0});
        floor.add<eb::Collider>().makeBox({80, 0.2f, 80});
    }

    // The player's capsule, standing at `at`, with its health.
    eb::SceneObject& addPlayer(glm::vec3 at) {
        auto& p = t.world.create("Player");
        p.tag = "Player";
        p.transform.setPosition(at);
        auto& mover = p.add<eb::CharacterMover>();
        mover.setRadius(0.4f);
        mover.setHeight(1.8f);
        mover.setCentre({0, 0.9f, 0});
        p.add<PlayerHealth>();
        return p;
    }

    void addWaypoints(glm::vec3 (*where)(int)) {
        for (int n = 1; n <= 14; ++n) t.world.create("Nav" + std::to_string(n)).transform.setPosition(where(n));
    }

    eb::TestWorld t;
};

// An enemy's parts the tests reach for.
struct EnemyFigure {
    eb::SceneObject* root = nullptr;    // carries the controller, the agent and the footsteps
    Chaser* controller = nullptr;       // AIfollow or AIfollow2
    EnemySight* frontEye = nullptr;     // EnemyEye or EnemyEye2
    EnemySight* backEye = nullptr;
    eb::SceneObject* strike = nullptr;  // the trigger volume that hits: maniacHandSmash
    eb::SceneObject* limb = nullptr;    // the arm or neck whose strikeClip swings it
};

// What the tests reach for in "EnemiesTest" (content/scenes/test/EnemiesTest.json).
struct EnemyTestHouse {
    static constexpr glm::vec3 kDoorway{10, 0, 5};  // the doorway with the room door, 1.6 wide

    eb::SceneObject* player = nullptr;
    eb::CharacterMover* mover = nullptr;
    PlayerHealth* health = nullptr;
    EnemyFigure mother, baby;
    eb::SceneObject* door = nullptr;  // the leaf: collider, tag, clips and OpenCloseDoor
    FadeHuntMusic* huntingMusic = nullptr;

    static glm::vec3 roomCenter(int column, int row) {
        return {(static_cast<float>(column) + 0.5f) * 10, 0, (static_cast<float>(row) + 0.5f) * 10};
    }
};

// An enemy of the scene by the parts its template gives it.
template <class Controller, class Eye>
EnemyFigure figureOf(eb::SceneObject& root) {
    EnemyFigure f;
    f.root = &root;
    f.controller = root.get<Controller>();
    f.frontEye = root.transform.find("EyeFront")->object().template get<Eye>();
    f.backEye = root.transform.find("EyeBack")->object().template get<Eye>();
    f.strike = f.controller->maniacHandSmash.get();
    f.limb = &f.strike->transform.parent()->object();
    return f;
}

// The mother or the baby of the level's templates (templates/enemies.json), added to what the
// world holds, standing at `at` facing +z.
inline EnemyFigure addEnemy(eb::World& world, const char* kind, glm::vec3 at) {
    registerGameComponents();
    eb::registerEngineComponents();
    const std::string json = std::string(R"({"include": ["../templates/enemies.json"], "objects": [{"name": ")") + kind +
                             R"(", "template": ")" + kind + R"(", "position": [)" + std::to_string(at.x) + ", " +
                             std::to_string(at.y) + ", " + std::to_string(at.z) + "]}]}";
    const eb::SceneFile file = eb::SceneFile::parse(json, std::string(kind) + " fixture", eb::sourceScenesFolder() + "/test");
    const eb::SceneBuild built = eb::SceneFiles::load(world, file, "Fixture");
    if (!built.ok()) {
        ADD_FAILURE() << eb::faultsText(built);
        return {};
    }
    eb::SceneObject& root = *built.roots.front();
    return std::string_view(kind) == "Baby" ? figureOf<AIfollow2, EnemyEye2>(root) : figureOf<AIfollow, EnemyEye>(root);
}
inline EnemyFigure addMother(eb::World& world, glm::vec3 at) { return addEnemy(world, "Mother", at); }
inline EnemyFigure addBaby(eb::World& world, glm::vec3 at) { return addEnemy(world, "Baby", at); }

// Loads "EnemiesTest" into t.world; false (with the faults) when it does not load.
inline ::testing::AssertionResult loadEnemiesTest(eb::TestWorld& t, EnemyTestHouse& house) {
    registerGameComponents();
    const eb::SceneBuild built = eb::loadScene(t.world, "test/EnemiesTest");
    if (!built.ok()) return ::testing::AssertionFailure() << eb::faultsText(built);
    house.player = t.world.find("Player");
    house.mover = house.player->get<eb::CharacterMover>();
    house.health = house.player->get<PlayerHealth>();
    house.mother = figureOf<AIfollow, EnemyEye>(*t.world.find("Mother"));
    house.baby = figureOf<AIfollow2, EnemyEye2>(*t.world.find("Baby"));
    house.door = &t.world.find("RoomDoor")->transform.find("Leaf")->object();
    house.huntingMusic = t.world.find("HuntingMusic")->get<FadeHuntMusic>();
    return ::testing::AssertionSuccess();
}

class EnemyHouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        ASSERT_TRUE(loadEnemiesTest(t, house));
    }

    AIfollow& mother() { return static_cast<AIfollow&>(*house.mother.controller); }
    AIfollow2& baby() { return static_cast<AIfollow2&>(*house.baby.controller); }
    glm::vec3 playerAt() { return house.player->transform.position(); }
    void putPlayer(glm::vec3 at) { house.player->transform.setPosition(at + glm::vec3(0, 0.05f, 0)); }

    // Steps until done() holds or the time runs out; true if it held.
    template <class F>
    bool stepUntil(float seconds, F&& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            t.step();
            if (done()) return true;
        }
        return false;
    }

    eb::TestWorld t;
    EnemyTestHouse house;
};

}  // namespace game::test
