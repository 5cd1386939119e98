/*
 * Samples the world after each frame and turns what it sees into paths and marks of a top-down
 * picture. It gets no events from the game: a book counts as taken when its object is gone, and a
 * hit is a fall of health between two frames. start() must come first, as afterFrame does nothing
 * until then, and write() draws what has been gathered.
 */
#include "app/RunTracer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"

namespace app {
namespace {

constexpr glm::vec4 kPlayerColor{0.25f, 0.95f, 0.35f, 1};
constexpr glm::vec4 kMotherColor{0.95f, 0.3f, 0.25f, 1};
constexpr glm::vec4 kBabyColor{1.0f, 0.55f, 0.1f, 1};
constexpr glm::vec4 kVelmoraColor{0.75f, 0.6f, 1.0f, 1};
constexpr glm::vec4 kBookColor{1.0f, 0.9f, 0.2f, 1};
constexpr glm::vec4 kHitColor{0.9f, 0.0f, 0.1f, 1};

}  // namespace

void RunTracer::start() {
    picture_ = {};
    followed_.clear();
    books_.clear();
    picture_.addPlan(world_);
    started_ = true;
    findNew();
    // Without this the first frame would compare the health with an old value, and a loss in that
    // frame could be missed.
    if (auto* health = world_.findFirst<game::PlayerHealth>()) lastHealth_ = health->health;
}

// Can be called again and again, as it adds only what is not yet in the lists.
void RunTracer::findNew() {
    // The new path's id, or -1 when the object is followed already.
    auto follow = [&](eb::SceneObject& o, const char* name, glm::vec4 color) {
        // One object gets one path, even if it matches several of the searches below; the first
        // match gives the name and colour.
        const bool known = std::any_of(followed_.begin(), followed_.end(), [&](const Followed& f) { return f.object.get() == &o; });
        if (known) return -1;
        followed_.push_back({&o, picture_.addPath(name, color)});
        return followed_.back().path;
    };
    for (eb::SceneObject* p : world_.findAllWithTag("Player"))
        if (const int path = follow(*p, "Player", kPlayerColor); path >= 0) picture_.focusOn(path);
    for (auto* e : world_.findAll<game::AIfollow>()) follow(e->object(), "AIfollow", kMotherColor);
    for (auto* e : world_.findAll<game::AIfollow2>()) follow(e->object(), "AIfollow2", kBabyColor);
    for (auto* e : world_.findAll<game::NPCMovement>()) follow(e->object(), "NPCMovement", kVelmoraColor);
    for (eb::SceneObject* b : world_.findAllWithTag("book")) {
        const bool known = std::any_of(books_.begin(), books_.end(), [&](const Book& k) { return k.object.get() == b; });
        if (!known) books_.push_back({b, b->transform.position()});
    }
}

void RunTracer::afterFrame(float /*dt*/) {
    if (!started_) return;
    // Objects made later (a scene's placers, a reload) join; a cheap walk at trace time only.
    if (world_.time.frameCount % 30 == 0) findNew();
    // An object that is gone or inactive adds no point, but its path stays in the picture.
    for (const Followed& f : followed_)
        if (f.object && f.object->activeInHierarchy()) picture_.pathPoint(f.path, f.object->transform.position());
    for (auto it = books_.begin(); it != books_.end();) {
        // A book counts from the frame its destruction is requested, and is marked where it was
        // last seen because the object may no longer exist. One that is merely inactive stays in
        // the list.
        if (!it->object || it->object->destroyRequested()) {
            picture_.mark(kBookColor, it->last);
            ++booksTaken_;
            // erase gives the next book, so the iterator moves on only in the other branch.
            it = books_.erase(it);
        } else {
            it->last = it->object->transform.position();
            ++it;
        }
    }
    if (auto* health = world_.findFirst<game::PlayerHealth>()) {
        // One mark where a loss of health begins, not one per frame of a drain.
        const bool falling = health->health < lastHealth_;
        // With health going 100, 90, 80, 80, 70 the marks fall at 90 and at 70: the step to 80
        // continues the first loss, and the frame without a change ends it.
        if (falling && !falling_) {
            picture_.mark(kHitColor, health->object().transform.position());
            ++hits_;
        }
        falling_ = falling;
        lastHealth_ = health->health;
    }
}

bool RunTracer::write(const std::string& path) {
    const eb::Image image = picture_.draw(kPictureSize);
    if (!image.writePng(path, world_.log)) return false;
    world_.log.info("trace of the run written to " + path + " (" + std::to_string(booksTaken_) + " books taken, " +
                    std::to_string(hits_) + " losses of health)");
    return true;
}

}  // namespace app
