/*
 * Turns what the camera and the ears could pick up in the world into the limited knowledge a new
 * player would have. Each call to perceive queues timestamped percepts, and only once they have
 * aged past the reaction time does learn move them into the known things, enemies, hunt state,
 * health and map. Beside that, rays through the view fill a three-storey grid of seen floor and
 * walls. exploreGoal reads that grid, the map's rooms and the lists of visited and given-up places
 * to choose where to walk next.
 */
#include "bot/Senses.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/enemies/Chaser.h"
#include "game/enemies/FadeHuntMusic.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/PlayerHealth.h"
#include "game/player/PickUpObject.h"

namespace bot {
namespace {

// The grid of what it has seen covers the fenced yard on three storeys: cellar, ground, upper.
constexpr float kCell = 0.5f;
// At 0.5 a cell the grid runs from -41 to 69 in x (220 cells) and from -79 to 63 in z (284 cells).
constexpr float kMinX = -41, kMinZ = -79;
constexpr int kNx = 220, kNz = 284, kStoreys = 3;
constexpr float kFloorHeight[kStoreys] = {-3.0f, 0.0f, 3.2f};

// How far things are made out: in the beam of the flashlight, and by the lamps alone.
constexpr float kItemSight = 12, kItemSightDark = 4;
constexpr float kEnemySight = 18, kEnemySightDark = 6;
constexpr float kFloorSight = 14, kFloorSightDark = 4;
constexpr float kHeardGain = 0.3f;    // quieter than this tells no more than "somewhere in the house"
constexpr float kMusicHeard = 0.02f;
constexpr double kMemory = 6;         // seconds an enemy out of sight and hearing is still minded
constexpr float kLookupSeconds = 1;   // the scene is searched for what may be seen this often
constexpr float kFloorSeconds = 0.15f;
constexpr double kRetryAfter = 60;    // seconds before a place it could not reach is tried again

// Only objects with one of these tags can become known items, so a tag asked of items() must stand
// here to find anything.
const char* const kThingTags[] = {"book", "doorKey", "mapTable", "ExitDoor", "enterDoor", "doorRclosed", "doorLocked"};

// Heights below -1.5 are the cellar (0), below 1.8 the ground floor (1), the rest upstairs (2). A
// hit high on a ground-floor wall, say at 1.9, therefore counts as upstairs.
int storeyOf(float y) { return y < -1.5f ? 0 : (y < 1.8f ? 1 : 2); }

// Climbs from the object hit through its parents, so a hit on a door's child collider counts as
// the door. A null hit is part of nothing.
bool isPartOf(const eb::SceneObject* hit, const eb::SceneObject* target) {
    for (const eb::Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
        if (&t->object() == target) return true;
    return false;
}

// The collider's centre is in its own local space, hence transformPoint. An object without a
// collider falls back to its position.
glm::vec3 middleOf(const eb::SceneObject& object) {
    if (const eb::Collider* c = object.getInChildren<eb::Collider>()) return c->transform().transformPoint(c->centre);
    return object.transform.position();
}

// Appends to the list and never clears it, going down the whole hierarchy, so a sound on a nested
// child counts as its owner's.
void soundsOf(const eb::SceneObject& object, std::vector<const eb::SoundSource*>& out) {
    for (const eb::SoundSource* s : object.getAll<eb::SoundSource>()) out.push_back(s);
    for (const eb::Transform* child : object.transform.children()) soundsOf(child->object(), out);
}

// Drops the height so that distances are measured on the ground plane; storeys are compared apart.
glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }

// True when a leg of the path comes within `radius` of one of the points (on its storey).
bool passesNear(const eb::NavPath& path, const std::vector<glm::vec3>& points, float radius) {
    // A path of fewer than two corners has no leg, so the answer is false.
    for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i], b = path.corners[i + 1];
        const glm::vec3 leg = flat(b - a);
        const float l2 = glm::dot(leg, leg);
        for (const glm::vec3 p : points) {
            // The share of the leg at which it passes nearest the point, held between its ends: on
            // a leg from x 0 to 10, a point at x 4 gives 0.4 and one at x 13 gives 1. A leg with
            // no length on the ground uses its start, which avoids dividing by zero.
            const float f = l2 > 1e-6f ? std::clamp(glm::dot(flat(p - a), leg) / l2, 0.0f, 1.0f) : 0.0f;
            const glm::vec3 q = a + (b - a) * f;
            if (std::abs(q.y - p.y) < 1.5f && glm::length(flat(q - p)) < radius) return true;
        }
    }
    return false;
}

}  // namespace

// Grid cells hold 0 for unseen, 1 for floor and 2 for wall; roofed_ holds 0 for unknown, 1 for
// under a roof and 2 for open sky. roofed_ takes its size from grid_, so grid_ must be declared
// before it in the class.
Senses::Senses(eb::World& world)
    : world_(world), grid_(static_cast<std::size_t>(kNx) * kNz * kStoreys, 0), roofed_(grid_.size(), 0) {}

// Rebuilds the lists of what could be perceived; what has been learned is kept elsewhere and
// survives this. enemyObjects_ and enemyIsVelmora_ run in parallel, so each push to one needs a
// push to the other.
void Senses::findThings() {
    things_.clear();
    for (const char* tag : kThingTags)
        for (eb::SceneObject* o : world_.findAllWithTag(tag)) things_.emplace_back(o);
    enemyObjects_.clear();
    enemyIsVelmora_.clear();
    for (game::Chaser* c : world_.findAll<game::Chaser>()) {
        enemyObjects_.emplace_back(&c->object());
        enemyIsVelmora_.push_back(0);
    }
    if (game::NPCMovement* v = world_.findFirst<game::NPCMovement>()) {
        enemyObjects_.emplace_back(&v->object());
        enemyIsVelmora_.push_back(1);
    }
    const game::FadeHuntMusic* music = world_.findFirst<game::FadeHuntMusic>();
    huntingMusic_ = music ? &music->object() : nullptr;
    const game::PlayerHealth* health = world_.findFirst<game::PlayerHealth>();
    healthOwner_ = health ? &health->object() : nullptr;
    const game::PickUpObject* pick = world_.findFirst<game::PickUpObject>();
    mapButton_ = pick ? &pick->object() : nullptr;
}

// The cheap tests come first and the ray last. The line of sight is open when nothing is hit, or
// when the first thing hit belongs to the object itself.
bool Senses::inView(const eb::Camera& camera, glm::vec3 eye, glm::vec3 point, const eb::SceneObject& object, float range) const {
    if (glm::length(point - eye) > range) return false;
    const glm::vec3 s = camera.worldToScreenPoint(point);
    const float w = static_cast<float>(world_.screen.width), h = static_cast<float>(world_.screen.height);
    // A point behind the camera can still project to coordinates inside the screen, so the depth
    // is tested as well.
    if (s.z <= camera.nearPlane || s.x < 0 || s.y < 0 || s.x > w || s.y > h) return false;
    const auto hit = world_.system<eb::PhysicsWorld>().linecast(eye, point);
    return !hit || isPartOf(hit->object, &object);
}

// Meant to run once a frame, since the timers count down by that frame's deltaTime. Without a
// camera component it returns before any clock or queue moves.
void Senses::perceive(const eb::SceneObject& cameraObject, bool lightOn) {
    const eb::Camera* camera = cameraObject.get<eb::Camera>();
    if (!camera) return;
    now_ = world_.time.time;
    lookupTimer_ -= world_.time.deltaTime;
    if (lookupTimer_ <= 0) {
        lookupTimer_ = kLookupSeconds;
        findThings();
    }
    const glm::vec3 eye = cameraObject.transform.position();

    // What is on the screen now, to be reacted to a moment later.
    const float itemRange = lightOn ? kItemSight : kItemSightDark;
    // A thing in view is queued again each frame until the first percept of it is learned; learn
    // drops the repeats.
    for (const auto& thing : things_)
        if (thing && thing->activeInHierarchy() && !knows(*thing) && inView(*camera, eye, middleOf(*thing), *thing, itemRange))
            pending_.push_back({Percept::Kind::Item, now_, thing, thing->transform.position(), 0, true});
    auto& audio = world_.system<eb::Audio>();
    const float enemyRange = lightOn ? kEnemySight : kEnemySightDark;
    for (std::size_t i = 0; i < enemyObjects_.size(); ++i) {
        const eb::SceneObject* enemy = enemyObjects_[i].get();
        if (!enemy || !enemy->activeInHierarchy()) continue;
        const glm::vec3 at = enemy->transform.position();
        bool seen = false;
        // Tries a low and a higher point on the enemy; one clear line is enough, so furniture
        // hiding its lower part does not hide it.
        for (const float up : {0.4f, 1.3f})
            seen = seen || inView(*camera, eye, at + glm::vec3(0, up, 0), *enemy, enemyRange);
        bool heard = false;
        // Hearing is tried only when sight fails. A heard enemy still gives its position, marked
        // as not seen.
        if (!seen) {
            std::vector<const eb::SoundSource*> sounds;
            soundsOf(*enemy, sounds);
            for (const eb::SoundSource* s : sounds) heard = heard || audio.heardGain(*s) >= kHeardGain;
        }
        if (seen || heard) pending_.push_back({Percept::Kind::Enemy, now_, enemyObjects_[i], at, 0, seen});
    }
    // Queued every frame with 1 or 0, so the end of a hunt is noticed as late as its start. If the
    // music object is gone, nothing is queued and the last hunt state stands.
    if (const eb::SceneObject* music = huntingMusic_.get()) {
        const eb::SoundSource* s = music->get<eb::SoundSource>();
        pending_.push_back({Percept::Kind::Music, now_, {}, {}, s && audio.heardGain(*s) >= kMusicHeard ? 1.0f : 0.0f, false});
    }
    if (const eb::SceneObject* owner = healthOwner_.get())
        if (const game::PlayerHealth* h = owner->get<game::PlayerHealth>())
            pending_.push_back({Percept::Kind::Health, now_, {}, {}, h->health, true});
    if (const eb::SceneObject* pick = mapButton_.get())
        if (const game::PickUpObject* p = pick->get<game::PickUpObject>(); p && p->playerHaveMap && !hasMap_)
            pending_.push_back({Percept::Kind::Map, now_, {}, {}, 1, true});

    // Percepts are pushed in time order, so once the front one is too young, all behind it are
    // too. Each carries the position from when it was perceived, not from now.
    while (!pending_.empty() && now_ - pending_.front().at >= kReaction) {
        learn(pending_.front());
        pending_.pop_front();
    }
    // Age counts from when the enemy was last perceived, not from when that was learned.
    // Forgetting it also discards the time it was first perceived.
    std::erase_if(enemies_, [this](const Enemy& e) { return now_ - e.last > kMemory; });

    floorTimer_ -= world_.time.deltaTime;
    if (floorTimer_ <= 0) {
        floorTimer_ = kFloorSeconds;
        lookAtFloor(*camera, lightOn ? kFloorSight : kFloorSightDark);
    }
}

// Applies one percept that has come of age. Its object may have gone while it waited, so the
// handle is tested before use.
void Senses::learn(const Percept& p) {
    switch (p.kind) {
        case Percept::Kind::Item:
            if (p.object && !knows(*p.object)) known_.push_back(p.object);
            break;
        case Percept::Kind::Enemy: {
            if (!p.object) break;
            // Enemies are told apart by name, so two objects sharing a name would share one entry.
            const std::string& name = p.object->name;
            auto e = std::find_if(enemies_.begin(), enemies_.end(), [&](const Enemy& k) { return k.name == name; });
            if (e == enemies_.end()) {
                enemies_.push_back({name, p.position, name == "Velmora", p.seen, p.at, p.at});
                // The component settles this flag, whatever the object is called.
                enemies_.back().velmora = p.object->get<game::NPCMovement>() != nullptr;
            } else {
                e->at = p.position;
                e->seen = p.seen;
                e->last = p.at;
            }
            break;
        }
        case Percept::Kind::Music: hunted_ = p.value > 0; break;
        case Percept::Kind::Health: health_ = p.value; break;
        case Percept::Kind::Map:
            // Several map percepts can queue before the first is learned; this keeps the rooms
            // from being added twice.
            if (hasMap_) break;
            hasMap_ = true;
            // The map has a page for each storey, its rooms by name.
            if (const eb::SceneObject* rooms = world_.find("Rooms"))
                for (const eb::Transform* t : rooms->transform.children())
                    if (const auto floor = roomFloor(t->position())) mapRooms_.push_back(*floor);
            break;
    }
}

// A room's name stands in its middle on the map, which may be under the stairs or a table: the
// floor nearest it in the same room, at the storey's height, is where to go to see the room.
std::optional<glm::vec3> Senses::roomFloor(glm::vec3 middle) const {
    // Tries the middle, then rings of 1, 2 and 3 around it in eight directions 45 degrees apart,
    // and returns the first point that passes, so nearer rings win.
    auto& nav = world_.system<eb::Navigation>();
    auto& physics = world_.system<eb::PhysicsWorld>();
    for (const float r : {0.0f, 1.0f, 2.0f, 3.0f})
        for (int i = 0; i < (r > 0 ? 8 : 1); ++i) {
            const float a = static_cast<float>(i) * 0.7853982f;
            const glm::vec3 probe = middle + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
            const auto p = nav.nearestPoint(probe, 1.0f);
            // Refuses a mesh point at another height, and one that was pulled more than 0.6
            // sideways from the probe.
            if (!p || std::abs(p->y - middle.y) > 0.4f || glm::length(flat(*p - probe)) > 0.6f) continue;
            // The same room: no wall between the middle and the floor found.
            const glm::vec3 up{0, 1.0f, 0};
            if (r > 0 && physics.linecast(middle + up, *p + up)) continue;
            return p;
        }
    return std::nullopt;
}

// A handle whose object has gone yields null and so matches nothing.
bool Senses::knows(const eb::SceneObject& object) const {
    return std::any_of(known_.begin(), known_.end(), [&](const auto& k) { return k.get() == &object; });
}

// The tag is read now, not when the thing was learned, so a door whose tag changes moves to the
// other list. Inactive things are left out but stay known.
std::vector<eb::SceneObject*> Senses::items(const std::string& tag) const {
    std::vector<eb::SceneObject*> out;
    for (const auto& k : known_)
        if (k && k->activeInHierarchy() && k->tag == tag) out.push_back(k.get());
    return out;
}

std::vector<Senses::Enemy> Senses::enemies() const { return enemies_; }

// Answers only while the enemy is remembered; one forgotten and met again counts as first
// perceived at the later meeting.
std::optional<double> Senses::firstPerceived(const std::string& name) const {
    for (const Enemy& e : enemies_)
        if (e.name == name) return e.first;
    return std::nullopt;
}

// ---- The floor it has seen

int Senses::cellOf(glm::vec3 p) const {
    // floor rounds down where a plain cast would round towards zero, so a point just outside the
    // low edge becomes -1 and is refused instead of landing in cell 0.
    const int ix = static_cast<int>(std::floor((p.x - kMinX) / kCell));
    const int iz = static_cast<int>(std::floor((p.z - kMinZ) / kCell));
    if (ix < 0 || iz < 0 || ix >= kNx || iz >= kNz) return -1;
    // The origin gives ix 82, iz 158 and storey 1: (284 + 158) * 220 + 82 = 97322.
    return (storeyOf(p.y) * kNz + iz) * kNx + ix;
}

// Undoes cellOf, up to the cell's middle and the storey's nominal floor height: 97322 gives back
// 82, 158 and 1, which is (0.25, 0, 0.25).
glm::vec3 Senses::centreOf(int cell) const {
    const int ix = cell % kNx, iz = (cell / kNx) % kNz, s = cell / (kNx * kNz);
    return {kMinX + (static_cast<float>(ix) + 0.5f) * kCell, kFloorHeight[s], kMinZ + (static_cast<float>(iz) + 0.5f) * kCell};
}

bool Senses::indoors(glm::vec3 p) const {
    const auto roof = world_.system<eb::PhysicsWorld>().raycast(p + glm::vec3(0, 0.3f, 0), {0, 1, 0}, 4.5f);
    return roof.has_value();
}

// A fan of rays through the lower half of the screen, where the floor shows: each ray that meets
// the floor marks its cell seen, each that meets a wall marks the wall's. Doors and things lying
// about move and are no walls: the floor behind a closed door stays unseen, a way on.
void Senses::lookAtFloor(const eb::Camera& camera, float range) {
    auto& physics = world_.system<eb::PhysicsWorld>();
    const float w = static_cast<float>(world_.screen.width), h = static_cast<float>(world_.screen.height);
    constexpr int kColumns = 16, kRows = 7;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Rays go through the middles of a 16 by 7 pattern, from about 4% to 51% of the
            // screen's height.
            const glm::vec2 at{w * (static_cast<float>(col) + 0.5f) / kColumns, h * 0.55f * (static_cast<float>(row) + 0.5f) / kRows};
            const eb::Camera::Ray ray = camera.screenPointToRay(at);
            const auto hit = physics.raycast(ray.origin, ray.direction, range);
            if (!hit || (hit->collider && hit->collider->moves) || (hit->object && hit->object->tag == "Player")) continue;
            // A normal this upright allows slopes up to about 45 degrees as floor.
            const bool isFloor = hit->normal.y > 0.7f;
            // A wall hit is pushed slightly into the wall, so it marks the cell behind the surface
            // and not the floor cell in front of it.
            const int cell = cellOf(isFloor ? hit->point : hit->point - hit->normal * 0.05f);
            if (cell < 0) continue;
            // Only an unseen cell becomes floor, so each cell enters floor_ once and a wall mark
            // is never turned back. A floor cell later marked as wall stays in floor_, but
            // frontier rejects it.
            if (isFloor && grid_[cell] == 0) {
                grid_[cell] = 1;
                floor_.push_back(cell);
                roofed_[cell] = indoors(hit->point) ? 1 : 2;
            } else if (!isFloor && hit->point.y - kFloorHeight[storeyOf(hit->point.y)] < 2.0f) {
                grid_[cell] = 2;  // a wall beside a floor cell closes that edge
            }
        }
}

// An edge worth exploring is seen floor under a roof with an unseen cell on one of its four sides;
// open yard never counts.
bool Senses::frontier(int cell) const {
    if (grid_[cell] != 1 || roofed_[cell] != 1) return false;
    const int ix = cell % kNx, iz = (cell / kNx) % kNz;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        const int x = ix + s[0], z = iz + s[1];
        // Without this test a step off the end of a row would read a cell from the neighbouring
        // row.
        if (x < 0 || z < 0 || x >= kNx || z >= kNz) continue;
        if (grid_[cell + s[1] * kNx + s[0]] == 0) return true;
    }
    return false;
}

// A place counts as seen when no cell in the 3 by 3 block round it is unseen. Places off the grid
// count as seen, so they are never offered as goals.
bool Senses::seenAround(glm::vec3 point) const {
    const int cell = cellOf(point);
    if (cell < 0) return true;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
            const int c = cell + dz * kNx + dx;
            if (c >= 0 && c < static_cast<int>(grid_.size()) && grid_[c] == 0) return false;
        }
    return true;
}

// Entries here are not dropped again, unlike those of gaveUp, which lapse after kRetryAfter.
void Senses::visited(glm::vec3 goal) { visited_.push_back(goal); }

void Senses::gaveUp(glm::vec3 goal) { givenUp_.emplace_back(goal, now_); }

// Gathers the edges of seen floor and the unseen map rooms, sorts them by a rough distance, then
// measures real paths for the first few and returns the shortest one's end. Nothing is returned
// when no candidate can be reached.
std::optional<glm::vec3> Senses::exploreGoal(glm::vec3 here, int keys) {
    auto near = [](const std::vector<glm::vec3>& list, glm::vec3 p, float d) {
        return std::any_of(list.begin(), list.end(), [&](glm::vec3 v) { return std::abs(v.y - p.y) < 1.5f && glm::length(flat(v - p)) < d; });
    };
    std::vector<glm::vec3> lockedDoors;
    // With a key in hand the list stays empty, so locked doors neither rule out places beside them
    // nor paths through them.
    if (keys <= 0)
        for (const eb::SceneObject* d : items("doorLocked")) lockedDoors.push_back(middleOf(*d));
    // What it could not get to it tries again from elsewhere, later.
    std::erase_if(givenUp_, [this](const auto& g) { return now_ - g.second > kRetryAfter; });
    std::vector<glm::vec3> blocked = lockedDoors;
    for (const auto& g : givenUp_) blocked.push_back(g.first);
    // Candidates by the straight way, the other storeys counting extra; then the nearest few by path.
    std::vector<std::pair<float, glm::vec3>> candidates;
    for (const int cell : floor_) {
        if (!frontier(cell)) continue;
        const glm::vec3 c = centreOf(cell);
        if (near(visited_, c, 1.5f) || near(blocked, c, 1.6f)) continue;
        // Each unit of height costs 8, so going from the ground floor to the upper one adds 3.2 *
        // 8 = 25.6.
        candidates.emplace_back(glm::length(flat(c - here)) + 8 * std::abs(c.y - here.y), c);
    }
    for (const glm::vec3 room : mapRooms_)
        if (!seenAround(room) && !near(visited_, room, 1.5f) && !near(blocked, room, 1.6f))
            candidates.emplace_back(glm::length(flat(room - here)) + 8 * std::abs(room.y - here.y), room);
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& nav = world_.system<eb::Navigation>();
    std::optional<glm::vec3> best;
    float bestLength = 1e9f;
    int tried = 0;
    for (const auto& [straight, c] : candidates) {
        // The list is sorted, so once one score exceeds the best path's length the rest do too.
        // With a best path of 14, a room 3 away but one storey up scores 28.6 and ends the search.
        // At most eight path queries are made per call.
        if (tried >= 8 || straight > bestLength) break;
        const auto p = nav.nearestPoint(c, 1.2f);
        if (!p || glm::length(flat(*p - c)) > 0.6f) {
            visited_.push_back(c);  // no floor to stand on there: not asked again
            continue;
        }
        ++tried;
        const eb::NavPath path = nav.findPath(here, *p);
        // A place with no complete path is struck off for good, while one behind a locked door is
        // only skipped and can be chosen once a key is held.
        if (!path.found() || !path.complete) {
            visited_.push_back(c);
            continue;
        }
        // The mesh runs through doors; a locked one it has met is no way without a key.
        if (!lockedDoors.empty() && passesNear(path, lockedDoors, 1.2f)) continue;
        if (path.length() < bestLength) {
            bestLength = path.length();
            // The goal is the point on the mesh, not the cell's middle, so it can be walked to.
            best = *p;
        }
    }
    return best;
}

// visited_ also holds places exploreGoal struck off, so being listed here does not promise a way
// there.
std::vector<glm::vec3> Senses::places() const {
    std::vector<glm::vec3> out = visited_;
    out.insert(out.end(), mapRooms_.begin(), mapRooms_.end());
    return out;
}

}  // namespace bot
