#pragma once
// A screen that holds the input while it is up (a full-screen movie, the host's question): it
// sees each frame's touches, back key and look first, and while it holds them the rest of the
// game sees an empty frame. A finger that was down while the input was held stays unseen until
// it lifts, so the lift of a tap that ended the movie does not press the button under it.
//
//   int id = world.system<InputHold>().add([](const InputFrame& frame) { return stillUp; });
//   ...
//   world.system<InputHold>().remove(id);

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace eb {

class InputHold : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::InputHold; }
    using WorldSystem::WorldSystem;

    // Called once a frame with the frame's input as fed; true holds it from everyone else.
    using Holder = std::function<bool(const InputFrame& frame)>;
    int add(Holder holder);
    void remove(int id);

    bool held() const { return held_; }  // this frame's input was held

    void afterInput() override;

private:
    std::vector<std::pair<int, Holder>> holders_;
    std::set<int> unseenFingers_;
    int nextId_ = 1;
    bool held_ = false;
};

}  // namespace eb
