/*
 * Plays many seeded games to check that RandomBookPlace and RandomKeyPlace show exactly one of
 * three hidden objects, the one their number names, and draw the three about equally often.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/player/RandomBookPlace.h"
#include "game/player/RandomKeyPlace.h"

namespace game {
namespace {

// One game: three hidden copies, one placer; returns the place shown (0 when not exactly one).
template <class Placer>
int playOnce(std::uint32_t seed) {
    eb::TestWorld t({.seed = seed});
    eb::SceneObject* places[3];
    for (int i = 0; i < 3; ++i) {
        places[i] = &t.world.create("Place" + std::to_string(i + 1));
        places[i]->setActive(false);
    }
    auto& placer = t.world.create("Placer").add<Placer>();
    // The two placers name their fields differently, and if constexpr keeps the branch for the
    // other type from being instantiated.
    if constexpr (std::is_same_v<Placer, RandomBookPlace>) {
        placer.bookPlace1 = places[0], placer.bookPlace2 = places[1], placer.bookPlace3 = places[2];
    } else {
        placer.keyPlace1 = places[0], placer.keyPlace2 = places[1], placer.keyPlace3 = places[2];
    }
    t.step();
    int shown = 0, count = 0;
    for (int i = 0; i < 3; ++i)
        if (places[i]->activeSelf()) shown = i + 1, ++count;
    return count == 1 && shown == placer.number ? shown : 0;
}

template <class Placer>
void eachPlaceAboutAThird() {
    constexpr int kGames = 3000;
    int seen[4] = {0, 0, 0, 0};
    for (int game = 0; game < kGames; ++game) ++seen[playOnce<Placer>(static_cast<std::uint32_t>(1000 + game))];
    EXPECT_EQ(seen[0], 0) << "exactly one place shown, the one drawn";
    // With 3000 games a fair draw gives 1000 per place with a standard deviation of about 26, so
    // 90 is some 3.5 deviations. The seeds run from 1000 to 3999 every time.
    for (int place = 1; place <= 3; ++place) EXPECT_NEAR(seen[place], kGames / 3, 90) << "place " << place;
}

TEST(RandomPlaceTest, BookPlacesEachAboutAThirdOverManyGames) { eachPlaceAboutAThird<RandomBookPlace>(); }
TEST(RandomPlaceTest, KeyPlacesEachAboutAThirdOverManyGames) { eachPlaceAboutAThird<RandomKeyPlace>(); }

}  // namespace
}  // namespace game
