#pragma once

namespace eb {

// The screen (or window) size in pixels; the platform layer keeps it current.
struct Screen {
    int width = 1920;
    int height = 1080;
};

}  // namespace eb
