// The renderer's lists of what is on hold exactly what a walk of the scene would find, in the
// same order, whatever is shown, hidden, switched, added or destroyed between frames.

#include "engine/render/RenderScene.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/SpotLight.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Compares whole vectors of pointers, so a missing entry, an extra one, a duplicate or the right
// ones in another order all fail. The label goes into the failure message because the same check
// runs after every change.
template <class T>
void expectSameAsAWalk(World& world, const std::vector<T*>& listed, const char* what) {
    EXPECT_EQ(listed, world.findAll<T>()) << what;
}

TEST(RenderSceneTest, TheListsMatchAWalkOfTheSceneInOrderThroughEveryChange) {
    TestWorld t;
    auto& a = t.world.create("A");
    auto& b = t.world.create("B");
    auto& c = t.world.create("C", &b);
    // C hangs under B, so hiding B must also take C's renderer off the list, although C itself is
    // never switched.
    auto& d = t.world.create("D");
    auto& ra = a.add<MeshRenderer>(PrimitiveShape::Box);
    auto& pb = b.add<PointLight>();
    c.add<MeshRenderer>(PrimitiveShape::Box);
    d.add<SpotLight>();
    d.add<MeshRenderer>(PrimitiveShape::Box);
    RenderScene& scene = t.world.system<RenderScene>();

    // The changes run in this order on one world and add up: each starts from what the earlier
    // ones left. A lambda must not touch what an earlier one destroyed, as the references to pb
    // and c dangle from then on.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as made", [] {}},
        {"a parent hidden", [&] { b.setActive(false); }},
        {"shown again", [&] { b.setActive(true); }},
        {"a renderer switched off", [&] { ra.setEnabled(false); }},
        {"and on again, keeping its place", [&] { ra.setEnabled(true); }},
        {"a second renderer on the first object, before the others", [&] { a.add<MeshRenderer>(PrimitiveShape::Sphere); }},
        {"a light destroyed", [&] { t.world.destroy(pb); }},
        {"a child moved under another object", [&] { c.transform.setParent(&a.transform); }},
        {"a renderer on a child destroyed with its object", [&] { t.world.destroy(c); }},
        {"a light added to an old object", [&] { b.add<PointLight>(); }},
        {"a spot light hidden with its object", [&] { d.setActive(false); }},
        {"a new object", [&] { t.world.create("E").add<MeshRenderer>(PrimitiveShape::Box); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The lists are compared only after a step, so each change has had a frame to reach them.
        t.step();
        expectSameAsAWalk(t.world, scene.meshRenderers(), what);
        expectSameAsAWalk(t.world, scene.pointLights(), what);
        expectSameAsAWalk(t.world, scene.spotLights(), what);
    }
    // Five renderers were made: two on A and one each on C, D and E. C was destroyed and D is
    // hidden, which leaves three.
    EXPECT_EQ(scene.meshRenderers().size(), 3u) << "A's two and E's";
    EXPECT_TRUE(scene.spotLights().empty());
}

}  // namespace
}  // namespace eb
