#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!parseNumber(*v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            if (!parseNumber(*v, o.seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            const std::string* v = value("seconds per frame");
            if (!v) return std::nullopt;
            if (!parseNumber(*v, o.dt) || !std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1) {
                error = "--dt takes seconds per frame, more than 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string usage() {
    return "usage: eightbooks [options]\n"
           "\n"
           "options:\n"
           "  --headless        run without a window (no display needed)\n"
           "  --frames N        stop after N frames (headless default: 600)\n"
           "  --dt SECONDS      fixed frame time, so a run repeats exactly (headless default: 1/60)\n"
           "  --seed N          seed of the random numbers (default: 1)\n"
           "  --scene NAME      start in this scene instead of the boot scene\n"
           "  --help            this text\n";
}

}  // namespace app
