#pragma once
// A camera at eye height looking along +z, the counters with their texts, the signs, and a host
// that remembers each command with a picture of the game taken as it arrived: enough to tap
// things in front of the camera and see what the tap did.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiText.h"
#include "engine/host/HostLink.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/menus/TextInactivate.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"

namespace game::test {

// Each command with whatever the test wants to know about the moment it was sent.
class SnoopingHost : public eb::Host {
public:
    struct Call {
        std::string method, text, seen;
    };
    std::vector<Call> calls;
    std::function<std::string()> snoop = [] { return std::string(); };

    eb::HostResult send(std::string_view method, std::string_view text) override {
        calls.push_back({std::string(method), std::string(text), snoop()});
        return eb::HostResult::success();
    }
};

class TapFixture : public ::testing::Test {
protected:
    static constexpr float kEye = 1.6f;

    TapFixture() {
        camera.transform.setPosition({0, kEye, 0});
        camera.add<eb::Camera>();
        keyText = &keyHolder.add<eb::GuiText>();
        keys = &keyHolder.add<CountKeys>();
        keys->keyText = keyText;
        bookText = &bookHolder.add<eb::GuiText>();
        books = &bookHolder.add<CountBooks>();
        books->bookText = bookText;
        books->allaBooksSkylt = &sign("allaBooksSkylt");
    }

    eb::SceneObject& sign(const char* name) {
        auto& s = t.world.create(name);
        s.add<TextInactivate>();
        s.setActive(false);
        return s;
    }
    // A thin box whose near face is `distance` in front of the eye, `side` units to the right.
    eb::SceneObject& thing(const std::string& name, const std::string& tag, float distance, float side = 0,
                           glm::vec3 size = {0.4f, 0.4f, 0.1f}) {
        auto& o = t.world.create(name);
        o.tag = tag;
        o.transform.setPosition({side, kEye, distance + size.z / 2});
        o.add<eb::Collider>().makeBox(size);
        return o;
    }
    glm::vec2 screenPoint(const eb::SceneObject& o) const {
        const glm::vec3 p = camera.get<eb::Camera>()->worldToScreenPoint(o.transform.position());
        return {p.x, p.y};
    }
    // A finger comes down on the object (one frame) and lifts (one more frame).
    void tapOn(const eb::SceneObject& o, int finger = 0) { t.tap(finger, screenPoint(o)); }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& c : host.calls) out.push_back(c.method + " " + c.text);
        return out;
    }
    int soundsPlaying(const std::string& clip) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing()) n += p.clip == clip ? 1 : 0;
        return n;
    }

    eb::TestWorld t;
    SnoopingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<SnoopingHost>());
    eb::SceneObject& camera = t.world.create("Main Camera");
    eb::SceneObject& keyHolder = t.world.create("KeyCounter");
    eb::SceneObject& bookHolder = t.world.create("BookCounter");
    eb::GuiText* keyText = nullptr;
    eb::GuiText* bookText = nullptr;
    CountKeys* keys = nullptr;
    CountBooks* books = nullptr;
};

}  // namespace game::test
