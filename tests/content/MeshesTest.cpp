// The figures the build made: found by content name, drawable, painted from the palette, and
// shaped and hinged as their parts say (feet on the ground, arms hanging from the shoulder,
// faces to +z).

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"
#include "tests/content/ContentList.h"

namespace eb {
namespace {

using contenttest::Entry;

// Starts inside out, so the first point sets both corners. A mesh without points stays that way,
// with lo above hi.
struct Bounds {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

Bounds bounds(const Mesh& m) {
    Bounds b;
    for (const auto& p : m.positions) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

class MeshesTest : public ::testing::Test {
protected:
    TestWorld t;
    // Taken from the world above, so it must stay declared after it: members are built in the
    // order they are declared.
    MeshLibrary& library = t.world.system<MeshLibrary>();

    // A missing mesh is reported under its name and gives inside-out bounds, so the test goes on
    // and further checks may fail with it. ASSERT cannot be used here, as it needs a function that
    // returns nothing.
    Bounds of(const std::string& name) {
        const MeshRef m = library.find(name);
        EXPECT_NE(m, nullptr) << name;
        return m ? bounds(*m) : Bounds{};
    }
};

TEST_F(MeshesTest, EachIsFoundByNameDrawableAndPaintedFromThePalette) {
    const auto list = contenttest::readList("meshes", "meshes.txt");
    // A list that cannot be opened reads as empty, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(list.size(), 15u) << "meshes.txt in " << contentFolder("meshes");
    const TextureLibrary::Entry* palette = t.world.system<TextureLibrary>().find("figurePalette");
    ASSERT_NE(palette, nullptr);
    for (const Entry& e : list) {
        SCOPED_TRACE(e.name);
        const MeshRef m = library.find(e.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->problem(), "");
        // The first word after the name is the triangle count. A line without it throws, which
        // fails the test.
        EXPECT_EQ(m->triangleCount(), static_cast<std::size_t>(e.number(0)));
        EXPECT_LT(m->triangleCount(), 20000u) << "too heavy for a phone";
        // The loops here and in the tests below read a vertex's uv by the same index as its
        // position.
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        // The eighth word after the name says what the figure is painted from; those with another
        // picture are not held to the swatches.
        if (e.words.at(7) != "palette") continue;
        for (const glm::vec2& uv : m->uvs) {
            // every vertex at the middle of a swatch, so filtering never mixes two colours
            const float swatch = uv.x * static_cast<float>(palette->image.width) / static_cast<float>(palette->image.height);
            // The palette is one row of square swatches, so width over height is their number.
            // With 16 of them, u = 3.5/16 gives 3.5, and the fraction 0.5 is the middle of the
            // fourth.
            ASSERT_NEAR(swatch - std::floor(swatch), 0.5f, 1e-3f);
            ASSERT_FLOAT_EQ(uv.y, 0.5f);
        }
    }
}

// Each part is measured in its own space, with its pivot at the origin. The heights written here
// place a part on its body, so they must agree with where the figure's parts are hung.
TEST_F(MeshesTest, PartsMeetAtTheirPivots) {
    const Bounds body = of("motherBody"), head = of("motherHead"), arm = of("motherArm");
    EXPECT_NEAR(body.lo.y, 0, 0.01f);                          // stands on the ground
    EXPECT_NEAR(body.hi.y, 1.95f, 0.06f);                      // the neck reaches the head's pivot
    // With the head's pivot 1.92 above the ground, its top must rise more than 0.18 over the
    // pivot.
    EXPECT_GT(1.92f + head.hi.y, 2.1f) << "the mother is taller than the player";
    EXPECT_NEAR(arm.hi.y, 0.06f, 0.02f);                       // hangs from the shoulder
    EXPECT_GT(-arm.lo.y, 1.1f) << "long arms";
    EXPECT_NEAR(arm.lo.x, -arm.hi.x, 1e-3f) << "one arm mesh serves both sides";

    const Bounds baby = of("babyBody"), babyArm = of("babyArm"), babyJaw = of("babyJaw");
    EXPECT_NEAR(baby.lo.y, 0, 0.01f);
    EXPECT_LT(baby.hi.y, 0.5f) << "crawls low";
    // The shoulder is 0.32 up, so the arm's lowest point must lie between 0.29 and 0.35 below its
    // pivot.
    EXPECT_NEAR(0.32f + babyArm.lo.y, 0, 0.03f) << "the hand reaches the floor from the shoulder";
    EXPECT_NEAR(babyArm.lo.x, -babyArm.hi.x, 1e-3f);
    EXPECT_LT(babyJaw.hi.y, 0.03f) << "the jaw hangs below its hinge";
    EXPECT_GT(babyJaw.hi.z, 0.15f) << "and reaches forward";

    const Bounds velmora = of("velmoraBody");
    EXPECT_GT(velmora.lo.y, 0.01f) << "she floats";
    EXPECT_GT(velmora.hi.y, 1.7f);

    for (const char* lying : {"book", "key"}) EXPECT_NEAR(of(lying).lo.y, 0, 1e-3f) << lying << " lies on what holds it";
    const Bounds hatch = of("washerHatch");
    // All of the hatch lies to one side of x = 0, so a turn about the y axis swings it like a
    // door.
    EXPECT_NEAR(hatch.lo.x, 0, 1e-3f) << "the hinge at the origin";
    EXPECT_NEAR(hatch.hi.y, -hatch.lo.y, 1e-3f);
}

TEST_F(MeshesTest, TheHatchShowsItsWholePictureOnItsFront) {
    const MeshRef hatch = library.find("washerHatch");
    ASSERT_NE(hatch, nullptr);
    // Starts inside out, so if no vertex faces the front the checks below fail. Front means a
    // normal within about 26 degrees of +z, which leaves out the rim and the back.
    glm::vec2 lo(1), hi(0);
    for (std::size_t i = 0; i < hatch->positions.size(); ++i)
        if (hatch->normals[i].z > 0.9f) {
            lo = glm::min(lo, hatch->uvs[i]);
            hi = glm::max(hi, hatch->uvs[i]);
        }
    EXPECT_NEAR(lo.x, 0, 0.01f);
    EXPECT_NEAR(lo.y, 0, 0.01f);
    EXPECT_NEAR(hi.x, 1, 0.01f);
    EXPECT_NEAR(hi.y, 1, 0.01f);
}

TEST_F(MeshesTest, FacesLookDownPlusZ) {
    // The eyes (the darkest swatch) sit in front of each head's middle.
    const TextureLibrary::Entry* palette = t.world.system<TextureLibrary>().find("figurePalette");
    ASSERT_NE(palette, nullptr);
    // Whole division is enough, the swatches being square.
    const float swatches = static_cast<float>(palette->image.width / palette->image.height);
    float eye = -1;
    // Tries the middle of each swatch for the eyes' exact colour, so repainting them in the
    // palette means changing it here too. What is kept is the swatch's u: the fourth of 16 gives
    // 3.5/16, about 0.219.
    for (float s = 0; s < swatches; ++s)
        if (palette->image.pixel(static_cast<int>((s + 0.5f) * static_cast<float>(palette->image.height)), 1) == glm::vec4(4 / 255.0f, 2 / 255.0f, 2 / 255.0f, 1))
            eye = (s + 0.5f) / swatches;
    ASSERT_GT(eye, 0) << "the eyes' swatch";
    for (const char* name : {"motherHead", "babyHead", "velmoraBody", "washerHead", "flyingMother"}) {
        SCOPED_TRACE(name);
        const MeshRef m = library.find(name);
        ASSERT_NE(m, nullptr);
        const Bounds b = bounds(*m);
        double z = 0;
        int count = 0;
        // Since palette vertices sit at the middle of their swatch, u alone tells which ones are
        // the eyes'.
        for (std::size_t i = 0; i < m->positions.size(); ++i)
            if (std::abs(m->uvs[i].x - eye) < 1e-3f) z += m->positions[i].z, ++count;
        ASSERT_GT(count, 0);
        // The eyes' mean depth is held against the middle of the whole mesh's box, which for a
        // full figure takes in the body as well.
        EXPECT_GT(z / count, 0.5 * (b.lo.z + b.hi.z));
    }
}

TEST_F(MeshesTest, TheGiantHeadWearsItsPaintedFaceOnItsFront) {
    // Its own picture: the middle of the face (the picture's middle) lies on the front of the
    // skull, the hair (one point at the picture's top) mostly behind it.
    const MeshRef head = library.find("giantHead");
    ASSERT_NE(head, nullptr);
    const Bounds b = bounds(*head);
    const float middle = 0.5f * (b.lo.z + b.hi.z);
    double faceZ = 0, hairZ = 0;
    int face = 0, hair = 0;
    for (std::size_t i = 0; i < head->positions.size(); ++i) {
        const glm::vec2 uv = head->uvs[i];
        // Hair is asked first, so no vertex counts as both. The face is a small disc of the
        // picture, and only where the surface looks forward, within 60 degrees of +z.
        if (uv.y < 0.02f) {
            hairZ += head->positions[i].z, ++hair;
        } else if (glm::length(uv - glm::vec2(0.5f, 0.55f)) < 0.12f && head->normals[i].z > 0.5f) {
            faceZ += head->positions[i].z, ++face;
        }
    }
    // Enough vertices for each mean to say something, and no division by zero.
    ASSERT_GT(face, 20);
    ASSERT_GT(hair, 20);
    // For a head reaching from z = -1 to 1, the middle is 0 and the face must lie beyond 0.3 on
    // average.
    EXPECT_GT(faceZ / face, middle + 0.3f * (b.hi.z - middle)) << "the face looks down +z";
    EXPECT_LT(hairZ / hair, faceZ / face - 0.5f);
    const TextureLibrary::Entry* skin = t.world.system<TextureLibrary>().find("giantHeadFace");
    ASSERT_NE(skin, nullptr);
    // Read two rows below the picture's top edge, half way across.
    const glm::vec4 hairColour = skin->image.pixel(skin->image.width / 2, 2);
    EXPECT_LT(hairColour.x + hairColour.y + hairColour.z, 0.3f) << "the hair's point of the picture is dark";
}

}  // namespace
}  // namespace eb
