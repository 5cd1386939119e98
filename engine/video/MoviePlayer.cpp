/*
 * Turns passing time into the picture to show, taken from a movie file or a live scene. Videos
 * calls advance() after the frame callbacks; being shown only sets a flag, which the next
 * advance() turns into play(). Meanwhile InputHold asks holdInput() whether this player keeps the
 * frame's input. Both sources finish through reachEnd(), called after the state is settled because
 * the handler may start, hide or replace things.
 */
#include "engine/video/MoviePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/input/InputHold.h"
#include "engine/video/LiveScene.h"
#include "engine/video/MovieFiles.h"
#include "engine/video/Videos.h"

namespace eb {

void MoviePlayer::fields(FieldVisitor& f) {
    f.asset("movie", movieAsset(*this, movie));
    f.field("scene", scene);
    f.field("length", length).nonNegative();
    f.field("playOnShow", playOnShow);
    f.field("loop", loop);
    f.field("keepAspect", keepAspect);
    f.field("holdsInput", holdsInput);
    f.field("skipAfter", skipAfter);
}

void MoviePlayer::attached() {
    world().system<Videos>().add(*this);
    Handle<MoviePlayer> self(this);
    holdId_ = world().system<InputHold>().add([self](const InputFrame& frame) { return self && self->holdInput(frame); });
}

void MoviePlayer::detaching() {
    // Videos keeps a plain pointer to this player, so it must be taken out before the component
    // goes.
    if (auto* videos = world().findSystem<Videos>()) videos->remove(*this);
    if (auto* hold = world().findSystem<InputHold>()) hold->remove(holdId_);
}

bool MoviePlayer::holdInput(const InputFrame& frame) {
    // Shown and about to start counts: the frame it was shown in is already the movie's.
    if (!holdsInput || !isActiveAndEnabled() || !(playing_ || (shown_ && playOnShow))) return false;
    // Taps before skipAfter are still swallowed, they just end nothing: with skipAfter 2, a tap at
    // 1.5 s is held and the movie goes on.
    if (playing_ && skipAfter >= 0 && time_ >= skipAfter)
        for (const Touch& t : frame.touches)
            if (t.phase == TouchPhase::Began) {
                skip();
                break;
            }
    return true;  // the tap that ended it is the movie's too
}

void MoviePlayer::skip() {
    if (!playing_) return;
    // Cleared before the handler runs, so a handler that calls play() leaves the player playing.
    playing_ = false;
    reachEnd();
}

void MoviePlayer::activeChanged(bool on) {
    if (on) {
        shown_ = true;
    } else {
        // Hiding does not raise endReached; only reaching the end or skip() does.
        stop();
        live_.reset();  // a hidden live scene is never drawn again: its world goes
    }
}

int MoviePlayer::width() const {
    if (live()) return live_ ? live_->world().screen.width : 0;
    // Measured from current_, not from movie: giving the player another movie while one plays must
    // not change the size the pixels are read with.
    return pixels_.empty() || !current_ ? 0 : current_->width();
}
int MoviePlayer::height() const {
    if (live()) return live_ ? live_->world().screen.height : 0;
    return pixels_.empty() || !current_ ? 0 : current_->height();
}

Rect MoviePlayer::screenRect(int screenWidth, int screenHeight) const {
    const float sw = static_cast<float>(std::max(screenWidth, 0)), sh = static_cast<float>(std::max(screenHeight, 0));
    const int w = width(), h = height();
    if (!keepAspect || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return {0, 0, sw, sh};
    // The smaller ratio fits both sides. A 640 x 480 movie on 1920 x 1080 gets min(3, 2.25) =
    // 2.25, so it is 1440 x 1080 with bars 240 wide left and right.
    const float scale = std::min(sw / static_cast<float>(w), sh / static_cast<float>(h));
    const float dw = static_cast<float>(w) * scale, dh = static_cast<float>(h) * scale;
    return {(sw - dw) * 0.5f, (sh - dh) * 0.5f, dw, dh};
}

void MoviePlayer::play() {
    current_ = movie;
    playing_ = true;
    startedNow_ = true;
    time_ = 0;
    // No frame has index -1, so show(0) decodes even when frame 0 was the last one shown.
    frame_ = -1;
    if (live()) {
        live_.reset();
        liveToBuild_ = true;
        return;
    }
    if (current_ && !current_->empty()) show(0);
}

void MoviePlayer::stop() { playing_ = false; }

void MoviePlayer::show(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    current_->decodeFrame(frame, pixels_);
    ++serial_;
}

void MoviePlayer::reachEnd() {
    // Copied first: the handler may replace itself or hide this object.
    auto handler = endReached;
    if (handler) handler(*this);
}

void MoviePlayer::advanceLive(float dt) {
    // Spends the starting frame without building or counting time; the next call builds the scene
    // and adds its own dt.
    if (startedNow_) {
        startedNow_ = false;
        return;
    }
    if (liveToBuild_) {
        liveToBuild_ = false;
        std::string why;
        if (length <= 0) why = "its length is 0";
        else if (auto built = LiveScene::build(world(), scene, why)) live_ = std::move(built);
        if (!live_) {
            world().log.error(describe("MoviePlayer") + " cannot play the scene '" + scene + "': " + why + "; it ends at once");
            playing_ = false;
            reachEnd();
            return;
        }
    }
    time_ += std::max(0.0f, dt);
    const bool ended = time_ >= length;
    // With length 10 and time 10.3, a loop goes on from 0.3 in a fresh scene, while a single play
    // stops at exactly 10 and draws that moment.
    if (ended) time_ = loop ? std::fmod(time_, length) : length;
    if (ended && loop) live_.reset();  // starts over: built afresh from its first moment
    if (!live_) {
        std::string why;
        live_ = LiveScene::build(world(), scene, why);
    }
    if (live_) live_->advanceTo(time_, world().screen.width, world().screen.height);
    ++serial_;
    // Raised last: a handler that hides this object makes activeChanged() drop live_, which the
    // lines above still use.
    if (ended) {
        if (!loop) playing_ = false;
        reachEnd();
    }
}

void MoviePlayer::advance(float dt) {
    if (shown_) {
        shown_ = false;
        if (playOnShow) play();
    }
    if (!playing_) return;
    if (live()) {
        advanceLive(dt);
        return;
    }
    if (!current_ || current_->empty()) {
        // Nothing to show: end at once, so whoever waits for the end is not left waiting.
        // A movie whose file could not be read was named when it was read: no second error.
        if (!reportedEmpty_ && !current_)
            world().log.error(describe("MoviePlayer") + " has no movie to play; it ends at once");
        else if (!reportedEmpty_)
            world().log.info(describe("MoviePlayer") + " has an empty movie (its file could not be read); it ends at once");
        // Silences the log for later plays of this player, but each of them still raises
        // endReached. It ends even when looping, or it would raise the end every frame.
        reportedEmpty_ = true;
        playing_ = false;
        reachEnd();
        return;
    }
    if (startedNow_) {
        startedNow_ = false;
        return;
    }
    time_ += std::max(0.0f, dt);
    const float movieLength = current_->length();
    if (time_ >= movieLength) {
        if (loop) {
            // The remainder drops whole rounds, so a dt longer than the movie still raises
            // endReached once. At 10 fps and a length of 0.3, time 0.35 becomes 0.05 and shows
            // frame 0.
            time_ = std::fmod(time_, movieLength);
            show(static_cast<int>(time_ * current_->fps()));
        } else {
            time_ = movieLength;
            playing_ = false;
        }
        reachEnd();
        return;
    }
    // At 10 fps, 0.25 s gives 2.5 and so frame 2. The limit guards against rounding, which just
    // before the end could give an index one past the last frame.
    show(std::min(current_->frameCount() - 1, static_cast<int>(time_ * current_->fps())));
}

}  // namespace eb
