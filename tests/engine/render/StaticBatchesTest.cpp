// Mesh renderers that stand still and share a material are merged per cell, in world space;
// what is driven, moves, changes or goes off is drawn alone.

#include "engine/render/StaticBatches.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

class StaticBatchesTest : public ::testing::Test {
protected:
    MeshRenderer& box(const char* name, glm::vec3 at, glm::vec4 color = {1, 1, 1, 1}) {
        auto& object = t.world.create(name);
        object.transform.setPosition(at);
        auto& r = object.add<MeshRenderer>(PrimitiveShape::Box);
        r.material.color = color;
        return r;
    }
    void update() { batches.update(t.world.system<RenderScene>().meshRenderers()); }

    TestWorld t;
    StaticBatches batches;
};

TEST_F(StaticBatchesTest, BoxesOfOneLookInOneCellBecomeOneMeshInWorldSpace) {
    MeshRenderer& a = box("A", {1, 0.5f, 1});
    MeshRenderer& b = box("B", {3, 0.5f, 1});
    box("C", {2, 2.5f, 1});
    MeshRenderer& red = box("Red", {2, 0.5f, 3}, {1, 0, 0, 1});       // its own look: alone
    MeshRenderer& far = box("Far", {2 + 3 * StaticBatches::kCell, 0.5f, 1});  // another cell: alone
    b.transform().setLocalScale({2, 1, 1});
    update();
    ASSERT_EQ(batches.batches().size(), 1u);
    const StaticBatches::Batch& batch = batches.batches()[0];
    EXPECT_EQ(batch.members, 3u);
    EXPECT_TRUE(batches.merged(&a));
    EXPECT_FALSE(batches.merged(&red));
    EXPECT_FALSE(batches.merged(&far));
    EXPECT_EQ(batch.mesh->positions.size(), 3 * a.mesh->positions.size());
    EXPECT_EQ(batch.mesh->indices.size(), 3 * a.mesh->indices.size());
    // The bounds of the three boxes where they stand (B twice as wide).
    EXPECT_EQ(batch.low, glm::vec3(0.5f, 0, 0.5f));
    EXPECT_EQ(batch.high, glm::vec3(4, 3, 1.5f));
    EXPECT_TRUE(batch.mesh->problem().empty()) << batch.mesh->problem();
}

TEST_F(StaticBatchesTest, WhatMovesOrChangesLeavesItsBatchForGood) {
    struct Case {
        const char* what;
        void (*change)(MeshRenderer&);
    };
    const Case cases[] = {
        {"moved", [](MeshRenderer& r) { r.transform().setPosition({1.5f, 0.5f, 1}); }},
        {"recoloured", [](MeshRenderer& r) { r.material.color = {0, 1, 0, 1}; }},
        {"given another picture", [](MeshRenderer& r) { r.material.mainTexture = "planks"; }},
        {"given another mesh", [](MeshRenderer& r) { r.mesh = Mesh::primitive(PrimitiveShape::Sphere); }},
        {"driven by an animation", [](MeshRenderer& r) { r.object().addDriver(); }},
        {"switched off", [](MeshRenderer& r) { r.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.world.unloadScene();
        batches.clear();
        MeshRenderer& a = box("A", {1, 0.5f, 1});
        MeshRenderer& b = box("B", {3, 0.5f, 1});
        MeshRenderer& c3 = box("C", {2, 2.5f, 1});
        update();
        ASSERT_TRUE(batches.merged(&a));
        c.change(a);
        update();
        EXPECT_FALSE(batches.merged(&a));
        ASSERT_EQ(batches.batches().size(), 1u);
        EXPECT_EQ(batches.batches()[0].members, 2u);
        EXPECT_TRUE(batches.merged(&b) && batches.merged(&c3));
        update();  // standing still again, it stays alone
        EXPECT_FALSE(batches.merged(&a));
    }
}

// A door's leaf and panels under its animated hinge: merged in the hinge's space, they swing
// with it as one; a panel that moves on the leaf leaves them.
TEST_F(StaticBatchesTest, ThePiecesOfAMovingObjectMergeInItsSpaceAndMoveWithIt) {
    auto& hinge = t.world.create("Hinge");
    hinge.transform.setPosition({5, 0, 5});
    hinge.addDriver();
    MeshRenderer* pieces[3];
    for (int i = 0; i < 3; ++i) {
        auto& piece = t.world.create("Piece", &hinge);
        piece.transform.setLocalPosition({0.5f, 0.5f + static_cast<float>(i), 0});
        pieces[i] = &piece.add<MeshRenderer>(PrimitiveShape::Box);
    }
    MeshRenderer& wall = box("Wall", {1, 0.5f, 1});
    box("Wall too", {2, 0.5f, 1});
    update();
    ASSERT_EQ(batches.batches().size(), 2u);
    const StaticBatches::Batch* leaf = nullptr;
    for (const auto& b : batches.batches())
        if (b.anchor) leaf = &b;
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->anchor, &hinge.transform);
    EXPECT_EQ(leaf->members, 3u);
    EXPECT_EQ(leaf->low, glm::vec3(0, 0, -0.5f));  // in the hinge's space
    EXPECT_EQ(leaf->high, glm::vec3(1, 3, 0.5f));
    EXPECT_EQ(batches.occluders().size(), 2u) << "the walls hide what is behind them; what moves hides nothing";

    hinge.transform.setEulerAngles({0, 90, 0});  // the door swings
    update();
    EXPECT_EQ(batches.batches().size(), 2u);
    EXPECT_TRUE(batches.merged(pieces[0]) && batches.merged(pieces[2]) && batches.merged(&wall));

    pieces[1]->transform().setLocalPosition({0.5f, 1.7f, 0});  // a panel slides on the leaf
    update();
    EXPECT_FALSE(batches.merged(pieces[1]));
    EXPECT_TRUE(batches.merged(pieces[0]) && batches.merged(pieces[2]));
}

}  // namespace
}  // namespace eb
