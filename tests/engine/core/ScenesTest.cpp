#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

struct Carrier : Behaviour {
    int value = 0;
    void created() override { object().surviveLoads(); }
};

// Asks for a load in the middle of its frame and notes whether the scene changed at once.
struct Loader : Behaviour {
    std::string target;
    bool* sceneChangedAtOnce = nullptr;  // outside: the loader dies with its scene
    void frame() override {
        if (target.empty()) return;
        world().scenes.load(target);
        *sceneChangedAtOnce = world().scenes.activeName() == target;
        target.clear();
    }
};

// Lives through every load and owns the fixture's after-load callback.
struct Watcher : Behaviour {};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        menuIndex = t.world.scenes.add("Menu", [](World& w) { w.create("MenuCamera"); });
        levelIndex = t.world.scenes.add("Scene", [](World& w) {
            w.create("LevelCamera");
            w.create("Holder").add<Carrier>();
        });
        auto& watcher = t.world.create("Watcher");
        watcher.surviveLoads();
        t.world.scenes.onLoaded([this](int index) { loadedIndices.push_back(index); }, &watcher.add<Watcher>());
    }
    TestWorld t;
    int menuIndex = -1, levelIndex = -1;
    std::vector<int> loadedIndices;
};

TEST_F(ScenesTest, LoadRequestedMidFrameTakesEffectAfterTheFrame) {
    t.world.scenes.loadNow("Menu");
    auto& loader = t.world.find("MenuCamera")->add<Loader>();
    bool changedAtOnce = true;
    loader.target = "Scene";
    loader.sceneChangedAtOnce = &changedAtOnce;
    t.step();
    EXPECT_FALSE(changedAtOnce);
    EXPECT_EQ(t.world.scenes.activeName(), "Scene");
    EXPECT_EQ(t.world.find("MenuCamera"), nullptr);
    EXPECT_NE(t.world.find("LevelCamera"), nullptr);
    EXPECT_EQ(loadedIndices, (std::vector<int>{menuIndex, levelIndex}));
}

TEST_F(ScenesTest, SurvivorsKeepTheirState) {
    t.world.scenes.loadNow("Scene");
    t.step();
    auto* carrier = t.world.find("Holder")->get<Carrier>();
    carrier->value = 42;
    Handle<Carrier> kept = carrier;
    t.world.scenes.load("Menu");
    t.step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value, 42);
    EXPECT_EQ(t.world.find("LevelCamera"), nullptr);

    // Each load of the level adds one more holder; the first keeps its value.
    t.world.scenes.load("Scene");
    t.step();
    EXPECT_EQ(t.world.findAll<Carrier>().size(), 2u);
    EXPECT_EQ(kept->value, 42);
}

TEST_F(ScenesTest, UnknownSceneIsAnErrorAndChangesNothing) {
    t.world.scenes.loadNow("Menu");
    t.world.scenes.load("Nowhere");
    t.step();
    EXPECT_EQ(t.world.scenes.activeName(), "Menu");
    EXPECT_NE(t.world.find("MenuCamera"), nullptr);
    EXPECT_TRUE(t.logged("cannot load scene 'Nowhere'"));
    EXPECT_EQ(loadedIndices, (std::vector<int>{menuIndex}));
}

TEST_F(ScenesTest, OwnedLoadCallbackEndsWithItsOwner) {
    auto& ownerObject = t.world.create("Owner");
    ownerObject.surviveLoads();
    auto& owner = ownerObject.add<Carrier>();
    std::vector<int> ownedCalls;
    t.world.scenes.onLoaded([&](int index) { ownedCalls.push_back(index); }, &owner);
    t.world.scenes.loadNow("Menu");
    t.world.scenes.loadNow("Scene");
    EXPECT_EQ(ownedCalls, (std::vector<int>{menuIndex, levelIndex}));

    t.world.destroyNow(ownerObject);
    t.world.scenes.loadNow("Menu");
    EXPECT_EQ(ownedCalls.size(), 2u) << "the callback went with its owner";
    EXPECT_EQ(loadedIndices.size(), 3u) << "a callback whose owner lives runs on every load";
}

// A behaviour that captured itself in an after-load callback and then went away: the
// callback must go with it, or the next load runs it on freed memory.
template <class S>
concept CanRegisterWithoutOwner = requires(S& s, typename S::LoadedCallback cb) { s.onLoaded(cb); };

struct SelfCapturing : Behaviour {
    int* calls = nullptr;
    void created() override {
        world().scenes.onLoaded([this](int) { ++*calls; }, this);
    }
};

TEST_F(ScenesTest, EveryLoadCallbackHasAnOwnerAndDiesWithIt) {
    EXPECT_FALSE(CanRegisterWithoutOwner<Scenes>) << "an unowned callback outlives whatever it captured";

    t.world.scenes.loadNow("Menu");
    int calls = 0;
    t.world.create("Listener").add<SelfCapturing>().calls = &calls;
    t.step();
    t.world.scenes.loadNow("Scene");  // the listener dies with the menu, before the callbacks
    t.world.scenes.loadNow("Menu");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(loadedIndices, (std::vector<int>{menuIndex, levelIndex, menuIndex}));
}

// Loads a scene at once from its frame, which the world refuses.
struct LoadsNowFromFrame : Behaviour {
    void frame() override { world().scenes.loadNow("Scene"); }
};

TEST_F(ScenesTest, LoadNowFromACallbackIsRefused) {
    // Threadsafe death tests run the binary again; under qemu-user (the ARM build) only a
    // fork works, so the ARM test preset picks "fast" through the environment.
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr) GTEST_FLAG_SET(death_test_style, "threadsafe");
    t.world.scenes.loadNow("Menu");
    t.world.create("Bad").add<LoadsNowFromFrame>();
    EXPECT_DEATH(t.step(), "Scenes::loadNow\\('Scene'\\) called while the world runs its behaviours");
}

TEST_F(ScenesTest, MarkedChildLeavesItsUnmarkedParent) {
    t.world.scenes.loadNow("Menu");
    auto& parent = t.world.create("Parent");
    auto& child = t.world.create("Child", &parent);
    child.transform.setLocalPosition({1, 2, 3});
    child.surviveLoads();
    t.world.scenes.loadNow("Scene");
    EXPECT_EQ(t.world.find("Parent"), nullptr);
    ASSERT_NE(t.world.find("Child"), nullptr);
    EXPECT_EQ(t.world.find("Child")->transform.position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace eb
