#pragma once
// A player made of code that plays through the same touches a person makes: a finger on the
// movement pad's knob, a finger on the look stick, and taps on the screen and on the buttons.
// It only reads the world to decide where to touch: where the books, keys, doors and enemies
// are, the navigation mesh's paths, and the main camera to find a target's screen point.
//
//   bot::PlayBot bot(world, bot::PlayBot::Goal::Win);
//   while (!bot.finished()) { bot.beforeFrame(); world.step(); }
//
// Win: walks to each book and key, turns to it and taps it (opening a closed door, wardrobe or
// cabinet in the way with the same tap), taps doors in its way and walks square through the
// middle of every doorway, switches the flashlight off while an enemy hunts it or the mother or
// the baby is near, runs from a hunter close behind it, turns from Velmora's draining stare,
// and leaves by the exit door with eight books. Lose: faces Velmora and stands in her stare;
// when the second chance is offered it declines.
//
// Newcomer: plays as Win does, by the same touches, walking and doors, but knows only what a
// person new to the house would (bot/Senses.h): the books, keys, doors and enemies it has seen
// or heard, a quarter of a second late, and the rooms of the map once it has the map. It turns
// the view at most 180 degrees a second, and where it knows of nothing to take it explores:
// the nearest edge of what it has seen, a room of the map it has not seen, a closed door; a place
// it cannot get to it gives up for a while. With the light off and all eight books it passes an
// enemy that does not hunt it at little more than arm's length to reach the exit, and while
// Velmora's stare holds its view it walks away without turning.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/Navigation.h"

namespace eb {
class World;
class GuiTexture;
class TouchStick;
}  // namespace eb

namespace game {

class CameraFollowExample;
class Chaser;
class CountBooks;
class CountKeys;
class EscapeEnding;
class FPSControllerNEW;
class FlashlightButton;
class NPCMovement;
class PlayerHealth;
class PressNoThanksButton;

}  // namespace game

// The bots are players from outside the game: they depend on game/, which never depends on them.
namespace bot {

class Senses;

class PlayBot {
public:
    enum class Goal { Win, Lose, Newcomer };

    struct Outcome {
        bool won = false;     // left by the exit door with eight books
        bool lost = false;    // health ran out
        bool backInMenu = false;  // the level ended and "Menu" is loaded
        double gameSeconds = 0;   // scaled time spent in the level
        int books = 0;
        int keysTaken = 0;
        bool offerDeclined = false;  // the second chance was offered and the bot said no
        // The last blow or drain before health ran out, as an onlooker saw it.
        std::string killer;          // "Mother", "Baby", "Velmora"; empty while alive
        std::string killedIn;        // the room nearest the player then
        double perceivedKillerFor = -1;  // seconds since the newcomer first perceived it (-1: never, or not a newcomer)
    };

    // Fingers the bot uses; a person's own fingers on the same input would clash with them.
    static constexpr int kPadFinger = 901, kLookFinger = 902, kTapFinger = 903;

    PlayBot(eb::World& world, Goal goal);
    ~PlayBot();

    // Feeds this frame's touches; call before each world step.
    void beforeFrame();
    bool finished() const { return outcome_.backInMenu; }
    const Outcome& outcome() const { return outcome_; }
    // "won in 93.2 s of game time with 8 books (1 keys taken), back in the menu" and the like
    static std::string describe(const Outcome& outcome);

    // Tuning
    float reach = 3.6f;         // taps from at most this far (the tap ray reaches 4)
    float aimDegrees = 2.5f;    // how near the aim must be before a tap
    float tapPause = 1.2f;      // game seconds between taps at one target (a door's swing)

private:
    // Reading the world. Searching the scene is dear: what the bot reads every frame is looked
    // up again only every kLookupFrames frames (and what has gone reads as missing till then).
    void lookUp();
    eb::SceneObject* camera() const;
    eb::SceneObject* player() const;
    eb::SceneObject* chooseTarget();
    // Where to stand to tap the object: on the mesh, within reach, seeing it (or a closed door
    // before it); nothing when no such place is found.
    std::optional<glm::vec3> standingSpot(const eb::SceneObject& object);
    bool lineOpen(glm::vec3 eye, const eb::SceneObject& object) const;
    bool hunted() const;
    bool velmoraNear() const;  // near enough that her stare could drain it
    bool velmoraHolds() const;  // the newcomer sees Velmora near in front: her stare holds the view
    bool chaserNear() const;   // the mother or the baby on the same storey, within her eyes' reach
    // Where the mother or the baby is when near enough to see it with the light off, or to
    // catch it while it hunts; nothing when none is.
    std::optional<glm::vec3> threat() const;
    // A place to run to from the enemy: far from it by a path that keeps clear of it, or, when
    // it is cornered, the farthest place whatever the path passes.
    std::optional<glm::vec3> fleeGoal(glm::vec3 enemy, bool breakOut);
    bool inLevel() const;
    void readCounts();
    void watchBlows();  // who took health, for the outcome
    std::string roomAt(glm::vec3 point) const;

    // Deciding
    std::vector<eb::SceneObject*> wantedInLevel() const;  // the whole truth: Win
    std::vector<eb::SceneObject*> wantedKnown() const;    // what the senses gave: Newcomer
    void explore(float dt);  // the newcomer, knowing of nothing to take
    void playWin(float dt);
    void playLose(float dt);
    bool walkTowards(glm::vec3 goal, float dt);  // true when there
    bool aimAt(glm::vec3 point);                 // turns; true when aimed
    glm::vec3 clearOfWalls(glm::vec3 corner) const;  // a path corner moved off the walls near it
    void learnDoorways();  // the doorways of doors not seen before, from the leaf as it stands
    // Where a path leg runs through a doorway, two corners square before and beyond its middle.
    void squareThroughDoorways();
    void tapDoorAhead();
    void hideStep(float dt);
    bool declineOffer();

    // Touching
    void holdPad();
    void setPad(glm::vec2 deflection);
    void setLook(glm::vec2 deflection);
    void tapAt(glm::vec2 screenPoint);
    void tapButton(const eb::GuiTexture& button);
    void releaseTap();
    void letGo();

    eb::World& world_;
    Goal goal_;

    static constexpr int kLookupFrames = 20;
    int lookupCountdown_ = 0;
    static constexpr int kStableLookups = 15;  // lookups between searches for what stays put
    int stableCountdown_ = 0;
    int lookedUpIn_ = -1;  // the scene of the last full search
    eb::Handle<eb::SceneObject> player_, camera_;
    eb::Handle<game::FPSControllerNEW> controller_;
    eb::Handle<game::CountBooks> bookCounter_;
    eb::Handle<game::CountKeys> keyCounter_;
    std::vector<eb::Handle<game::PlayerHealth>> healths_;
    eb::Handle<game::EscapeEnding> ending_;
    eb::Handle<game::FlashlightButton> flashlight_;
    eb::Handle<game::PressNoThanksButton> noThanks_;
    eb::Handle<game::NPCMovement> velmora_;
    std::vector<eb::Handle<game::Chaser>> chasers_;
    eb::Handle<eb::SceneObject> velmoraFace_;
    eb::Handle<eb::TouchStick> lookStick_;
    eb::Handle<game::CameraFollowExample> look_;
    Outcome outcome_;

    // The newcomer's
    std::unique_ptr<Senses> senses_;
    glm::vec2 lookCap_{1, 1};           // the look stick's most deflection (its turn rate)
    std::optional<glm::vec3> explore_;  // where it goes to look
    float exploreTimer_ = 0;            // seconds on the way there
    static constexpr float kExploreStall = 6;  // seconds coming no nearer before it gives up the place
    float exploreStall_ = 0, exploreBest_ = 1e9f;  // since it last came nearer; the nearest it came
    float scanTimer_ = 0;               // looking round where it stands
    bool nothingToExplore_ = false;     // all it can reach is seen: the closed doors it knows are next
    float lastSeenHealth_ = -1;
    std::string lastHitBy_;

    bool padHeld_ = false, lookHeld_ = false, tapHeld_ = false;
    bool fresh_ = false;  // a finger landed this frame: it moves from the next
    glm::vec2 padCentre_{0, 0}, lookCentre_{0, 0};
    float padHalf_ = 1, lookRadius_ = 1;
    int levelIndex_ = -1;   // the scene the bot plays in
    bool levelSeen_ = false;

    eb::Handle<eb::SceneObject> target_;
    std::vector<eb::Handle<eb::SceneObject>> deferred_;  // out of reach for now (a locked door)
    std::optional<glm::vec3> spot_;  // where the bot stands to tap the target
    std::vector<glm::vec3> badSpots_;  // stood there and could not see it
    bool needKey_ = false;           // a locked door stood in the way and no key was held
    float eyeHeight_ = 1.6f;         // the camera above the player's feet
    // A doorway, as its door stood closed when first seen: the leaf's middle, the way along the
    // leaf and across it, half its width.
    struct Doorway {
        glm::vec3 middle, along, across;
        float half;
    };
    std::vector<std::pair<eb::Handle<eb::SceneObject>, Doorway>> doorways_;
    std::optional<glm::vec3> flee_;  // where it runs to from an enemy
    std::vector<glm::vec3> landmarks_;  // the level's waypoints and rooms, places to run to
    float fleeTimer_ = 0;
    float cornered_ = 0;  // seconds a hunter has stood at arm's length
    float lookAwayTimer_ = 0;  // turning from Velmora's stare
    float lastHealth_ = -1;
    eb::NavPath path_;
    glm::vec3 pathGoal_{0, 0, 0};
    glm::vec3 plannedFrom_{0, 0, 0};  // where the bot stood when the path was planned
    std::vector<std::pair<glm::vec3, glm::vec3>> cleared_;  // mesh corners and where they were moved
    float clearedDoors_ = 0;  // how the doors stood then
    double clearedAt_ = 0;
    std::vector<char> tight_;  // per corner: a doorway's, reached exactly and not re-planned away
    std::size_t corner_ = 0;
    float repathTimer_ = 0;
    float tapTimer_ = 0;
    float targetTimer_ = 0;       // seconds on the current target
    float stuckTimer_ = 0;
    int stuckCount_ = 0;          // stuck on the way to the current spot
    float backOffTimer_ = 0;
    float backOffSide_ = 1;       // which way the last back-off stepped
    float doorWait_ = 0;          // a tapped door swings open
    glm::vec3 stuckFrom_{0, 0, 0};
    // Choosing a target or a place to stand is dear (many mesh and ray queries): at most this often.
    static constexpr float kThinkSeconds = 0.5f;
    float thinkTimer_ = 0;
    float calmTimer_ = 0;         // seconds since the last hunt
    float buttonPause_ = 0;
    int keys_ = 0;
};

}  // namespace bot
