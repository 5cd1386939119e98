#pragma once
// A native advertisement when its scene begins, the back key as the host's quit command, and
// one operation per fixed command for the scene's buttons to call.

#include "engine/core/Behaviour.h"

namespace game {

class AdShow : public eb::Behaviour {
public:
    void sceneStart() override;
    void frame() override;

    void AdCom();      // "ADShowNative" "101"
    void AdComtest();  // "TestADShowNative" "101"
    void AdLoad();     // "ADShowNative" "102"
    void AdWin();      // "ADShowNative" "103"
    void Adother();    // "ADShowNative" "107"
    void AdYscl();     // the privacy-policy page
    void AdMore();     // the page of more games
    void AdQuit();     // "ADShowQuit"
    void AdTest();     // "TestADInterstitial"
};

// Shows its own object when the live receiver's last channel settings show the ad icon (hidden
// before any reply). Decided once, when its scene begins.
class AdShowIcon : public eb::Behaviour {
public:
    void sceneStart() override;
    void ChengeShow(bool show);
};

}  // namespace game
