// The same game on every CPU the game ships for: the enemies' test house, the player walking a
// slow loop through its rooms and doors, the mother and the baby at their rounds and at him.
// Every five seconds the player, the two enemies and his health are compared with the marks
// an x86-64 build made (data/EnemiesTest.marks).
//
// On x86-64 the run repeats to the last bit. Debian's arm64 builds of Bullet, Detour and libm
// fuse multiplies and adds, so there the same steps round a little differently: over these 30 s
// the places drift by up to 0.02 mm. The marks must hold within kDrift, 50 times that.
//
// After an intended change to the house, the enemies or the walk, write the marks again:
//   EIGHTBOOKS_WRITE_MARKS=1 build/default/tests/game_enemies_tests --gtest_filter='SameGame*'
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/CharacterMover.h"
#include "engine/testing/SourceTree.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

constexpr int kMarkFrames = 300;  // five seconds
constexpr int kMarks = 6;
constexpr float kWalkSpeed = 2.5f;       // metres a second
constexpr float kTurnDegrees = 24.0f;    // a second: a loop of 15 s

constexpr float kDrift = 1e-3f;  // metres, and points of health

struct Mark {
    glm::vec3 player{0}, mother{0}, baby{0};
    float health = 0;
};

std::string marksPath() { return (eb::testing::sourceTree() / "tests/game/enemies/data/EnemiesTest.marks").string(); }

std::vector<Mark> play() {
    eb::TestWorld t;
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    registerGameComponents();
    const eb::SceneBuild built = eb::loadScene(t.world, "test/EnemiesTest");
    EXPECT_TRUE(built.ok()) << eb::faultsText(built);
    eb::SceneObject* player = t.world.find("Player");
    eb::SceneObject* mother = t.world.find("Mother");
    eb::SceneObject* baby = t.world.find("Baby");
    if (!player || !mother || !baby) return {};
    auto& mover = *player->get<eb::CharacterMover>();
    const float dt = t.world.time.fixedFrameTime;
    std::vector<Mark> marks;
    for (int frame = 1; frame <= kMarks * kMarkFrames; ++frame) {
        const float heading = glm::radians(kTurnDegrees) * static_cast<float>(frame) * dt;
        mover.move(glm::vec3(std::sin(heading), -0.5f, std::cos(heading)) * kWalkSpeed * dt);
        t.step();
        if (frame % kMarkFrames == 0)
            marks.push_back({player->transform.position(), mother->transform.position(), baby->transform.position(),
                             player->get<PlayerHealth>()->health});
    }
    return marks;
}

std::vector<Mark> read(const std::string& path) {
    std::ifstream in(path);
    std::vector<Mark> marks;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Mark m;
        for (glm::vec3* v : {&m.player, &m.mother, &m.baby}) fields >> v->x >> v->y >> v->z;
        fields >> m.health;
        if (fields) marks.push_back(m);
    }
    return marks;
}

void write(const std::string& path, const std::vector<Mark>& marks) {
    std::ofstream out(path);
    out << "# player xyz, mother xyz, baby xyz, health; every 5 s of tests/game/enemies/SameGameOnEveryCpuTest.cpp\n";
    out.precision(9);
    for (const Mark& m : marks) {
        for (const glm::vec3& v : {m.player, m.mother, m.baby}) out << v.x << ' ' << v.y << ' ' << v.z << ' ';
        out << m.health << '\n';
    }
}

TEST(SameGameOnEveryCpuTest, TheHouseRunsAsOnX86) {
    const std::vector<Mark> marks = play();
    ASSERT_EQ(marks.size(), std::size_t(kMarks));
    if (std::getenv("EIGHTBOOKS_WRITE_MARKS")) {
        write(marksPath(), marks);
        GTEST_SKIP() << "wrote " << marksPath();
    }
    const std::vector<Mark> expected = read(marksPath());
    ASSERT_EQ(expected.size(), marks.size()) << marksPath() << " holds no whole run";
    // The run means something only if they meet: a chase and a hit.
    EXPECT_LT(expected.back().health, 100.0f);
    for (int i = 0; i < kMarks; ++i) {
        SCOPED_TRACE("at " + std::to_string((i + 1) * 5) + " s");
        EXPECT_LE(glm::distance(marks[i].player, expected[i].player), kDrift);
        EXPECT_LE(glm::distance(marks[i].mother, expected[i].mother), kDrift);
        EXPECT_LE(glm::distance(marks[i].baby, expected[i].baby), kDrift);
        EXPECT_NEAR(marks[i].health, expected[i].health, kDrift);
    }
}

}  // namespace
}  // namespace game
