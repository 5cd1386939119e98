#pragma once
// A fresh run of the app: a world with a recording host and a live ad receiver on "AdReceiver".

#include <memory>

#include <gtest/gtest.h>

#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/FreshRun.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AdAndroidMessage.h"

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        t.step();
        host.calls.clear();
        t.world.log.clear();
    }

    game::AdAndroidMessage& receiver() { return live; }

    eb::FreshRun fresh;  // before the world: no receiver or host link is left from another test
    eb::TestWorld t;
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    game::AdAndroidMessage& live = t.world.create("AdReceiver").add<game::AdAndroidMessage>();
};
