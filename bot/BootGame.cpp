#include "bot/BootGame.h"

#include "engine/core/ProcessValues.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"

namespace bot {

PlayBot::Outcome playFromBoot(eb::World& world, PlayBot::Goal goal, MenuBot::Difficulty difficulty, double gameLimit) {
    // A fresh launch: nothing of an earlier game in this process (the intro seen, the difficulty).
    eb::ProcessValues::reset();
    MenuBot menu(world, difficulty);
    PlayBot player(world, goal);
    world.scenes.loadNow(game::kBootScene);
    // Frames enough for the limit even in the ending's slow motion, and no more.
    const long maxFrames = static_cast<long>(gameLimit / world.time.fixedFrameTime) * 4;
    for (long frame = 0; frame < maxFrames && !player.finished() && !menu.failed() && player.outcome().gameSeconds < gameLimit; ++frame) {
        if (!menu.done()) {
            menu.beforeFrame();
            if (!menu.done()) {
                world.step();
                continue;
            }
        }
        player.beforeFrame();
        world.step();
    }
    return player.outcome();
}

}  // namespace bot
