#pragma once
// Applies the chosen difficulty once when the level starts: the cost of a hit and Velmora's
// two drain rates, with one log line naming it; and the look speeds from the saved sensitivity.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class WhenScenStarts : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> playerHealth;  // carries PlayerHealth
    eb::Handle<eb::SceneObject> velmora;       // carries NPCMovement

    struct Difficulty {
        float hit;        // differentHealtNumbers
        float nearDrain;  // killTimeShortDist
        float farDrain;   // killTimeLongDist
        const char* logLine;
    };
    static constexpr Difficulty kEasy{10, 10, 5, "EASY"};
    static constexpr Difficulty kMedium{30, 40, 20, "MEDIUM"};
    static constexpr Difficulty kHard{45, 70, 35, "HARD"};
    static constexpr float kSliderMinimum = 10;     // below it the sensitivity was never set
    static constexpr float kDefaultYawSpeed = 150;
    static constexpr float kDefaultPitchSpeed = 75;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;

private:
    void applyDifficulty(const Difficulty& d);
    void applyLookSpeeds();
};

}  // namespace game
