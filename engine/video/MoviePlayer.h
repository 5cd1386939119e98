#pragma once
// Plays a movie on its object by time and tells the caller once when it reaches its end. The
// current frame is plain RGBA; the renderer draws it over the whole screen, among the GUI in
// order of the transform's z (as GUI textures are), while the object is shown.
//
//   auto& intro = video1.add<MoviePlayer>();
//   intro.movie = Movie::load(path, world.log);
//   intro.endReached = [&](MoviePlayer&) { video1.setActive(false); };
//
// Its source may instead be a scene, played live for `length` seconds (LiveScene.h): built in
// the frame after the one it starts in, so that starting costs the first frame nothing, and
// caught up to the time by then. The renderer draws that scene's view at the screen's size
// (at least 960 x 540, LiveScene::viewSize).
// A scene that cannot be built ends it at once, with one error naming what is wrong.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/video/Movie.h"

namespace eb {

struct InputFrame;
class LiveScene;

class MoviePlayer : public Component {
public:
    // Settings (set them after add<MoviePlayer>(); read when it starts)
    MovieRef movie;
    std::string scene;        // a scene to play live instead of the movie; "" for none
    float length = 0;         // seconds a live scene plays
    bool playOnShow = true;   // starts from the beginning each time its object is shown
    bool loop = false;        // starts over at the end (raising endReached each time round)
    bool keepAspect = true;   // fitted to the screen with black bars; false stretches it to fill
    // While it plays, the touches, the back key and the look reach nothing else (InputHold):
    // a tap meant for the movie must not press a button under it.
    bool holdsInput = false;
    float skipAfter = -1;     // holding the input: from this many seconds in, a tap ends it; < 0 never
    std::function<void(MoviePlayer&)> endReached;  // once per time the end is reached

    void fields(FieldVisitor& f) override;

    // Playing, in scaled time
    void play();              // from the first frame
    void stop();              // keeps the frame it shows
    void skip();              // while it plays: ends it now, as reaching its end would (endReached)
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    int frameIndex() const { return frame_; }   // -1 before anything was shown

    // The frame to draw: RGBA rows from the top, width x height x 4 bytes; empty when nothing
    // is shown. frameSerial() changes whenever the pixels do, so a texture is refreshed only then.
    int width() const;
    int height() const;
    // Where it is drawn on a screen of this size: pixels, origin lower left.
    Rect screenRect(int screenWidth, int screenHeight) const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t frameSerial() const { return serial_; }
    // The live scene while one plays or shows its last frame; null for a movie file, before
    // it is built and once its object is hidden. Its view is the renderer's to draw.
    const std::shared_ptr<LiveScene>& liveScene() const { return live_; }

    // Engine use
    void advance(float dt);

protected:
    void attached() override;
    void activeChanged(bool on) override;
    void detaching() override;

private:
    void show(int frame);
    void reachEnd();
    bool holdInput(const InputFrame& frame);  // the InputHold's question, once a frame
    bool live() const { return !scene.empty(); }
    void advanceLive(float dt);

    MovieRef current_;
    std::shared_ptr<LiveScene> live_;  // shared: the renderer may hold its world a frame longer
    bool liveToBuild_ = false;
    std::vector<std::uint8_t> pixels_;
    float time_ = 0;
    int frame_ = -1;
    std::uint64_t serial_ = 0;
    bool playing_ = false;
    bool shown_ = false;       // shown since the last frame (for playOnShow)
    bool startedNow_ = false;  // the first frame shows at time 0, then time runs
    bool reportedEmpty_ = false;
    int holdId_ = 0;
};

}  // namespace eb
