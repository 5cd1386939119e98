/*
 * Runs one session from the command line's options to a report. runSession settles the options,
 * makes the driver and presenter, and hands them to a Session, whose run holds the single frame
 * loop. Input comes from the driver, the world steps, and the presenter shows the result; the loop
 * knows neither's concrete kind. Set-up order matters, since the scene loads into a world whose
 * seed, frame time, screen and language are already set. Failures are logged or put in the report,
 * which carries the exit status.
 */
#include "app/Session.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/BotDriver.h"
#include "app/DevicesDriver.h"
#include "app/HeadlessPresenter.h"
#include "app/HostSetup.h"
#include "app/ReplayDriver.h"
#include "app/RunRecording.h"
#include "app/RunTracer.h"
#include "app/ScreenLineup.h"
#include "app/WindowPresenter.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/gui/Strings.h"
#include "engine/platform/AppLife.h"
#include "engine/platform/SafeArea.h"
#include "engine/platform/SystemLocale.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/DebugWindows.h"

namespace app {
namespace {

// A steady clock does not jump when the system time is changed; only differences between two
// readings mean anything.
double nowSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Taken as the program's statics are made, before main: start-up timing counts from here.
const double kStartSeconds = nowSeconds();

}  // namespace

Session::Session(eb::World& world, Options options, std::unique_ptr<InputDriver> driver, std::unique_ptr<Presenter> presenter)
    : world_(world), options_(std::move(options)), driver_(std::move(driver)), presenter_(std::move(presenter)) {}

RunReport Session::run() {
    RunReport report;
    eb::World& world = world_;
    const std::string scene = driver_->firstScene();
    // Both names are checked before anything opens, so a mistyped one ends the run without a
    // window. An empty name passes.
    for (const std::string& name : {scene, options_.untilDrawn})
        if (!name.empty() && !world.scenes.has(name)) {
            world.log.error("no scene named '" + name + "'");
            report.fail();
            return report;
        }
    const float driverTime = driver_->frameTime();
    // The first that applies wins: --dt, the driver's time, then the presenter's kind. A window
    // with neither gets 0, which pace takes as real time; a headless run gets 1/60 s.
    world.time.fixedFrameTime = options_.dt > 0       ? options_.dt
                                : driverTime > 0      ? driverTime
                                : presenter_->windowed() ? 0
                                                         : kHeadlessFrameTime;
    world.random.seed(options_.seed);
    const auto ownScreen = driver_->screen();
    // Set before the presenter opens, which is told to keep this size.
    if (ownScreen) world.screen = *ownScreen;
    if (!presenter_->open(world, ownScreen.has_value())) {
        report.fail();
        return report;
    }
    // Comes after open, because the window presenter points the user settings at their folder
    // there.
    chooseLanguageAndSafeArea(world, options_);
    const GameScreen* shownScreen = options_.show.empty() ? nullptr : findScreen(options_.show);
    if (shownScreen) prepareScreen(*shownScreen);

    FrameCost cost;
    driver_->prepare(world);
    // The scene files log each fault and this line when they refuse a scene.
    const std::string refused = "scene '" + scene + "' was not built";
    // Compared with the count after loading, so an earlier refusal of the same scene in this log
    // is not taken for a new one.
    const int refusedBefore = world.log.count(refused);
    world.scenes.loadNow(scene);
    std::string error;
    if (world.log.count(refused) > refusedBefore) {
        world.log.error("the scene '" + scene + "' was refused (its faults are above); nothing is run");
        report.fail();
    } else if (!startRecording(world, options_, scene, error)) {
        world.log.error(error);
        report.fail();
    } else {
        driver_->start(world);
        if (!options_.trace.empty() && driver_->tracesFromStart()) world.system<RunTracer>().start();

        // Negative means no limit. Read after the driver has started; a replay has already put its
        // length into options_.frames, so its driver is not asked here.
        const long limit = options_.frames >= 0 ? options_.frames : driver_->defaultFrames(presenter_->windowed());
        double total = 0;
        auto& life = world.system<eb::AppLife>();
        life.pausesWhenAway = driver_->pausesWhenAway();
        for (long frame = 0; limit < 0 || frame < limit;) {
            const double began = nowSeconds();
            if (!presenter_->beginFrame(world)) break;
            // The frame number is raised only below this, so time spent away uses up none of the
            // frame limit.
            if (life.away()) {  // nothing steps or draws; the events are looked at now and then
                std::this_thread::sleep_for(kAwayPoll);
                continue;
            }
            ++frame;
            driver_->beforeFrame(world);
            // Taken before the step: a scene that becomes active during a step is timed from the
            // next frame.
            const bool timed = !options_.untilDrawn.empty() && world.scenes.activeName() == options_.untilDrawn;
            const double start = nowSeconds();
            world.step();
            if (shownScreen && frame == 1) showScreen(world, *shownScreen);  // once its scene has started
            const double micros = (nowSeconds() - start) * 1e6;
            total += micros;
            cost.worstMicros = std::max(cost.worstMicros, micros);
            ++cost.frames;
            presenter_->endFrame(world);
            if (timed) {
                char line[128];
                std::snprintf(line, sizeof line, "first frame of %s drawn %.3f s after the start", options_.untilDrawn.c_str(),
                              nowSeconds() - kStartSeconds);
                report.lines.push_back(line);
                break;
            }
            pace(began);
            if (driver_->done() || hostWantsQuit(world)) break;
        }
        cost.meanMicros = cost.frames > 0 ? total / cost.frames : 0;
        finishRecording(world, options_, report);
    }
    // Also reached when the scene was refused or the recording could not start, so an opened
    // presenter is closed; the driver adds its report afterwards.
    presenter_->close(world, cost, report);
    driver_->finish(world, report);
    return report;
}

// A real-time frame shorter than a recording may hold would make its recording unplayable:
// such a frame waits out the rest. Under a frame-rate cap (--fps, else the stored setting)
// every frame lasts at least its share of a second; the wait sleeps, so a capped run leaves
// the core to the phone's other work and its battery.
void Session::pace(double frameStartSeconds) const {
    // An --fps of 0 counts as given and lifts the stored cap.
    const int cap = options_.fps >= 0 ? options_.fps : world_.system<eb::UserSettings>().values.frameRateCap;
    double shortest = cap > 0 ? 1.0 / cap : 0;
    if (world_.time.fixedFrameTime <= 0) shortest = std::max(shortest, double(eb::InputRecording::kMinFrameTime));
    // With a cap of 50 the shortest frame is 20 ms, so one that took 12 ms sleeps 8; a longer
    // frame sleeps not at all.
    const double left = shortest - (nowSeconds() - frameStartSeconds);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void chooseLanguageAndSafeArea(eb::World& world, const Options& options) {
    const eb::SettingsValues& settings = world.system<eb::UserSettings>().values;
    world.system<eb::Strings>().language = !options.lang.empty()      ? options.lang
                                           : !settings.language.empty() ? settings.language
                                                                        : eb::Strings::languageOfLocale(eb::systemLocale());
    world.system<eb::Strings>().controls = options.keyboard ? "keyboard" : "";
    const eb::SafeInsets fixed = options.safeArea ? *options.safeArea : settings.safeArea;
    // An explicit --safe-area beats the host; otherwise the setting is what followHost is given.
    if (options.safeAreaFromHost && !options.safeArea)
        world.system<eb::SafeArea>().followHost(fixed);
    else
        world.screen.safe = fixed;
}

// A replay takes precedence over a bot, and a bot over the devices.
std::unique_ptr<InputDriver> makeDriver(eb::World& world, Options& options, std::string& error) {
    if (!options.replay.empty()) return ReplayDriver::load(world, options, error);
    if (!options.bot.empty()) return std::make_unique<BotDriver>(world, options);
    return std::make_unique<DevicesDriver>(options);
}

std::unique_ptr<Presenter> makePresenter(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessPresenter>(options);
    return std::make_unique<WindowPresenter>(options);
}

RunReport runSession(eb::World& world, Options options) {
    if (options.debugDraw) {
        world.system<eb::DebugDraw>().setEnabled(true);
        world.system<eb::DebugWindows>().setShown(true);
    }
    // Done before the driver is made, since drivers read the options; a replay then puts its own
    // scene in place of this one.
    if (const GameScreen* screen = findScreen(options.show)) options.scene = screen->scene;
    std::string error;
    std::unique_ptr<InputDriver> driver = makeDriver(world, options, error);
    if (!driver) {
        RunReport report;
        report.status = 2;
        report.refusal = error;
        return report;
    }
    // The options are passed on only after makeDriver, which may have changed their scene, seed
    // and frames.
    Session session(world, options, std::move(driver), makePresenter(options));
    return session.run();
}

}  // namespace app
