#pragma once
// The values that outlive scene loads: one of each kind for the whole run of the app, in
// memory only (the difficulty chosen in the menu, the look sensitivity, the intro-video flag,
// the live ad receiver, the worlds' host links, ...). Each kind is a plain struct with its
// defaults, kept here; the classes that own a value name it as a reference into its struct,
// so game code reads BetweenScenesValues::difficultyEasy as ever.
//
//   struct Difficulty { bool hard = false; };
//   eb::ProcessValues::of<Difficulty>().hard = true;
//   eb::ProcessValues::reset();  // every kind back to its defaults, as a fresh run has them
//
// A test resets them before it makes its worlds (engine/testing/FreshRun.h): reset also
// forgets the registrations of live objects (which host link is current, which receiver is
// live), as a fresh run has none.

#include <mutex>
#include <vector>

namespace eb {

class ProcessValues {
public:
    ProcessValues() = delete;

    // The one T of the process, made with its defaults on first use. Its address never changes.
    template <class T>
    static T& of();

    // Every value made so far back to its defaults, in place (references to them stay good).
    // Main thread only, with no frame running.
    static void reset();

private:
    using Reset = void (*)(void*);
    static void add(void* value, Reset reset);
};

template <class T>
T& ProcessValues::of() {
    static T& value = []() -> T& {
        static T made{};
        add(&made, [](void* p) { *static_cast<T*>(p) = T{}; });
        return made;
    }();
    return value;
}

}  // namespace eb
