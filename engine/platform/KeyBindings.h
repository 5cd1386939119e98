#pragma once
// The desktop keys, in one place: what each does and the line --help prints for it. Keys are
// named as the window system names them ("W", "Up", "Space", "Escape").

#include <string>
#include <string_view>
#include <vector>

namespace eb {

enum class KeyAction {
    MoveForward, MoveBack, MoveLeft, MoveRight,  // a finger held on the movement knob
    LookLeft, LookRight, LookUp, LookDown,       // the look stick
    Tap,                                         // a tap at the screen centre
    Back,                                        // the phone's back key
    Fullscreen,
    Debug,                                       // debug lines and debug windows
    FreePointer,                                 // lets the captured pointer go, or takes it again
};

struct KeyBinding {
    const char* key;
    KeyAction action;
    const char* what;  // for --help; keys with the same text share a line
};

class KeyBindings {
public:
    static const std::vector<KeyBinding>& all();
    static const KeyBinding* find(std::string_view keyName);  // null for keys we do not use
    static std::string describe();  // the controls section of --help
};

}  // namespace eb
