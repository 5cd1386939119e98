#include "bot/PlayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchStick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/ads/OfferButtons.h"
#include "game/enemies/Chaser.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BreakableDoor.h"
#include "game/level/EscapeEnding.h"
#include "game/level/OpenDoor.h"
#include "game/level/PlayerHealth.h"
#include "bot/Senses.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/FlashlightButton.h"
#include "game/player/Joystick.h"
#include "game/player/TapRay.h"

namespace bot {
using namespace game;

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr const char* kMenuScene = "Menu";
constexpr float kEyeReach = 20;  // how far the enemies' eyes see while the flashlight is on
constexpr float kFarthestFlight = 25;  // the longest way it runs from an enemy
constexpr float kNewcomerDarkReach = 10;  // the newcomer's light goes off for a mother or baby this near
constexpr float kNewcomerMargin = 2;      // and it runs from them this much sooner
constexpr float kLastDash = 2.6f;  // how near it lets a calm enemy come on its way out

bool isTappableDoor(const std::string& tag) {
    static const char* const kTags[] = {"doorRclosed",      "enterDoor",         "doorLocked",         "gardeVdoorClosed",
                                        "gardeHdoorClosed", "cabinetVdoorClosed", "cabinetHdoorClosed"};
    return std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return tag == t; });
}

// True when `hit` is `target` or one of its parts (a figure's collider may sit on a child).
bool isPartOf(const eb::SceneObject* hit, const eb::SceneObject* target) {
    for (const eb::Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
        if (&t->object() == target) return true;
    return false;
}

// Where to aim at an object: the middle of its collider (a door's leaf, not its hinge).
glm::vec3 aimPoint(const eb::SceneObject& object) {
    if (const eb::Collider* c = object.getInChildren<eb::Collider>()) return c->transform().transformPoint(c->centre);
    return object.transform.position();
}

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }

// The signed turn about the vertical, in degrees, that brings `from` onto `to`.
float yawBetween(glm::vec3 from, glm::vec3 to) {
    from = flat(from);
    to = flat(to);
    if (glm::length(from) < 1e-5f || glm::length(to) < 1e-5f) return 0;
    return std::atan2(glm::cross(from, to).y, glm::dot(from, to)) * kDegrees;
}

float pitchOf(glm::vec3 v) {
    const float l = glm::length(v);
    return l > 1e-5f ? std::asin(std::clamp(v.y / l, -1.0f, 1.0f)) * kDegrees : 0;
}

}  // namespace

PlayBot::PlayBot(eb::World& world, Goal goal) : world_(world), goal_(goal) {}

PlayBot::~PlayBot() = default;

// ---- Reading the world

void PlayBot::lookUp() {
    // What may come and go within a level: the offer's button, Velmora.
    noThanks_ = world_.findFirst<PressNoThanksButton>();
    velmora_ = world_.findFirst<NPCMovement>();
    velmoraFace_ = world_.find("LookAt");
    // The rest stands for the level's life: searched for again on a new scene, while something
    // is missing, and now and then.
    const bool missing = !player_ || !camera_ || !controller_ || !flashlight_ || !lookStick_ || healths_.empty();
    if (!missing && --stableCountdown_ > 0 && world_.scenes.activeIndex() == lookedUpIn_) return;
    stableCountdown_ = kStableLookups;
    lookedUpIn_ = world_.scenes.activeIndex();
    eb::Camera* c = eb::Camera::main(world_);
    camera_ = c ? &c->object() : nullptr;
    player_ = world_.find("Player");
    controller_ = world_.findFirst<FPSControllerNEW>();
    bookCounter_ = world_.findFirst<CountBooks>();
    keyCounter_ = world_.findFirst<CountKeys>();
    healths_.clear();
    for (PlayerHealth* h : world_.findAll<PlayerHealth>()) healths_.emplace_back(h);
    ending_ = world_.findFirst<EscapeEnding>();
    flashlight_ = world_.findFirst<FlashlightButton>();
    chasers_.clear();
    for (Chaser* chaser : world_.findAll<Chaser>()) chasers_.emplace_back(chaser);
    lookStick_ = world_.findFirst<eb::TouchStick>();
    look_ = world_.findFirst<CameraFollowExample>();
    learnDoorways();
    // Places to run to: the waypoints and the rooms, which stand still.
    landmarks_.clear();
    for (int i = 1; i <= 14; ++i)
        if (const eb::SceneObject* o = world_.find("Nav" + std::to_string(i))) landmarks_.push_back(o->transform.position());
    if (const eb::SceneObject* rooms = world_.find("Rooms"))
        for (const eb::Transform* t : rooms->transform.children()) landmarks_.push_back(t->position());
}

eb::SceneObject* PlayBot::camera() const { return camera_.get(); }

eb::SceneObject* PlayBot::player() const { return player_.get(); }

bool PlayBot::inLevel() const {
    return controller_ && controller_->enabled() && world_.scenes.activeName() != kMenuScene;
}

bool PlayBot::hunted() const {
    if (senses_) return senses_->hunted();
    for (const auto& h : healths_)
        if (h && (h->momHuntingPlayer || h->babyHuntingPlayer)) return true;
    return false;
}

bool PlayBot::velmoraNear() const {
    if (senses_) {
        const eb::SceneObject* me = player();
        for (const Senses::Enemy& e : senses_->enemies()) {
            const glm::vec3 to = e.at - (me ? me->transform.position() : e.at);
            if (e.velmora && std::abs(to.y) < 4 && glm::length(flat(to)) < 20) return true;
        }
        return false;
    }
    const NPCMovement* velmora = velmora_.get();
    const eb::SceneObject* eye = camera();
    if (!velmora || !eye || !velmora->object().activeInHierarchy()) return false;
    const glm::vec3 at = velmoraFace_ ? velmoraFace_->transform.position() : velmora->object().transform.position();
    const glm::vec3 to = at - eye->transform.position();
    return std::abs(to.y) < 4 && glm::length(flat(to)) < std::max(velmora->maximumRange, 8.0f) + 4;
}

bool PlayBot::chaserNear() const {
    const eb::SceneObject* me = player();
    if (!me) return false;
    if (senses_) {
        for (const Senses::Enemy& e : senses_->enemies()) {
            const glm::vec3 to = e.at - me->transform.position();
            // Known near: the light that shows the house would show it to them.
            if (!e.velmora && std::abs(to.y) < 1.6f && glm::length(flat(to)) < kNewcomerDarkReach) return true;
        }
        return false;
    }
    for (const auto& c : chasers_) {
        if (!c) continue;
        const glm::vec3 to = c->object().transform.position() - me->transform.position();
        if (std::abs(to.y) < 1.6f && glm::length(flat(to)) < kEyeReach) return true;
    }
    return false;
}

bool PlayBot::velmoraHolds() const {
    if (!senses_ || !velmoraNear()) return false;
    for (const Senses::Enemy& e : senses_->enemies())
        if (e.velmora && e.seen && world_.time.time - e.last < 0.5) return true;
    return false;
}

std::optional<glm::vec3> PlayBot::threat() const {
    const eb::SceneObject* me = player();
    if (!me) return std::nullopt;
    const glm::vec3 here = me->transform.position();
    // Once running it keeps on till well away (the hunter waits near it before it gives up). A
    // patrolling enemy is given a wide berth: one that turns round and sees it hunts it.
    float within = hunted() ? (flee_ ? 7.0f : 5.0f) : (flee_ ? 5.2f : 3.38f);
    if (senses_) within += kNewcomerMargin;  // it learns late and turns slowly: it starts sooner
    // With all eight books the way out is worth a risk: in the dark an enemy that does not hunt
    // it sees only at arm's length, so the newcomer passes one that waits by the exit.
    if (senses_ && outcome_.books >= OpenDoor::kBooksToLeave && !hunted() && flashlight_ && flashlight_->flashlightOn)
        within = kLastDash;
    std::optional<glm::vec3> nearest;
    float best = within;
    auto consider = [&](glm::vec3 at) {
        const float d = glm::length(flat(at - here));
        if (std::abs(at.y - here.y) < 1.6f && d < best) {
            best = d;
            nearest = at;
        }
    };
    if (senses_) {
        for (const Senses::Enemy& e : senses_->enemies())
            if (!e.velmora) consider(e.at);
        return nearest;
    }
    for (const auto& c : chasers_)
        if (c) consider(c->object().transform.position());
    return nearest;
}

std::optional<glm::vec3> PlayBot::fleeGoal(glm::vec3 enemy, bool breakOut) {
    auto& nav = world_.system<eb::Navigation>();
    const glm::vec3 here = player()->transform.position();
    std::vector<glm::vec3> places = senses_ ? senses_->places() : landmarks_;
    for (const float r : {3.0f, 6.0f})
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.7853982f;
            places.push_back(here + glm::vec3(r * std::cos(a), 0, r * std::sin(a)));
        }
    auto awayFromEnemy = [&](glm::vec3 p) {
        return std::abs(p.y - enemy.y) < 1.6f ? glm::length(flat(p - enemy)) : 10.0f;
    };
    std::optional<glm::vec3> best;
    float bestScore = -1e9f;
    for (const glm::vec3 place : places) {
        const auto p = nav.nearestPoint(place, 1.0f);
        if (!p || glm::length(flat(*p - place)) > 0.5f) continue;
        // No way there is shorter than the straight line (from the mesh under the bot, close by).
        if (glm::length(*p - here) > kFarthestFlight + 1) continue;
        // Not out into the yard, where Velmora roams and nothing stands between.
        const auto ground = world_.system<eb::PhysicsWorld>().raycast(*p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 1.5f);
        if (ground && ground->object && ground->object->tag == "Terrain") continue;
        const eb::NavPath path = nav.findPath(here, *p);
        if (!path.found() || !path.complete) continue;
        const float length = path.length();
        if (length < 2 || length > kFarthestFlight) continue;
        // How near the way passes the enemy, past its first steps.
        float clear = 1e9f, along = 0;
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const glm::vec3 a = path.corners[i], b = path.corners[i + 1];
            const float leg = glm::length(b - a);
            for (float s = 0; s < leg; s += 0.4f, along += 0.4f)
                if (along > 0.8f) clear = std::min(clear, awayFromEnemy(a + (b - a) * (s / leg)));
        }
        clear = std::min(clear, awayFromEnemy(*p));
        // Cornered, it slips past the enemy to the farthest place; else it keeps clear of it.
        const float score = breakOut ? std::min(awayFromEnemy(*p), 15.0f) - 0.05f * length
                                     : 2 * std::min(clear, 4.0f) + std::min(awayFromEnemy(*p), 10.0f) - 0.1f * length;
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

void PlayBot::readCounts() {
    if (const CountBooks* b = bookCounter_.get()) outcome_.books = b->books;
    if (const CountKeys* k = keyCounter_.get()) {
        if (k->keys > keys_) {
            outcome_.keysTaken += k->keys - keys_;
            deferred_.clear();  // what a locked door kept may be open now
            needKey_ = false;
        }
        keys_ = k->keys;
    }
}

// The level's books and keys, or the exit door once all eight books are found. After a locked
// door has stopped the bot, keys come first.
std::vector<eb::SceneObject*> PlayBot::wantedInLevel() const {
    std::vector<eb::SceneObject*> wanted;
    if (outcome_.books >= OpenDoor::kBooksToLeave) {
        if (eb::SceneObject* exit = world_.findWithTag("ExitDoor")) wanted.push_back(exit);
    } else {
        if (needKey_ && keys_ == 0)
            for (eb::SceneObject* o : world_.findAllWithTag("doorKey"))
                if (o->activeInHierarchy()) wanted.push_back(o);
        if (wanted.empty())
            for (const char* tag : {"book", "doorKey"})
                for (eb::SceneObject* o : world_.findAllWithTag(tag))
                    if (o->activeInHierarchy()) wanted.push_back(o);
    }
    return wanted;
}

// The same of what it has seen, and the map; with nothing left to explore, the closed doors it
// knows of too.
std::vector<eb::SceneObject*> PlayBot::wantedKnown() const {
    std::vector<eb::SceneObject*> wanted;
    auto add = [&](const char* tag) {
        for (eb::SceneObject* o : senses_->items(tag)) wanted.push_back(o);
    };
    if (outcome_.books >= OpenDoor::kBooksToLeave) {
        add("ExitDoor");
    } else {
        if (needKey_ && keys_ == 0) add("doorKey");
        if (wanted.empty()) {
            add("book");
            add("doorKey");
            add("mapTable");
        }
    }
    if (wanted.empty() && nothingToExplore_) {
        add("enterDoor");
        add("doorRclosed");
        if (keys_ > 0) add("doorLocked");
    }
    return wanted;
}

// The nearest of what it wants by path.
eb::SceneObject* PlayBot::chooseTarget() {
    eb::SceneObject* me = player();
    if (!me) return nullptr;
    std::vector<eb::SceneObject*> wanted = senses_ ? wantedKnown() : wantedInLevel();
    auto isDeferred = [this](eb::SceneObject* o) {
        return std::any_of(deferred_.begin(), deferred_.end(), [o](const auto& h) { return h.get() == o; });
    };
    if (std::all_of(wanted.begin(), wanted.end(), isDeferred)) deferred_.clear();  // try them all again

    auto& nav = world_.system<eb::Navigation>();
    eb::SceneObject* best = nullptr;
    std::optional<glm::vec3> bestSpot;
    float bestLength = 1e9f;
    for (eb::SceneObject* o : wanted) {
        if (isDeferred(o)) continue;
        const auto spot = standingSpot(*o);
        if (!spot) continue;
        const eb::NavPath p = nav.findPath(me->transform.position(), *spot);
        if (!p.found()) continue;
        const float length = p.length() + (p.complete ? 0 : 100);
        if (length < bestLength) {
            bestLength = length;
            best = o;
            bestSpot = spot;
        }
    }
    spot_ = bestSpot;
    return best;
}

bool PlayBot::lineOpen(glm::vec3 eye, const eb::SceneObject& object) const {
    const auto hit = world_.system<eb::PhysicsWorld>().linecast(eye, aimPoint(object));
    if (!hit || isPartOf(hit->object, &object)) return true;
    return hit->object && isTappableDoor(hit->object->tag) && (hit->object->tag != "doorLocked" || keys_ > 0);
}

std::optional<glm::vec3> PlayBot::standingSpot(const eb::SceneObject& object) {
    auto& nav = world_.system<eb::Navigation>();
    const glm::vec3 at = aimPoint(object);
    const glm::vec3 here = player() ? player()->transform.position() : at;
    std::optional<glm::vec3> best;
    float bestScore = 1e9f;
    for (const float r : {0.6f, 0.9f, 1.2f, 1.6f, 2.0f, 2.5f, 3.0f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * 0.3926991f;
            // The floor under the probe: from a little below the object to two units under it.
            const glm::vec3 probe{at.x + r * std::cos(a), at.y - 0.6f, at.z + r * std::sin(a)};
            const auto p = nav.nearestPoint(probe, 1.5f);
            if (!p || glm::length(flat(*p - probe)) > 0.25f || p->y > at.y + 0.3f) continue;
            const glm::vec3 eye = *p + glm::vec3(0, eyeHeight_, 0);
            const glm::vec3 to = at - eye;
            if (glm::length(to) > reach || std::abs(pitchOf(to)) > 46) continue;
            // Seen past both edges of the head too, so a line that grazes a corner is not taken.
            const glm::vec3 side = glm::length(flat(to)) > 1e-4f ? glm::normalize(glm::cross(flat(to), glm::vec3(0, 1, 0))) * 0.15f : glm::vec3(0);
            if (!lineOpen(eye, object)) continue;
            const bool wide = lineOpen(eye + side, object) && lineOpen(eye - side, object);
            if (std::any_of(badSpots_.begin(), badSpots_.end(), [&](glm::vec3 b) { return glm::length(flat(b - *p)) < 0.3f; })) continue;
            // Near the bot first; a little nearer the object breaks ties. Not where an open
            // door's leaf may stand (it swings about its hinge and a body may not pass it).
            bool byLeaf = false;
            for (const auto& [door, d] : doorways_) {
                const glm::vec3 hinge = d.middle - d.along * d.half;
                if (std::abs(p->y - hinge.y) < 1.0f && glm::length(flat(*p - hinge)) < 2 * d.half + 0.35f) byLeaf = true;
            }
            const float score = glm::length(*p - here) + 0.5f * r + (wide ? 0 : 50) + (byLeaf ? 3 : 0);
            if (score < bestScore) {
                bestScore = score;
                best = p;
            }
        }
    }
    return best;
}

// ---- Playing

void PlayBot::beforeFrame() {
    const float dt = world_.time.deltaTime;
    const float realDt = world_.time.unscaledDeltaTime;
    if (tapHeld_) releaseTap();
    fresh_ = false;
    buttonPause_ -= realDt;
    if (--lookupCountdown_ <= 0 || world_.scenes.activeIndex() != levelIndex_) {
        lookUp();
        lookupCountdown_ = kLookupFrames;
    }

    if (!levelSeen_ && inLevel()) {
        levelSeen_ = true;
        levelIndex_ = world_.scenes.activeIndex();
        if (goal_ == Goal::Newcomer) senses_ = std::make_unique<Senses>(world_);
    }
    if (!levelSeen_) return;
    if (world_.scenes.activeName() == kMenuScene) {
        letGo();
        outcome_.backInMenu = true;
        // The bot never quits: back in the menu without the exit is a lost game, even when
        // the last frame both emptied health and sent the game back.
        if (!outcome_.won) outcome_.lost = true;
        return;
    }
    if (world_.scenes.activeIndex() != levelIndex_) {  // another scene came between
        levelIndex_ = world_.scenes.activeIndex();
        letGo();
    }
    if (!outcome_.won && !outcome_.lost) outcome_.gameSeconds += dt;  // the time the outcome took
    readCounts();
    watchBlows();
    for (const auto& h : healths_)
        if (h && h->health <= 0) outcome_.lost = true;
    if (outcome_.lost && outcome_.killer.empty() && !lastHitBy_.empty()) {
        outcome_.killer = lastHitBy_;
        if (const eb::SceneObject* me = player()) outcome_.killedIn = roomAt(me->transform.position());
        if (senses_)
            if (const auto first = senses_->firstPerceived(lastHitBy_)) outcome_.perceivedKillerFor = world_.time.time - *first;
    }
    if (const EscapeEnding* e = ending_.get(); e && e->escaped) outcome_.won = true;

    if (declineOffer()) return;
    if (outcome_.won || outcome_.lost) {  // the ending runs on by itself
        letGo();
        return;
    }
    if (tapTimer_ > 0) tapTimer_ -= dt;
    if (goal_ != Goal::Lose)
        playWin(dt);
    else
        playLose(dt);
}

void PlayBot::playWin(float dt) {
    hideStep(dt);
    eb::SceneObject* me = player();
    eb::SceneObject* eye = camera();
    if (!me || !eye) return;
    holdPad();
    eyeHeight_ = eye->transform.position().y - me->transform.position().y;
    thinkTimer_ -= dt;
    if (senses_) {
        senses_->perceive(*eye, !(flashlight_ && flashlight_->flashlightOn));
        // A person's turn: at most 180 degrees a second, whatever the look stick's speed.
        if (const CameraFollowExample* look = look_.get())
            lookCap_ = {std::min(1.0f, 180.0f / std::max(1.0f, look->YawSpeed * 5)), std::min(1.0f, 180.0f / std::max(1.0f, look->PitchSpeed * 5))};
    }

    // Velmora's stare drains it: look away from her until it stops.
    const float health = senses_ ? senses_->health() : healths_.empty() || !healths_[0] ? -1 : healths_[0]->health;
    if (lastHealth_ >= 0 && health >= 0 && health < lastHealth_ && velmoraNear() && !threat()) lookAwayTimer_ = 1.5f;
    // With the light off her stare drains nothing but still holds the view on her: the newcomer
    // that sees her in front of it steps away rather than fighting the pull.
    if (!threat() && velmoraHolds()) lookAwayTimer_ = std::max(lookAwayTimer_, 1.0f);
    lastHealth_ = health;
    if (!velmora_) lookAwayTimer_ = 0;
    if (lookAwayTimer_ > 0) {
        lookAwayTimer_ -= dt;
        glm::vec3 at = velmoraFace_ ? velmoraFace_->transform.position() : velmora_->object().transform.position();
        if (senses_)
            for (const Senses::Enemy& e : senses_->enemies())
                if (e.velmora) at = e.at + glm::vec3(0, 1.6f, 0);
        // Her stare pulls the view back: the pad steps away from her whichever way it faces.
        const float turn = yawBetween(eye->transform.forward(), eye->transform.position() - at);
        setLook({std::clamp(turn / 12.0f, -1.0f, 1.0f), 0});
        const float r = turn / kDegrees;
        setPad({std::sin(r), std::cos(r)});
        repathTimer_ = 0;
        return;
    }

    // An enemy near: run, with the light off, and take up the books again once away.
    if (const std::optional<glm::vec3> enemy = threat()) {
        fleeTimer_ -= dt;
        const bool close = glm::length(flat(*enemy - me->transform.position())) < 1.6f;
        cornered_ = close ? cornered_ + dt : 0;
        if (fleeTimer_ <= 0 || !flee_) {
            const bool breakOut = cornered_ > 1.0f;
            fleeTimer_ = breakOut ? 3.0f : 0.5f;  // a way out is held till it is through
            flee_ = fleeGoal(*enemy, breakOut);
            if (breakOut) cornered_ = 0;
        }
        if (flee_) {
            if (walkTowards(*flee_, dt)) flee_.reset();
            return;
        }
    } else {
        flee_.reset();
    }

    if (thinkTimer_ <= 0 && (!target_ || !target_->activeInHierarchy() || (target_->tag != "book" && target_->tag != "doorKey" &&
                                                     target_->tag != "ExitDoor" && outcome_.books < 8))) {
        badSpots_.clear();
        thinkTimer_ = kThinkSeconds;
        target_ = chooseTarget();
        targetTimer_ = 0;
        stuckCount_ = 0;
        repathTimer_ = 0;
    }
    if (!target_ || !target_->activeInHierarchy()) {
        if (senses_) {
            explore(dt);
            return;
        }
        setPad({0, 0});
        setLook({0, 0});
        return;
    }
    explore_.reset();
    scanTimer_ = 0;
    targetTimer_ += dt;
    if (targetTimer_ > 45) {  // it will not come: try the others first
        deferred_.emplace_back(target_.get());
        target_ = {};
        return;
    }

    const glm::vec3 goal = aimPoint(*target_);
    const glm::vec3 from = eye->transform.position();
    // The newcomer comes on things while exploring, often right above them: too steep to aim at
    // (the head pitches 50 degrees at most), it steps back to a place to stand first.
    const bool near = glm::length(goal - from) < reach + 0.3f && (!senses_ || std::abs(pitchOf(goal - from)) < 46);
    if (near && lineOpen(from, *target_)) {
        // Near: the tap ray through the target's screen point takes it, or opens what is in front.
        setPad({0, 0});
        if (aimAt(goal) && tapTimer_ <= 0) {
            const glm::vec3 s = eye->get<eb::Camera>()->worldToScreenPoint(goal);
            if (s.z > 0) tapAt({s.x, s.y});
            tapTimer_ = tapPause;
        }
        return;
    }
    if (!spot_ && thinkTimer_ <= 0) {
        thinkTimer_ = kThinkSeconds;
        spot_ = standingSpot(*target_);
        if (!spot_) {
            deferred_.emplace_back(target_.get());
            target_ = {};
        }
    }
    if (!spot_) {
        setPad({0, 0});
        return;
    }
    if (walkTowards(*spot_, dt) && spot_ && thinkTimer_ <= 0) {  // there, and it cannot be seen: somewhere else
        badSpots_.push_back(*spot_);
        spot_.reset();
    }
}

// Where it knows of nothing to take: to the nearest edge of what it has seen (or a room of the
// map it has not seen), and there a look round; with nowhere left, it looks round where it stands.
void PlayBot::explore(float dt) {
    const glm::vec3 here = player()->transform.position();
    if (scanTimer_ > 0) {
        scanTimer_ -= dt;
        setPad({0, 0});
        setLook({1, 0});  // as fast as it turns: once round in two seconds
        if (scanTimer_ <= 0 && explore_) {
            senses_->visited(*explore_);
            explore_.reset();
        }
        return;
    }
    exploreTimer_ += dt;
    // Coming no nearer for a while (a door it cannot open, a corner it catches on) is given up
    // as a person would give up, not walked at for long.
    if (explore_) {
        const float d = glm::length(*explore_ - here);
        if (d < exploreBest_ - 0.3f) {
            exploreBest_ = d;
            exploreStall_ = 0;
        } else {
            exploreStall_ += dt;
        }
    }
    // Seen by now on the way, or not to be reached: somewhere else.
    if (explore_ && (exploreTimer_ > 30 || exploreStall_ > kExploreStall) && !senses_->seenAround(*explore_)) {
        senses_->gaveUp(*explore_);
        explore_.reset();
    }
    if (explore_ && senses_->seenAround(*explore_)) {
        senses_->visited(*explore_);
        explore_.reset();
    }
    if (!explore_) {  // not asked again for the look round when there is nowhere to go
        explore_ = senses_->exploreGoal(here, keys_);
        exploreTimer_ = 0;
        exploreStall_ = 0;
        exploreBest_ = 1e9f;
        nothingToExplore_ = !explore_;
        repathTimer_ = 0;
        if (!explore_) scanTimer_ = 2.2f;
    }
    if (!explore_) {
        setPad({0, 0});
        return;
    }
    if (walkTowards(*explore_, dt)) scanTimer_ = 2.2f;
}

void PlayBot::playLose(float dt) {
    (void)dt;
    eb::SceneObject* me = player();
    eb::SceneObject* eye = camera();
    if (!me || !eye) return;
    holdPad();
    const NPCMovement* velmora = velmora_.get();
    eb::SceneObject* face = velmoraFace_.get();
    if (!velmora) {
        setPad({0, 0});
        setLook({0, 0});
        return;
    }
    const glm::vec3 at = face ? face->transform.position() : velmora->object().transform.position();
    const float range = velmora->middleRange > 0 ? velmora->middleRange : 6;
    if (glm::length(flat(at - me->transform.position())) > range) {
        walkTowards(at, dt);
    } else {
        setPad({0, 0});
        aimAt(at);
    }
}

// Follows the mesh's path with the pad, steering with the look stick; taps doors in the way.
bool PlayBot::walkTowards(glm::vec3 goal, float dt) {
    eb::SceneObject* me = player();
    eb::SceneObject* eye = camera();
    auto& nav = world_.system<eb::Navigation>();
    const glm::vec3 here = me->transform.position();
    const bool crossing = corner_ < tight_.size() && tight_[corner_];

    repathTimer_ -= dt;
    // At the path's end a plan from where it stood is planned again only once it has moved
    // (planning moves every corner off the walls: many rays).
    const bool atEnd = corner_ >= path_.corners.size();
    const bool moved = glm::length(here - plannedFrom_) > 0.02f;
    if ((repathTimer_ <= 0 && !crossing) || (atEnd && moved) || glm::length(goal - pathGoal_) > 0.5f) {
        repathTimer_ = 1;
        pathGoal_ = goal;
        plannedFrom_ = here;
        const auto end = nav.nearestPoint(goal, 3);
        path_ = end ? nav.findPath(here, *end) : eb::NavPath{};
        corner_ = 0;
        // The mesh may keep less clear of walls than the body is wide: the corners between
        // are moved off the walls and door jambs near them, so the body does not catch on them.
        // The mesh's corners come back plan after plan: where each was moved to is kept while
        // no door has swung, for a second at most.
        float doors = 0;
        for (const auto& [door, d] : doorways_)
            if (door) doors += std::abs(glm::dot(door->transform.rotation(), glm::quat(0.3f, 0.5f, 0.7f, 0.11f)));
        if (doors != clearedDoors_ || world_.time.time - clearedAt_ > 1.0) {
            cleared_.clear();
            clearedDoors_ = doors;
            clearedAt_ = world_.time.time;
        }
        for (std::size_t i = 0; i + 1 < path_.corners.size(); ++i) {
            glm::vec3& corner = path_.corners[i];
            const auto known = std::find_if(cleared_.begin(), cleared_.end(), [&](const auto& c) { return c.first == corner; });
            if (known != cleared_.end()) {
                corner = known->second;
            } else {
                const glm::vec3 off = clearOfWalls(corner);
                cleared_.emplace_back(corner, off);
                corner = off;
            }
        }
        squareThroughDoorways();
    }
    auto reached = [&](std::size_t i) {
        return glm::length(flat(path_.corners[i] - here)) < (tight_[i] ? 0.12f : 0.35f);
    };
    while (corner_ < path_.corners.size() && reached(corner_)) ++corner_;
    if (corner_ >= path_.corners.size()) {
        setPad({0, 0});
        setLook({0, 0});
        return true;
    }

    // Stuck against something: tap what is ahead, else back off a little.
    stuckTimer_ += dt;
    if (stuckTimer_ > 1.5f) {
        if (glm::length(flat(here - stuckFrom_)) < 0.25f) {
            // Stuck again and again on the way to one place: somewhere else to stand.
            if (++stuckCount_ >= 3 && spot_) {
                badSpots_.push_back(*spot_);
                spot_.reset();
                stuckCount_ = 0;
            }
            backOffTimer_ = 0.8f;
            backOffSide_ = -backOffSide_;  // the other way round it each time
            // Caught on a corner the path cuts (the body is wider than the mesh's walker):
            // step away from the nearer side.
            auto& physics = world_.system<eb::PhysicsWorld>();
            const glm::vec3 knee = here + glm::vec3(0, 0.5f, 0);
            const glm::vec3 right = eye->transform.right();
            const auto r = physics.raycast(knee, glm::normalize(flat(right)), 1.0f);
            const auto l = physics.raycast(knee, -glm::normalize(flat(right)), 1.0f);
            if (r || l) backOffSide_ = (r ? r->distance : 9.0f) < (l ? l->distance : 9.0f) ? -1.0f : 1.0f;
        }
        stuckTimer_ = 0;
        stuckFrom_ = here;
    }
    tapDoorAhead();
    if (doorWait_ > 0) {  // a tapped door swings open
        doorWait_ -= dt;
        setPad({0, 0});
        setLook({0, 0});
        stuckTimer_ = 0;
        stuckFrom_ = here;
        return false;
    }
    if (backOffTimer_ > 0) {
        backOffTimer_ -= dt;
        setPad({backOffSide_, backOffSide_ > 0 ? -0.6f : -0.9f});
        setLook({0, 0});
        repathTimer_ = 0;
        if (backOffTimer_ <= 0) tight_.assign(tight_.size(), 0);  // plan afresh from where it stands
        return false;
    }

    // The pad points straight at the next corner while the view turns towards it, so the body
    // keeps to the path's legs (a doorway's leg above all) instead of cutting them on a curve.
    const glm::vec3 next = path_.corners[corner_];
    const glm::vec3 forward = eye->transform.forward();
    const float turn = yawBetween(forward, next - here);
    const float pitch = pitchOf(forward);
    setLook({std::clamp(turn / 12.0f, -1.0f, 1.0f), std::clamp(-pitch / 10.0f, -1.0f, 1.0f)});
    const float a = std::abs(turn);
    if (a < 40) {
        const float r = turn / kDegrees;
        // Slower into a doorway's corner, so it is not overshot.
        const float speed = tight_[corner_] ? std::clamp(glm::length(flat(next - here)) * 2.5f, 0.45f, 1.0f) : 1.0f;
        setPad(glm::vec2(std::sin(r), std::cos(r)) * speed);
    } else if (senses_ && ((flee_ && !tight_[corner_]) || velmoraHolds())) {
        // Running, the newcomer steps the way out while its slow turn comes round; and while
        // Velmora's stare holds the view it walks on without turning.
        const float r = turn / kDegrees;
        setPad(glm::vec2(std::sin(r), std::cos(r)));
    } else {
        setPad({0, 0});
    }
    return false;
}

void PlayBot::learnDoorways() {
    std::erase_if(doorways_, [](const auto& d) { return !d.first; });  // a level left
    std::vector<eb::SceneObject*> doors;
    for (BreakableDoor* d : world_.findAll<BreakableDoor>()) doors.push_back(&d->object());
    for (eb::SceneObject* o : world_.findAllWithTag("enterDoor")) doors.push_back(o);
    for (eb::SceneObject* door : doors) {
        if (std::any_of(doorways_.begin(), doorways_.end(), [door](const auto& d) { return d.first.get() == door; })) continue;
        const eb::Collider* leaf = nullptr;
        for (const eb::Collider* c : door->getAll<eb::Collider>())
            if (!c->isTrigger && c->shape == eb::ColliderShape::Box) leaf = c;
        if (!leaf) continue;
        const eb::Transform& t = door->transform;
        const glm::vec3 along = glm::normalize(flat(t.right()));
        const float half = 0.5f * leaf->size.x * t.lossyScale().x;
        glm::vec3 middle = t.transformPoint(leaf->centre);
        middle.y = t.position().y;
        doorways_.push_back({eb::Handle<eb::SceneObject>(door), Doorway{middle, along, glm::vec3(-along.z, 0, along.x), half}});
    }
}

void PlayBot::squareThroughDoorways() {
    constexpr float kBefore = 0.6f;  // the body lines up this far before the doorway
    auto& nav = world_.system<eb::Navigation>();
    std::vector<glm::vec3> corners;
    std::vector<char> tight;
    auto add = [&](glm::vec3 p, bool isTight) {
        corners.push_back(p);
        tight.push_back(isTight ? 1 : 0);
    };
    const auto& in = path_.corners;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i > 0) {
            const glm::vec3 a = in[i - 1], b = in[i];
            for (const auto& [door, d] : doorways_) {
                if (std::abs(a.y - d.middle.y) > 1.0f && std::abs(b.y - d.middle.y) > 1.0f) continue;
                // Where the leg meets the doorway's line, and whether that is within its width.
                const float sa = glm::dot(flat(a - d.middle), d.across), sb = glm::dot(flat(b - d.middle), d.across);
                if ((sa > 0) == (sb > 0) || std::abs(sa - sb) < 1e-4f) continue;
                const float f = sa / (sa - sb);
                const float side = glm::dot(flat(a + (b - a) * f - d.middle), d.along);
                if (std::abs(side) > d.half + 0.3f) continue;
                const float way = sb > sa ? 1.0f : -1.0f;
                auto onMesh = [&nav, &doorway = d](float s) -> std::optional<glm::vec3> {  // clang 14 captures no binding
                    const glm::vec3 p = doorway.middle + doorway.across * s;
                    const auto m = nav.nearestPoint(p, 1.0f);
                    if (m && glm::length(flat(*m - p)) < 0.1f) return m;
                    return std::nullopt;
                };
                // Lined up before it, unless the leg starts nearer the doorway than that.
                if (std::abs(sa) > kBefore * 0.8f) {
                    if (const auto p = onMesh(-way * std::min(kBefore, std::abs(sa)))) add(*p, true);
                }
                if (const auto p = onMesh(way * std::min(kBefore, std::abs(sb)))) add(*p, std::abs(sb) > kBefore);
            }
        }
        add(in[i], false);
    }
    path_.corners = std::move(corners);
    tight_ = std::move(tight);
}

glm::vec3 PlayBot::clearOfWalls(glm::vec3 corner) const {
    constexpr float kClearance = 0.55f;
    auto& physics = world_.system<eb::PhysicsWorld>();
    const glm::vec3 knee = corner + glm::vec3(0, 0.5f, 0);
    glm::vec3 push{0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.7853982f;
        const glm::vec3 d{std::cos(a), 0, std::sin(a)};
        if (const auto hit = physics.raycast(knee, d, kClearance); hit && hit->object &&
                                                                   hit->object->tag != "Player")
            push -= d * (kClearance - hit->distance);
    }
    if (glm::length(push) < 1e-3f) return corner;
    const glm::vec3 moved = corner + push;
    const auto onMesh = world_.system<eb::Navigation>().nearestPoint(moved, 0.5f);
    return onMesh && glm::length(flat(*onMesh - moved)) < 0.1f ? *onMesh : corner;
}

// Turns the view onto the point; true once within aimDegrees.
bool PlayBot::aimAt(glm::vec3 point) {
    eb::SceneObject* eye = camera();
    const glm::vec3 forward = eye->transform.forward();
    const glm::vec3 to = point - eye->transform.position();
    const float turn = yawBetween(forward, to);
    const float lift = pitchOf(to) - pitchOf(forward);
    setLook({std::clamp(turn / 12.0f, -1.0f, 1.0f), std::clamp(lift / 12.0f, -1.0f, 1.0f)});
    return std::abs(turn) < aimDegrees && std::abs(lift) < aimDegrees;
}

// A closed door straight ahead within arm's reach is tapped open (a locked one only with a key).
void PlayBot::tapDoorAhead() {
    eb::SceneObject* eye = camera();
    if (!eye || tapTimer_ > 0) return;
    const glm::vec3 from = eye->transform.position();
    const glm::vec3 ahead = flat(eye->transform.forward());
    if (glm::length(ahead) < 1e-4f) return;
    const auto hit = world_.system<eb::PhysicsWorld>().raycast(from, glm::normalize(ahead), 1.8f);
    if (!hit || !hit->object || !isTappableDoor(hit->object->tag)) return;
    if (hit->object->tag == "doorLocked" && keys_ <= 0) {
        if (target_) deferred_.emplace_back(target_.get());
        target_ = {};
        needKey_ = true;
        backOffTimer_ = 0.4f;
        return;
    }
    const glm::vec3 s = eye->get<eb::Camera>()->worldToScreenPoint(hit->point);
    if (s.z <= 0) return;
    tapAt({s.x, s.y});
    tapTimer_ = tapPause;
    backOffTimer_ = 0;
    doorWait_ = 1.1f;
}

// Lights out while an enemy hunts, while the mother or the baby is near enough to see the light,
// or while Velmora's stare drains it; back on after a few calm seconds.
void PlayBot::hideStep(float dt) {
    const FlashlightButton* button = flashlight_.get();
    if (!button || !button->object().activeInHierarchy()) return;  // a hidden button takes no tap
    const eb::GuiTexture* picture = button->object().get<eb::GuiTexture>();
    if (!picture) return;
    const bool dark = button->flashlightOn;  // true while the light is off
    if (hunted() || chaserNear() || lookAwayTimer_ > 0) {
        calmTimer_ = 0;
        if (!dark) tapButton(*picture);
    } else {
        calmTimer_ += dt;
        if (dark && calmTimer_ > 4) tapButton(*picture);
    }
}

// The second-chance offer: the bot declines it.
bool PlayBot::declineOffer() {
    const PressNoThanksButton* no = noThanks_.get();
    if (!no || !no->object().activeInHierarchy()) return false;
    const eb::GuiTexture* picture = no->object().get<eb::GuiTexture>();
    if (!picture) return false;
    setPad({0, 0});
    setLook({0, 0});
    if (!tapHeld_ && buttonPause_ <= 0) outcome_.offerDeclined = true;
    tapButton(*picture);
    return true;
}

// Health taken since the last frame: Velmora's drain while she stares, else a blow of the
// nearer of the mother and the baby.
void PlayBot::watchBlows() {
    const float health = healths_.empty() || !healths_[0] ? -1 : healths_[0]->health;
    if (lastSeenHealth_ >= 0 && health >= 0 && health < lastSeenHealth_) {
        const NPCMovement* velmora = velmora_.get();
        if (velmora && velmora->velmoraSeePlayer) {
            lastHitBy_ = velmora->object().name;
        } else if (const eb::SceneObject* me = player()) {
            float best = 1e9f;
            for (const auto& c : chasers_) {
                if (!c) continue;
                const float d = glm::length(c->object().transform.position() - me->transform.position());
                if (d < best) {
                    best = d;
                    lastHitBy_ = c->object().name;
                }
            }
        }
    }
    if (health >= 0 || lastSeenHealth_ >= 0) lastSeenHealth_ = health;
}

std::string PlayBot::roomAt(glm::vec3 point) const {
    std::string name = "the yard";
    float best = 1e9f;
    if (const eb::SceneObject* rooms = world_.find("Rooms"))
        for (const eb::Transform* t : rooms->transform.children()) {
            const glm::vec3 to = t->position() - point;
            const float d = glm::length(flat(to));
            const bool inHouse = point.x > 0 && point.x < 24 && point.z > -16 && point.z < 8;
            if (inHouse && std::abs(to.y) < 1.6f && d < best) {
                best = d;
                name = t->object().name;
            }
        }
    return name;
}

// ---- Touching

void PlayBot::holdPad() {
    if (!padHeld_) {
        const FPSControllerNEW* controller = controller_.get();
        const Joystick* pad = controller ? controller->moveTouchPad.get() : nullptr;
        if (!pad) return;
        const eb::Rect rest = pad->touchPad ? pad->touchZone : pad->restRect();
        if (rest.width <= 0 || rest.height <= 0) return;  // laid out when the scene starts
        padCentre_ = rest.center();
        padHalf_ = std::max(1.0f, rest.width * 0.5f);
        world_.input.press(kPadFinger, padCentre_);
        padHeld_ = true;
        fresh_ = true;
    }
    if (!lookHeld_) {
        const eb::TouchStick* stick = lookStick_.get();
        if (!stick) return;
        const float w = static_cast<float>(world_.screen.width), h = static_cast<float>(world_.screen.height);
        // Low on the right, so the finger's first touch points at the floor and taps nothing.
        lookCentre_ = stick->zone.width > 0 ? stick->zone.center() : glm::vec2(0.8f * w, 0.2f * h);
        lookRadius_ = stick->radius;
        world_.input.press(kLookFinger, lookCentre_);
        lookHeld_ = true;
        fresh_ = true;
    }
}

void PlayBot::setPad(glm::vec2 deflection) {
    if (padHeld_ && !fresh_) world_.input.moveTo(kPadFinger, padCentre_ + deflection * padHalf_);
}

void PlayBot::setLook(glm::vec2 deflection) {
    deflection = glm::clamp(deflection, -lookCap_, lookCap_);
    if (lookHeld_ && !fresh_) world_.input.moveTo(kLookFinger, lookCentre_ + deflection * lookRadius_);
}

void PlayBot::tapAt(glm::vec2 screenPoint) {
    if (tapHeld_) return;
    world_.input.press(kTapFinger, screenPoint);
    tapHeld_ = true;
}

void PlayBot::tapButton(const eb::GuiTexture& button) {
    if (buttonPause_ > 0 || tapHeld_) return;
    tapAt(button.screenRect().center());
    buttonPause_ = 0.5f;
}

void PlayBot::releaseTap() {
    world_.input.release(kTapFinger);
    tapHeld_ = false;
}

void PlayBot::letGo() {
    if (padHeld_) world_.input.release(kPadFinger);
    if (lookHeld_) world_.input.release(kLookFinger);
    if (tapHeld_) releaseTap();
    padHeld_ = lookHeld_ = false;
}

std::string PlayBot::describe(const Outcome& o) {
    char line[200];
    const char* result = o.won ? "won" : (o.lost ? "lost" : "unfinished");
    std::snprintf(line, sizeof line, "%s in %.1f s of game time with %d books (%d keys taken)%s%s", result,
                  o.gameSeconds, o.books, o.keysTaken, o.offerDeclined ? ", second chance declined" : "", o.backInMenu ? ", back in the menu" : "");
    std::string text = line;
    if (!o.killer.empty()) {
        text += "; killed by " + o.killer + " in " + o.killedIn;
        if (o.perceivedKillerFor >= 0) {
            std::snprintf(line, sizeof line, ", %.1f s after it was first seen or heard", o.perceivedKillerFor);
            text += line;
        }
    }
    return text;
}

}  // namespace bot
