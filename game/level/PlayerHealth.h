#pragma once
// The player's health on the object "Player": the bar (height and colour), the two enemy hits
// and Velmora's drain with their tints, regrowth after a pause, the pull of the view towards
// Velmora, the music switch and the end of the game. One frame step in a fixed order (frame()).
//
// The class is split over three files by who looks after which steps:
//   PlayerHealth.cpp           health, bar, hits, drain, regrowth, faceGhost
//   PlayerHealthEnemyLinks.cpp the music step, the stare-scream fade, the Velmora switch
//   PlayerHealthEndOfGame.cpp  the two end-of-game checks, endScene, FadeToBlack, VideoReward

#include <glm/vec4.hpp>

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class GuiTexture;
}

namespace game {

class PlayerHealth : public eb::Behaviour {
public:
    // Scene references
    eb::Handle<eb::SceneObject> monster;             // the baby (its AIfollow2); the Velmora switch
    eb::Handle<eb::SceneObject> playerHead;          // turned by faceGhost with the player
    eb::Handle<eb::GuiTexture> bloodScreen;          // tint of a "babyBite" hit
    eb::Handle<eb::GuiTexture> rivenScreen;          // tint of a "momRivHand" hit
    eb::Handle<eb::GuiTexture> bloodScreenVelmora;   // grows with Velmora's drain and each hit
    eb::Handle<eb::GuiTexture> greenBar;             // the bar; its vertical local scale is its height
    eb::SoundClipRef playerGethit;                   // at the player on each hit
    eb::Handle<eb::SceneObject> velmoraAnim;         // Velmora's model with the clip "Attack"
    eb::Handle<eb::SceneObject> inGameMusicHolder;   // PlayMusic of the level music
    eb::Handle<eb::SceneObject> huntingMusicHolder;  // FadeHuntMusic of the hunting music
    eb::Handle<eb::SceneObject> screenSoundHolder;   // PlayMusic of the stare scream
    eb::Handle<eb::SceneObject> blackScreen;         // GuiTexture darkened by the death fade
    eb::Handle<eb::SceneObject> gameOverText;        // shown by the death fade
    eb::Handle<eb::SceneObject> gameController;      // startGameOverAds, the return to the menu
    eb::Handle<eb::SceneObject> OneMoreChanceMenu;   // the second-chance offer; none: zero health ends at once

    // Tuning
    float speed = 20;                  // faceGhost's interpolation factor per second
    float healthDecayRate = 0;         // bloodScreen alpha per second while it fades
    float healthDecayRateRiven = 0;    // rivenScreen alpha per second while it fades
    float healthDecayRateBlood = 0;    // Velmora's drain, health per second (she writes it)
    float differentHealtNumbers = 0;   // health one hit takes (set by difficulty)
    float maxHealth = 100;             // health at level start
    float healthBackTid = 0;           // seconds from the last damage to regrowth
    float fadeSpeed = 1;               // rate of the death fade
    bool deadPlayer = false;           // no death at zero health, no faceGhost
    bool seeVelmoraFreeze = false;     // no faceGhost
    bool tempBlock = false;            // the bar's height is left alone
    bool fadeMusic = false;            // fade the stare scream down every frame
    bool playerWon = false;            // leave the music alone

    // State others read and write
    eb::Handle<eb::SceneObject> target;  // "LookAt", looked up again whenever it stops being it
    float health = 100;
    float Tempohealth = 100;             // drives Velmora's tint; back to 100 whenever health is full
    bool playerBleed = true;             // false: bloodScreen fades out
    bool playerRiven = true;             // false: rivenScreen fades out
    bool healthFull = false;
    bool playerHealthBack = false;       // regrowth pending or running
    float healthBackTimer = 0;           // seconds before regrowth starts
    bool momHuntingPlayer = false;       // written by the enemy controllers
    bool babyHuntingPlayer = false;      // written by the baby's controller
    bool playerIsDead = false;           // the second chance was declined

    // The bar's colours, top band first.
    static constexpr glm::vec4 kBarColour80{0.62745f, 0.82745f, 1, 1};
    static constexpr glm::vec4 kBarColour60{0.89412f, 0.53725f, 0.69804f, 1};
    static constexpr glm::vec4 kBarColour40{0.784f, 0.286f, 0, 1};
    static constexpr glm::vec4 kBarColour20{0.784f, 0, 0, 1};
    static constexpr glm::vec4 kBarColour0{0.7f, 0.2f, 0, 1};

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;
    void triggerEnter(eb::Collider& other) override;

    // Damage, called by the trigger handler and by Velmora
    void HealthDecreaseBite();   // one "babyBite" hit
    void HealthDecreaseRiven();  // one "momRivHand" hit
    void HealthDecreaseBlood();  // one frame of Velmora's drain at healthDecayRateBlood
    void HealthIncreaseBlood();  // one frame without her drain: its sound fades, Tempohealth capped
    void faceGhost();            // one step of the body and head towards "LookAt"

    // The end of the game
    void endScene();     // one frame of it
    void FadeToBlack();  // one frame of the fade
    void VideoReward();  // the rewarded second chance: the level again
    // The game is being lost: the second chance is on offer, the end has begun, or health is
    // at zero and this frame's check is about to begin it. Nothing may win from then on.
    bool endOfGameBegun() const;

private:
    // Frame steps, in their order in frame()
    void findTarget();            // 1
    void musicStep();             // 2
    void stareScreamFadeStep();   // 3
    void firstEndOfGameCheck();   // 4
    void clampFullHealth();       // 5
    void velmoraSwitchStep();     // 6
    void resetTempohealth();      // 7
    void barHeight();             // 8
    void barColour();             // 9
    void secondEndOfGameCheck();  // 10
    void bloodFade();             // 11
    void rivenFade();             // 12
    void regrowth();              // 13

    void startDamage();  // what every kind of damage does first
    void hit(eb::GuiTexture* overlay, float alpha);

    float startingHealth = 0;
    float height100 = 1;
    bool healthEndBegun = false;  // health reached zero once: the end runs on to the menu
    bool chanceOffered = false;   // the second chance was offered in this load of the level

    bool holdForSecondChance();  // zero health: offer the second chance once, and hold the end
};

}  // namespace game
