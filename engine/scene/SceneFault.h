#pragma once
// One thing wrong with a scene file, with where it is: the file, the object's path in the
// scene ("GUI/Ring"), the component and the field, as far as they are known.

#include <string>

namespace eb {

struct SceneFault {
    std::string file;
    std::string object;     // path of the object, "" for the file as a whole
    std::string component;  // class name, "" when the fault is not in a component
    std::string field;      // field or key, "" when none
    std::string message;    // what is wrong
    std::string origin;     // "template 'Button' of templates/gui.json" when the object comes from one

    // "content/scenes/Menu.json: object 'GUI/Ring', Joystick, field 'deadZone': is a string, not two numbers"
    std::string text() const;
};

}  // namespace eb
