#pragma once
// What a person new to the level knows of it: only what has been on the screen (in the main
// camera's view, not behind a wall, near enough to make out in the dark) or heard at the
// listener, and the rooms of every storey once the map has been picked up. What it reacts to
// (things seen, enemies seen or heard, the hunting music, the health bar) reaches it kReaction
// seconds late, as it would a person; the shape of the house it has looked at is learned at once.
//
//   bot::Senses senses(world);
//   senses.perceive(*camera, lightOn);                 // every frame, before deciding
//   for (eb::SceneObject* book : senses.items("book")) ...
//   if (auto goal = senses.exploreGoal(here, keys)) ... // a place at the edge of what it has seen

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class World;
class Camera;
}  // namespace eb

namespace bot {

class Senses {
public:
    static constexpr float kReaction = 0.25f;  // seconds from a thing perceived to a deed

    explicit Senses(eb::World& world);  // one level's: a new level wants new senses

    // Looks and listens; call once a frame with the main camera and whether the flashlight is on.
    void perceive(const eb::SceneObject& camera, bool lightOn);

    // Things seen, still where they were seen, by tag ("book", "doorKey", "mapTable", "ExitDoor",
    // and the doors: "enterDoor", "doorRclosed", "doorLocked").
    std::vector<eb::SceneObject*> items(const std::string& tag) const;
    bool knows(const eb::SceneObject& object) const;

    // Enemies seen or heard within the last kMemory seconds, where they were last perceived.
    struct Enemy {
        std::string name;       // "Mother", "Baby", "Velmora"
        glm::vec3 at{0, 0, 0};
        bool velmora = false;
        bool seen = false;      // the last percept was a sight (else a sound)
        double first = 0;       // game time it was first perceived in this encounter
        double last = 0;
    };
    std::vector<Enemy> enemies() const;
    std::optional<double> firstPerceived(const std::string& name) const;  // in the current encounter

    bool hunted() const { return hunted_; }    // the hunting music is heard
    float health() const { return health_; }   // as the bar showed it; -1 before the first look
    bool hasMap() const { return hasMap_; }

    // Exploring: the nearest walkable place at the edge of what it has seen inside the house, or
    // the middle of a room of the map it has not seen; `keys` held (a locked door is no way on
    // without one). Nothing when all it can reach is seen.
    std::optional<glm::vec3> exploreGoal(glm::vec3 here, int keys);
    void visited(glm::vec3 goal);              // stood there and looked round: not a goal again
    void gaveUp(glm::vec3 goal);               // could not get there: not a goal for a while
    bool seenAround(glm::vec3 point) const;    // the point and its neighbours have been looked at
    std::vector<glm::vec3> places() const;     // known places to run to: visited goals, the map's rooms
    int seenCells() const { return static_cast<int>(floor_.size()); }

private:
    struct Percept {
        enum class Kind { Item, Enemy, Music, Health, Map } kind;
        double at;                                // game time perceived
        eb::Handle<eb::SceneObject> object;
        glm::vec3 position{0, 0, 0};
        float value = 0;
        bool seen = false;
    };

    void findThings();
    bool inView(const eb::Camera& camera, glm::vec3 eye, glm::vec3 point, const eb::SceneObject& object, float range) const;
    void lookAtFloor(const eb::Camera& camera, float range);
    void learn(const Percept& p);

    // The floor grid: cells of kCell on each storey, unseen, seen floor or seen wall.
    int cellOf(glm::vec3 p) const;  // -1 outside the grid
    glm::vec3 centreOf(int cell) const;
    bool frontier(int cell) const;
    bool indoors(glm::vec3 p) const;
    std::optional<glm::vec3> roomFloor(glm::vec3 middle) const;

    eb::World& world_;
    double now_ = 0;
    float lookupTimer_ = 0, floorTimer_ = 0;
    std::vector<eb::Handle<eb::SceneObject>> things_;   // what may be seen: items and doors
    std::vector<eb::Handle<eb::SceneObject>> enemyObjects_;
    std::vector<char> enemyIsVelmora_;
    eb::Handle<eb::SceneObject> huntingMusic_;
    eb::Handle<eb::SceneObject> healthOwner_;
    eb::Handle<eb::SceneObject> mapButton_;

    std::deque<Percept> pending_;                       // perceived, not yet reacted to
    std::vector<eb::Handle<eb::SceneObject>> known_;
    std::vector<Enemy> enemies_;
    bool hunted_ = false, hasMap_ = false;
    float health_ = -1;

    std::vector<unsigned char> grid_;  // 0 unseen, 1 floor, 2 wall
    std::vector<unsigned char> roofed_;  // per cell: 0 not asked, 1 under a roof, 2 open sky
    std::vector<int> floor_;           // cells ever seen as floor
    std::vector<glm::vec3> visited_;
    std::vector<std::pair<glm::vec3, double>> givenUp_;  // and when
    std::vector<glm::vec3> mapRooms_;  // the rooms of the map's pages
};

}  // namespace bot
