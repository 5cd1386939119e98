#pragma once
// One run of the game, of every kind: a driver of input (the player's devices, a recording, a
// bot) and a presenter (a window, or nothing), chosen apart by the command line. run() is the
// one loop:
//
//   the first scene is checked, the frame time and the seed set, the presenter opened (the
//   screen size known), the driver prepared, the first scene loaded (a refused scene ends the
//   run), the driver started, --record and --trace started; then each frame:
//     presenter.beginFrame   the platform's events: window and app events, the devices' input
//                            (while the app is away, eb::AppLife, nothing else runs)
//     driver.beforeFrame     this frame's input from a recording or a bot
//     world.step()           the frame itself (engine/core/World.h)
//     presenter.endFrame     the frame shown
//     pace                   a real-time frame lasts at least the shortest frame time
//   until the driver is done, the host asks to quit, the window closes or the frames run out;
//   then --record and --trace are written, the presenter closes (--screenshot) and the driver
//   reports (the bot's outcome).

#include <chrono>
#include <memory>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/Presenter.h"

namespace eb {
class World;
}

namespace app {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;  // when neither --dt nor the driver says
inline constexpr std::chrono::milliseconds kAwayPoll{50};  // how often an app away looks for its return

class Session {
public:
    Session(eb::World& world, Options options, std::unique_ptr<InputDriver> driver, std::unique_ptr<Presenter> presenter);

    RunReport run();
    InputDriver& driver() { return *driver_; }

private:
    void pace(double frameStartSeconds) const;

    eb::World& world_;
    Options options_;
    std::unique_ptr<InputDriver> driver_;
    std::unique_ptr<Presenter> presenter_;
};

// The driver the command line asks for; nothing, with the reason, when it cannot be had (a
// refused recording). A replay takes its recording's scene, seed and length into options.
std::unique_ptr<InputDriver> makeDriver(eb::World& world, Options& options, std::string& error);
std::unique_ptr<Presenter> makePresenter(const Options& options);

// The screens' language (--lang, else the setting, else the system's locale) and the safe
// area (--safe-area, else the setting; on the phone the host activity's cut-out before the setting).
void chooseLanguageAndSafeArea(eb::World& world, const Options& options);

// The whole run as the command line asks for it; its lines and exit status.
RunReport runSession(eb::World& world, Options options);

}  // namespace app
