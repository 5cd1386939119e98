#pragma once
// The level "Scene" loaded from its file into a test world, as the app loads it: the component
// classes by name, the scene files registered and "Scene" loaded (its sounds, pictures, meshes
// and baked navigation mesh from the content the build made).

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace game::test {

inline const char* kScenesFolder = "content/scenes";  // tests run in the source tree

class HouseLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        eb::registerEngineComponents();
        game::registerGameComponents();
        eb::SceneFiles::registerAll(t.world, kScenesFolder);
        ASSERT_TRUE(t.world.scenes.has("Scene"));
        t.world.scenes.loadNow("Scene");
        t.step();  // created, scene start, first frame
        ASSERT_NE(t.world.find("Player"), nullptr) << "the level was not built";
    }

    eb::SceneObject& find(const std::string& name) {
        eb::SceneObject* o = t.world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    eb::TestWorld t;
};

}  // namespace game::test
