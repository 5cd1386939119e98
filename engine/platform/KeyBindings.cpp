/*
 * Keeps the key table and answers two questions from it: which action a pressed key stands for,
 * and what the help text says. find() and describe() both walk all(), so a row added to the table
 * reaches the lookup and the help together. The mouse and controller lines are written by hand in
 * describe() and have no rows behind them.
 */
#include "engine/platform/KeyBindings.h"

#include <algorithm>

namespace eb {

// Built at the first call and constant afterwards, so the pointers find() hands out stay good. Row
// order is also the order of the help lines.
const std::vector<KeyBinding>& KeyBindings::all() {
    static const std::vector<KeyBinding> bindings = {
        {"W", KeyAction::MoveForward, "hold the movement knob forward"},
        {"S", KeyAction::MoveBack, "hold the movement knob back"},
        {"A", KeyAction::MoveLeft, "hold the movement knob left"},
        {"D", KeyAction::MoveRight, "hold the movement knob right"},
        {"Left", KeyAction::LookLeft, "turn the view (the look stick)"},
        {"Right", KeyAction::LookRight, "turn the view (the look stick)"},
        {"Up", KeyAction::LookUp, "tilt the view (the look stick)"},
        {"Down", KeyAction::LookDown, "tilt the view (the look stick)"},
        {"E", KeyAction::Tap, "tap the middle of the screen (doors, books, keys)"},
        {"Space", KeyAction::Tap, "tap the middle of the screen (doors, books, keys)"},
        {"Escape", KeyAction::Back, "the back key (quit confirmation)"},
        {"AC Back", KeyAction::Back, "a phone's back key: the same"},
        {"Tab", KeyAction::FreePointer, "free the pointer to click the on-screen buttons, or look with it again"},
        {"F11", KeyAction::Fullscreen, "full screen on and off"},
        {"F3", KeyAction::Debug, "the debug overlay (enemy rays, paths, states, frame cost) and the object browser on and off"},
    };
    return bindings;
}

// Compares the whole name, case included: "W" is found, "w" is not.
const KeyBinding* KeyBindings::find(std::string_view keyName) {
    for (const KeyBinding& b : all())
        if (keyName == b.key) return &b;
    return nullptr;
}

std::string KeyBindings::describe() {
    std::vector<std::pair<std::string, std::string>> lines;  // keys, what they do
    for (const KeyBinding& b : all()) {
        // Rows are grouped by their exact text, not by their action. "E" and "Space" become one
        // line, "E, Space", while "Escape" and "AC Back" share an action but stay apart because
        // their texts differ.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.second == b.what; });
        if (same == lines.end())
            lines.emplace_back(b.key, b.what);
        else
            same->first += std::string(", ") + b.key;
    }
    lines.emplace_back("mouse", "while playing the pointer is captured: moving turns and tilts the view,");
    lines.emplace_back("", "the left button taps the middle of the screen; the pause, the options, the map");
    lines.emplace_back("", "and the menus let the pointer go");
    lines.emplace_back("left mouse button", "with the pointer free: a finger on the screen (a touch screen works as itself)");
    lines.emplace_back("right-button drag", "with the pointer free: turn and tilt the view (the look stick)");
    lines.emplace_back("controller", "left stick: the movement knob; right stick: the look stick;");
    lines.emplace_back("", "A or right shoulder: tap the middle of the screen; B or Back: the back key");
    std::string out = "controls:\n";
    for (const auto& [keys, what] : lines) {
        std::string key = keys;
        // Pads the keys to 19 characters, so with the two leading spaces the text starts in one
        // column. Keys of 19 or more characters push their text right but still get one space
        // after them.
        key.resize(std::max<std::size_t>(key.size() + 1, 19), ' ');
        out += "  " + key + what + "\n";
    }
    return out;
}

}  // namespace eb
