// The walls' coarse depth hides only what lies wholly behind them: never what shows beside
// them, through a gap between two of them, in front of them, or what reaches the eye.

#include "engine/render/OcclusionBuffer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace eb {
namespace {

glm::mat4 boxAt(glm::vec3 centre, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1), centre), size); }

TEST(OcclusionBufferTest, OnlyWhatLiesWhollyBehindTheWallsIsHidden) {
    // The eye at the origin looking down -z; a wall 5 m ahead, 4 m wide, with a doorway of
    // 1 m between its two halves at x from -0.5 to 0.5.
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) *
                                     glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    OcclusionBuffer buffer;
    buffer.begin(viewProjection);
    buffer.addBox(boxAt({-1.25f, 0, -5}, {1.5f, 3, 0.2f}));
    buffer.addBox(boxAt({1.25f, 0, -5}, {1.5f, 3, 0.2f}));
    EXPECT_EQ(buffer.occluders(), 2);
    const struct {
        const char* what;
        glm::vec3 centre, size;
        bool hidden;
    } cases[] = {
        {"a crate behind the left half", {-1.25f, 0, -8}, {0.5f, 0.5f, 0.5f}, true},
        {"a crate behind the right half, far off", {7, 0, -30}, {1, 1, 1}, true},
        {"a crate seen through the doorway", {0, 0, -8}, {0.3f, 0.3f, 0.3f}, false},
        {"a crate half behind a wall, half in the doorway", {-0.5f, 0, -8}, {0.4f, 0.4f, 0.4f}, false},
        {"a crate before the wall", {-1.25f, 0, -3}, {0.5f, 0.5f, 0.5f}, false},
        {"a crate above the wall's top", {-1.25f, 4.5f, -8}, {0.5f, 0.5f, 0.5f}, false},
        {"a crate touching the wall's back", {-1.25f, 0, -5.35f}, {0.5f, 0.5f, 0.5f}, true},
        {"the floor running from under the eye", {0, -1.6f, -20}, {8, 0.1f, 40}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buffer.hidden(boxAt(c.centre, c.size), glm::vec3(-0.5f), glm::vec3(0.5f)), c.hidden) << c.what;

    // With nothing drawn, nothing is hidden.
    buffer.begin(viewProjection);
    EXPECT_FALSE(buffer.hidden(boxAt({-1.25f, 0, -8}, {0.5f, 0.5f, 0.5f}), glm::vec3(-0.5f), glm::vec3(0.5f)));
}

TEST(OcclusionBufferTest, AWallReachingBehindTheEyeStillHides) {
    // Walking along a corridor: its side wall starts behind the eye and runs ahead on the left.
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) *
                                     glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    OcclusionBuffer buffer;
    buffer.begin(viewProjection);
    buffer.addBox(boxAt({-1, 0, -5}, {0.2f, 6, 20}));  // from z = 5 behind to z = -15 ahead
    EXPECT_TRUE(buffer.hidden(boxAt({-4, 0, -8}, {1, 1, 1}), glm::vec3(-0.5f), glm::vec3(0.5f))) << "the room beyond it";
    EXPECT_FALSE(buffer.hidden(boxAt({0, 0, -8}, {0.5f, 0.5f, 0.5f}), glm::vec3(-0.5f), glm::vec3(0.5f))) << "the corridor";
}

// Under a ceiling that runs from behind the eye to the far end, a floor a metre above it
// shows nowhere, though its bounds reach 30 m across, far wider than the view.
TEST(OcclusionBufferTest, TheFloorAboveTheCeilingIsHiddenWhole) {
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) *
                                     glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    OcclusionBuffer buffer;
    buffer.begin(viewProjection);
    buffer.addBox(boxAt({0, 1.5f, -20}, {60, 0.2f, 60}));  // the ceiling, from z = 10 to -50
    EXPECT_TRUE(buffer.hidden(boxAt({0, 2.5f, -9}, {30, 0.2f, 6}), glm::vec3(-0.5f), glm::vec3(0.5f))) << "the floor above";
    EXPECT_FALSE(buffer.hidden(boxAt({0, -1.6f, -10}, {30, 0.2f, 40}), glm::vec3(-0.5f), glm::vec3(0.5f))) << "the floor below";
}

}  // namespace
}  // namespace eb
