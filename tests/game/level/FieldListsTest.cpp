/*
 * Checks the field lists through which the game's behaviours are filled in from outside. A
 * component is made from its class name, its fields method runs with a FieldNames visitor, and the
 * names gathered there are compared with a table. A second test goes one step further and assigns
 * an object through a gathered reference, to see that the component's own handle changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldNames.h"
#include "engine/core/ComponentTypes.h"
#include "engine/gui/GuiTexture.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

// Each class is made by its name, and lists the fields that the scene and the other
// behaviours set, once each.
TEST(FieldListsTest, ClassesByNameListTheFieldsOthersSet) {
    // The classes have to be registered before the global table can make them by name.
    registerGameComponents();
    struct Case {
        const char* type;
        // Names that must be listed. A class may list more without failing, and an empty list
        // checks only that the class can be made and repeats no name.
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"PlayerHealth",
         {"monster", "playerHead", "bloodScreen", "rivenScreen", "bloodScreenVelmora", "greenBar", "playerGethit", "velmoraAnim",
          "inGameMusicHolder", "huntingMusicHolder", "screenSoundHolder", "blackScreen", "gameOverText", "gameController", "speed",
          "healthDecayRate", "healthDecayRateRiven", "healthDecayRateBlood", "differentHealtNumbers", "maxHealth", "healthBackTid",
          "fadeSpeed", "deadPlayer", "seeVelmoraFreeze", "tempBlock", "fadeMusic", "playerWon", "health", "momHuntingPlayer",
          "babyHuntingPlayer", "playerIsDead"}},
        {"NPCMovement",
         {"targetSeePoint", "targetHightPoint", "velmoraEyes", "velmoraRight", "velmoraLeft", "enemySightedSound",
          "enemySightedSoundFar", "moveSpeed", "teleportPositionXmax", "teleportPositionZmin", "minimumRange", "middleRange",
          "maximumRange", "isGaunt", "isNpcChasing", "teleportRepeating", "killTimeShortDist", "killTimeLongDist", "myState",
          "playerFlashlightOff", "velmoraSeePlayer"}},
        {"WhenScenStarts", {"playerHealth", "velmora"}},
        {"PlayMusic", {"screenSound", "volume", "fading"}},
        {"FadeHuntMusic", {"playMusic", "musicOn", "huntingMusic"}},
        {"maniacBreath", {"breathSlow", "breathFast"}},
        {"maniacScream", {"seePlayerSound", "scream"}},
        {"BetweenScenesValues", {}},
    };
    eb::TestWorld t;
    for (const Case& c : cases) {
        eb::Component* made = eb::ComponentTypes::global().make(c.type, t.world.create(c.type));
        ASSERT_NE(made, nullptr) << c.type;
        test::FieldNames names;
        made->fields(names);
        for (const char* f : c.fields) EXPECT_TRUE(names.names.count(f)) << c.type << "." << f;
        EXPECT_TRUE(names.duplicates.empty()) << c.type;
    }
}

TEST(FieldListsTest, AReferenceSetThroughTheListReachesTheHandle) {
    eb::TestWorld t;
    auto& health = t.world.create("Player").add<PlayerHealth>();
    auto& bar = t.world.create("Bar");
    auto& texture = bar.add<eb::GuiTexture>();
    test::FieldNames names;
    health.fields(names);
    // The reference is given the object Bar, not its texture, and picks the GuiTexture on it by
    // itself. An object without one makes assign return false, as the object Bare shows below.
    ASSERT_TRUE(names.refs.at("greenBar").assign(&bar, 0));
    EXPECT_EQ(health.greenBar, &texture);
    EXPECT_FALSE(names.refs.at("greenBar").assign(&t.world.create("Bare"), 0)) << "no GuiTexture there";
}

}  // namespace
}  // namespace game
