#pragma once
// The second-chance offer shown when the player has lost: watch a rewarded video to play the
// level again, or decline and let the game end. A video that brings no reward shows the
// network-problem notice, whose button then ends the game as a decline does.

#include "engine/core/Handle.h"
#include "game/menus/Button.h"

namespace game {

class PlayerHealth;

class ShowRewVideo : public Button {
public:
    eb::Handle<eb::SceneObject> OneMoreChanceMenu;   // the offer screen
    eb::Handle<eb::SceneObject> networkProblemMenu;  // shown when the video brings no reward
    eb::Handle<eb::SceneObject> GivePlayerNewChance; // held, never read
    eb::Handle<PlayerHealth> Player;
    eb::Handle<eb::SceneObject> AdIcon;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;

    // What the host's answer does: the level again on a reward, the notice otherwise.
    void outcome(bool rewarded);

    // The text the host shows over the restarted level: "Congratulations, you got the reward".
    // It once shipped as nine mangled characters, these six saved as GBK and read as UTF-8.
    static constexpr const char* kRewardAlert = "\u606D\u559C\u83B7\u5F97\u5956\u52B1";
};

class PressNoThanksButton : public Button {
public:
    eb::Handle<eb::SceneObject> player;  // carries PlayerHealth
    eb::Handle<eb::SceneObject> oneMoreChanceMenu;
    eb::Handle<eb::SceneObject> NoThanksButton;
    eb::Handle<eb::SceneObject> VideoButton;
    eb::Handle<eb::SceneObject> AdIcon;

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

class PressOkNetworkProblemButton : public Button {
public:
    eb::Handle<eb::SceneObject> networkProblemMenu;
    eb::Handle<eb::SceneObject> player;  // carries PlayerHealth; its game ends as on a decline

    void pressed() override;
    void fields(eb::FieldVisitor& f) override;
};

// Does nothing; kept so scenes that name it still load.
class PressNoThanks : public eb::Behaviour {};

}  // namespace game
