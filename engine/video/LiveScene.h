#pragma once
// A scene played as a video: one of the showing world's registered scenes, built into a world
// of its own and stepped along the video's time. Nothing in it reads the player's input or
// reaches the showing world; the renderer draws its cameras (and its screen texts) into a
// picture of the showing screen's size (engine/render/WorldTexture.h). Headless it runs all the
// same, so its timeline keeps time with or without a window.
//
//   std::string why;
//   auto live = LiveScene::build(world, "Intro", why);   // null, and why, when it cannot be built
//   live->advanceTo(1.5f);                                // its world is 1.5 s in

#include <memory>
#include <string>
#include <utility>

namespace eb {

class World;

class LiveScene {
public:
    // Builds the scene `name` of host's registered scenes now. Null when there is no such
    // scene or its file has faults; `error` then says why in a few words, or gives the first
    // fault (which names the file, the object and the field).
    static std::unique_ptr<LiveScene> build(World& host, const std::string& name, std::string& error);
    ~LiveScene();
    LiveScene(const LiveScene&) = delete;
    LiveScene& operator=(const LiveScene&) = delete;

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    // Steps its world once, so that its scaled time reaches `seconds` (nothing when it is there
    // already), on a screen of the host's size (viewSize). Its warnings and errors go on to the
    // host's log.
    void advanceTo(double seconds, int screenWidth, int screenHeight);
    // The size its view is drawn at on a screen of this size: the screen's, made larger with its
    // aspect kept where it falls short of 960 x 540, so a small window still shows a sharp room.
    static std::pair<int, int> viewSize(int screenWidth, int screenHeight);
    static constexpr int kMinWidth = 960, kMinHeight = 540;
    void passOnLog();  // what its world has said since the last time (the renderer's lines too)

private:
    LiveScene(World& host, std::string name);
    World& host_;
    std::string name_;
    std::unique_ptr<World> world_;
};

}  // namespace eb
