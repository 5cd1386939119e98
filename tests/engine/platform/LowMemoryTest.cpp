// Low memory drops the content read from files that nothing holds; what is held, and what was
// made in code, stays; a dropped name is read again on its next use.
#include <gtest/gtest.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/AppLife.h"
#include "engine/render/MeshLibrary.h"

namespace eb {
namespace {

TEST(LowMemoryTest, WhatNothingHoldsIsDroppedAndReadAgain) {
    World world;
    auto& meshes = world.system<MeshLibrary>();
    auto& sounds = world.system<SoundLibrary>();
    MeshRef held = meshes.find("motherBody");
    ASSERT_TRUE(held) << "the built content";
    const auto headVertices = meshes.find("motherHead")->positions.size();  // read, then let go
    meshes.add("made", Mesh::make(PrimitiveShape::Box));
    SoundClipRef step = sounds.find("footstepDirt1");
    ASSERT_TRUE(step);
    step.reset();

    world.system<AppLife>().lowMemory();
    EXPECT_EQ(world.log.count("low memory: dropped 1 meshes and 1 sounds that nothing uses"), 1);
    EXPECT_FALSE(meshes.has("motherHead"));
    EXPECT_EQ(meshes.find("motherBody"), held) << "a held mesh stays the one its holders draw";
    EXPECT_TRUE(meshes.has("made")) << "made in code, it could not be read again";
    EXPECT_FALSE(sounds.has("footstepDirt1"));

    ASSERT_TRUE(meshes.find("motherHead"));
    EXPECT_EQ(meshes.find("motherHead")->positions.size(), headVertices);
    EXPECT_TRUE(sounds.find("footstepDirt1"));
    world.system<AppLife>().lowMemory();
    EXPECT_EQ(world.log.count("low memory: dropped 1 meshes and 1 sounds"), 2) << "read again, dropped again";
}

}  // namespace
}  // namespace eb
