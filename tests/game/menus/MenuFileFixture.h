#pragma once
// The game's menu from its scene file, as a fresh run of the app opens it: the boot scene loads
// "Menu" at once, the intro video plays. A recording host hears the commands.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/FreshRun.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/GameInfo.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/menus/ControllerVideo.h"

class MenuFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        eb::registerEngineComponents();
        game::registerGameComponents();
        eb::SceneFiles::registerAll(t.world, "content/scenes");  // tests run in the source tree
        t.world.scenes.loadNow(game::kBootScene);
        t.step(2);  // the boot scene's frame, then the menu's first
        ASSERT_EQ(t.world.scenes.activeName(), game::kMenuScene);
    }

    eb::SceneObject& find(const std::string& name) {
        eb::SceneObject* o = t.world.find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return o ? *o : t.world.create("missing " + name);
    }
    bool shown(const std::string& name) {
        eb::SceneObject* o = t.world.find(name);
        return o && o->activeInHierarchy();
    }
    bool sent(const std::string& method, const std::string& text) const {
        for (const auto& c : host.calls)
            if (c.method == method && c.text == text) return true;
        return false;
    }
    // The middle of a shown picture, where a finger lands on it.
    glm::vec2 middleOf(const std::string& name) {
        const auto* picture = find(name).get<eb::GuiTexture>();
        if (!picture) ADD_FAILURE() << name << " has no picture";
        return picture ? picture->screenRect().center() : glm::vec2(0, 0);
    }

    eb::FreshRun fresh;  // before the world: a new run of the app, its intro not yet seen
    eb::TestWorld t{{.width = 1280, .height = 720}};
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
};
