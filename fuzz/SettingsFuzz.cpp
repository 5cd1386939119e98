// libFuzzer target: any bytes as the desktop host's settings file (app/desktop-host.json) are
// read by the settings reader without a crash or an exception, and give settings a host can
// use: a video delay of 0 or more, and a line on the log for anything it did not take.
//   scripts/fuzz.sh settings 300

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path: the input goes through a file, in memory where there is /dev/shm.
    static const std::string path = [] {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        return (folder / ("eb-settings-fuzz-" + std::to_string(::getpid()) + ".json")).string();
    }();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eb::Log log;
    const eb::DesktopHostSettings settings = eb::DesktopHostSettings::load(path, log);
    if (!(settings.videoDelay >= 0) || !std::isfinite(settings.videoDelay)) {
        std::fprintf(stderr, "the settings reader gave a video delay of %f\n", static_cast<double>(settings.videoDelay));
        std::abort();
    }
    // Without an object there is nothing to take: that is always said.
    if (size > 0 && log.lines().empty() && std::string(reinterpret_cast<const char*>(data), size).find('{') == std::string::npos) {
        std::fprintf(stderr, "the settings reader took a file with no object and said nothing\n");
        std::abort();
    }
    return 0;
}
