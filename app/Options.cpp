/*
 * Turns the command line into an Options value in two stages. A loop reads the arguments from left
 * to right and checks each value as it is read; checks on the finished set then refuse options
 * that cannot go together. The first fault ends the parsing with its message in error and no
 * Options, so a half-filled one never reaches the caller. Numbers, those of the safe area
 * included, go through one strict parser. The help text is written out by hand apart from the
 * screen names and the key bindings, so a new option or limit has to be entered there as well.
 */
#include "app/Options.h"
#include "engine/platform/UserSettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "app/ScreenLineup.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/KeyBindings.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T: "12x" stops at the x, short of the
// end, and an empty text or a leading space or plus sign fails at once. After "12x" out already
// holds 12, so a caller must drop the value on false; the callers here do so by returning nothing.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
    // The files themselves (device and inode, links resolved), not the names: "./run.txt" is
    // "run.txt". A file not there yet is the same only when the names resolve alike.
    std::error_code error;
    // The overload with an error code does not throw when a path cannot be looked up; the names
    // are then compared below.
    if (std::filesystem::equivalent(a, b, error)) return true;
    // A successful call clears error, so what the equivalence test left there does not count
    // against the names. If a name cannot be resolved, the files are taken as different.
    const auto fa = std::filesystem::weakly_canonical(a, error);
    if (error) return false;
    const auto fb = std::filesystem::weakly_canonical(b, error);
    return !error && fa == fb;
}

// args holds the options alone, without the program's name: reading starts at index 0 and a word
// that is no option is refused. When an option with a value is repeated, the last value holds. On
// success error is left as the caller passed it.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // The values cannot tell whether an option was given: "--seed 1" leaves the seed at its
    // default. The --replay check after the loop needs to know, so these two flags record it.
    bool seedGiven = false, dtGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option; call it once for each value. It takes whatever follows: in
        // "--frames --gles" the value is "--gles", which then fails as a number. With nothing left
        // it returns null and error reads, for example, "--frames needs a number of frames".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Help does not end the parsing, so a bad option after it is still refused.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // A negative count is refused, which leaves -1 to mean that --frames was not given.
            // Zero is accepted here and refused only together with --screenshot, below.
            if (!parseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            seedGiven = true;
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            // The range needs no test of its own: the seed is an unsigned 32-bit number, so "-1"
            // and "4294967296" already fail in parseNumber.
            if (!parseNumber(*v, o.seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            const std::string* v = value("frames a second");
            if (!v) return std::nullopt;
            // Zero skips the range test because it means no cap. A given -1 falls below 15 and is
            // refused, so that value keeps its meaning of "use the stored setting". The message
            // writes the upper limit out as a number and has to follow the constant.
            if (!parseNumber(*v, o.fps) || (o.fps != 0 && (o.fps < 15 || o.fps > eb::SettingsValues::kMaxFrameRateCap))) {
                error = "--fps takes 0 (no cap) or 15 to 1000 frames a second, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            dtGiven = true;
            const std::string* v = value("seconds per frame");
            if (!v) return std::nullopt;
            // The test for a finite number is needed because from_chars accepts "nan", and a NaN
            // would pass both range comparisons, each being false for it.
            if (!parseNumber(*v, o.dt) || !std::isfinite(o.dt) || o.dt < eb::InputRecording::kMinFrameTime ||
                o.dt > eb::InputRecording::kMaxFrameTime) {
                error = "--dt takes seconds per frame from 0.0001 to 0.25, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--scene" || a == "--until-drawn") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            // The leading dash is refused so that a forgotten name is noticed: "--scene
            // --headless" would otherwise look for a scene called "--headless" and open a window.
            if (v->empty() || v->starts_with("-")) {
                error = a + " takes the name of a scene, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--scene" ? o.scene : o.untilDrawn) = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file name");
            if (!v) return std::nullopt;
            if (v->empty() || v->starts_with("-")) {
                error = "--screenshot takes the name of the PNG file to write, not '" + *v + "'";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value("a window size such as 1280x720");
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            int w = 0, h = 0;
            // The missing 'x' is tested first, since the two substr calls rely on its position.
            // "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails because its
            // second part, "720x2", is not wholly a number.
            if (x == std::string::npos || !parseNumber(v->substr(0, x), w) || !parseNumber(v->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT, each from 64 to 8192, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            // Width and height have defaults, so this flag alone says that a size was asked for; a
            // headless run changes the world's screen only when it is set.
            o.sizeGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--bot") {
            const std::string* v = value("win, lose or newcomer");
            if (!v) return std::nullopt;
            if (*v != "win" && *v != "lose" && *v != "newcomer") {
                error = "--bot takes win, lose or newcomer, not '" + *v + "'";
                return std::nullopt;
            }
            o.bot = *v;
        } else if (a == "--debug-draw") {
            o.debugDraw = true;
        } else if (a == "--record" || a == "--replay" || a == "--trace") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            if (v->empty() || v->starts_with("-")) {
                error = a + " takes a file name, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--record" ? o.record : a == "--replay" ? o.replay : o.trace) = *v;
        } else if (a == "--settings") {
            const std::string* v = value("a folder, or none");
            if (!v) return std::nullopt;
            // "none" turns the settings off and leaves the folder empty; another value names the
            // folder and turns them on again, even after an earlier "none".
            o.keepSettings = *v != "none";
            o.settingsFolder = *v == "none" ? "" : *v;
        } else if (a == "--overrides") {
            const std::string* v = value("a folder, or none");
            if (!v) return std::nullopt;
            if (v->empty() || v->starts_with("-")) {
                error = "--overrides takes a folder, or none, not '" + *v + "'";
                return std::nullopt;
            }
            // Unlike --settings, "none" is stored as the word itself, because an empty string
            // already stands for the default folder.
            o.overrides = *v;
        } else if (a == "--audition") {
            const std::string* v = value("a content name");
            if (!v) return std::nullopt;
            if (v->empty() || v->starts_with("-")) {
                error = "--audition takes the content name of a sound, picture or figure, not '" + *v + "'";
                return std::nullopt;
            }
            o.audition = *v;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--lang") {
            const std::string* v = value("en or zh");
            if (!v) return std::nullopt;
            if (*v != "en" && *v != "zh") {
                error = "--lang takes en or zh, not '" + *v + "'";
                return std::nullopt;
            }
            o.lang = *v;
        } else if (a == "--safe-area") {
            const std::string* v = value("the edges to keep clear, such as left=120");
            if (!v) return std::nullopt;
            // parseSafeArea writes its own message into error, so nothing is added here.
            o.safeArea = parseSafeArea(*v, error);
            if (!o.safeArea) return std::nullopt;
        } else if (a == "--show") {
            const std::string* v = value("the name of a screen");
            if (!v) return std::nullopt;
            // The name is checked while parsing, and the message lists the valid ones from the
            // same screenNames() that the help text uses.
            if (!findScreen(*v)) {
                error = "--show takes one of " + screenNames() + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.show = *v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Runs that must repeat start from the defaults, unless a settings folder is named.
    if (o.settingsFolder.empty() && (!o.bot.empty() || !o.replay.empty() || !o.record.empty() || !o.screenshot.empty()))
        o.keepSettings = false;
    // The checks on combinations come after the loop so that the order of the options does not
    // matter. When several clash, the message names the first found: the scene, then the bot, then
    // the replay.
    if (!o.audition.empty() && (!o.scene.empty() || !o.bot.empty() || !o.replay.empty())) {
        error = std::string("--audition shows one asset in a scene of its own; ") +
                (!o.scene.empty() ? "--scene" : !o.bot.empty() ? "--bot" : "--replay") + " cannot be used with it";
        return std::nullopt;
    }
    if (!o.bot.empty() && !o.replay.empty()) {
        error = "--bot plays with its own touches; it cannot be used with --replay";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return std::nullopt;
    }
    if (!o.untilDrawn.empty() && o.headless) {
        error = "--until-drawn times the window's first frame of a scene; it cannot be used with --headless";
        return std::nullopt;
    }
    // Only an explicit 0 is caught; without --frames the count is still -1 and passes.
    if (!o.screenshot.empty() && o.frames == 0) {
        error = "--screenshot needs at least one frame drawn; --frames 0 draws none";
        return std::nullopt;
    }
    // The two flags are used here because "--seed 1" clashes with the recording just as another
    // seed does, though it changes nothing in the options.
    if (!o.replay.empty() && (!o.scene.empty() || seedGiven || dtGiven)) {
        error = std::string("--replay plays in the recording's own scene, seed and frame times; ") +
                (!o.scene.empty() ? "--scene" : seedGiven ? "--seed" : "--dt") + " cannot be used with it";
        return std::nullopt;
    }
    // sameFile looks at the disk, so it is asked only when both names are given.
    if (!o.record.empty() && !o.replay.empty() && sameFile(o.record, o.replay)) {
        error = "--record and --replay name the same file; the replay would be overwritten";
        return std::nullopt;
    }
    return o;
}

// Reads the parts between commas one by one; a single bad part refuses the whole text. An edge
// named twice keeps its last value.
std::optional<eb::SafeInsets> parseSafeArea(const std::string& text, std::string& error) {
    eb::SafeInsets insets;
    std::size_t at = 0;
    // The comparison includes the end of the text so that an empty part there is seen and refused,
    // as in "left=120," or an empty text. For "left=120,top=40", 15 characters long, the first
    // comma is at 8, the next part runs from 9 to 15, and at becomes 16, which ends the loop.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const std::size_t equals = part.find('=');
        float pixels = -1;
        // Without an equals sign this is the whole part, so "left" alone does find its edge; the
        // test on equals below is what refuses it.
        const std::string edge = part.substr(0, equals);
        float* target = edge == "left" ? &insets.left : edge == "right" ? &insets.right : edge == "top" ? &insets.top
                        : edge == "bottom"                                                               ? &insets.bottom
                                                                                                         : nullptr;
        // The equals sign is tested before the number is cut out, since npos + 1 wraps to 0 and
        // would read the part from its start. Writing !(pixels >= 0) refuses a NaN as well as
        // negative numbers.
        if (equals == std::string::npos || !target || !parseNumber(part.substr(equals + 1), pixels) || !(pixels >= 0) ||
            pixels > eb::SettingsValues::kMaxSafeInset) {
            error = "--safe-area takes EDGE=PIXELS[,EDGE=PIXELS...] with left, right, top or bottom and 0 to 4000 pixels, not '" +
                    text + "'";
            return std::nullopt;
        }
        *target = pixels;
        at = comma + 1;
    }
    return insets;
}

std::string usage() {
    return "usage: eightbooks [options]\n"
           "\n"
           "options:\n"
           "  --headless        run without a window (no display needed)\n"
           "  --check-scenes    load every scene file headless and print what is wrong in each\n"
           "  --frames N        stop after N frames (headless default: 600; with --screenshot: 10)\n"
           "  --dt SECONDS      fixed frame time from 0.0001 to 0.25, so a run repeats exactly (headless\n"
           "                    and bots default: 1/60)\n"
           "  --fps N           frame-rate cap: 30, 60, ... (15 to 1000), 0 for none; the frame sleeps\n"
           "                    out the rest (default: the stored setting, else none; vsync is on)\n"
           "  --seed N          seed of the random numbers (default: 1)\n"
           "  --scene NAME      start in this scene instead of the boot scene\n"
           "  --screenshot FILE draw the frames, then write the last one to FILE (PNG)\n"
           "  --size WxH        window size (default: 1280x720); headless, the screen's (default: 1920x1080)\n"
           "  --fullscreen      start in full screen\n"
           "  --debug-draw      show the debug overlay and the object browser from the start (F3 switches them)\n"
           "  --record FILE     write every frame's input (touches, keys, tilt) and frame time to FILE\n"
           "  --replay FILE     play FILE's input instead of the live one, in its scene with its seed and\n"
           "                    frame times (so --scene, --seed and --dt cannot be given with it)\n"
           "  --trace FILE      draw a top-down picture of the run to FILE (PNG): the plan, the paths\n"
           "                    of the player and the enemies, books taken, health lost\n"
           "  --gles            draw through OpenGL ES 3.0, as phones do, instead of OpenGL 3.3\n"
           "  --lang en|zh      the language of the screens (default: the stored setting, else the\n"
           "                    system's locale: Chinese for zh_*, else English)\n"
           "  --safe-area EDGE=PX[,EDGE=PX...]\n"
           "                    keep PX pixels clear at the left, right, top or bottom edge, as a phone's\n"
           "                    camera cut-out does (default: the stored setting, else none)\n"
           "  --show SCREEN     start on one screen of the game to look at it: " + screenNames() + "\n"
           "  --until-drawn SCENE\n"
           "                    stop once the first frame of SCENE is on the screen and print how long\n"
           "                    after the start that was (start-up timing)\n"
           "  --settings DIR    keep the player's settings in DIR (default: the user's settings folder;\n"
           "                    'none' keeps nothing; bots, replays, records and screenshots keep none)\n"
           "  --overrides DIR   look in DIR first for a recorded NAME.ogg or .wav, a painted NAME.png or a\n"
           "                    modelled NAME.glb or .gltf, which replace the made asset NAME (default:\n"
           "                    the folder 'overrides' in the settings folder; 'none' looks nowhere)\n"
           "  --audition NAME   play the sound NAME again and again, show the picture NAME, turn the figure\n"
           "                    NAME under the flashlight (whichever exist, overrides included)\n"
           "  --bot win|lose|newcomer\n"
           "                    the bot plays by touches: from the boot scene it taps play and easy in\n"
           "                    the menu (with --scene it starts in that level, on easy), then win\n"
           "                    takes the eight books out by the exit, lose stands in Velmora's stare;\n"
           "                    prints the outcome, status 0 when it is the one asked for; newcomer\n"
           "                    plays to win knowing only what it has seen and heard, as a person new\n"
           "                    to the house\n"
           "  --help            this text\n"
           "\n" +
           eb::KeyBindings::describe();
}

}  // namespace app
