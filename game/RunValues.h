#pragma once
// The game's values that outlive scene loads, for one run of the app (memory only, never
// stored). The classes beside each field name it as their own static (BetweenScenesValues::
// difficultyEasy, SaveSensitivityData::sliderValue, ...); this struct is where they are kept,
// one of it per process (engine/core/ProcessValues.h), and ProcessValues::reset() puts every
// field back as a fresh run has it.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ProcessValues.h"

namespace game {

class AdAndroidMessage;
class ControllerVideo;
class Joystick;
class SaveSensitivityData;

struct RunValues {
    // BetweenScenesValues: the difficulty chosen in the menu
    bool difficultyEasy = false;
    bool difficultyMedium = false;
    bool difficultyHard = false;

    // SaveSensitivityData: the look sensitivity, and its live holder
    float sliderValue = 0;
    eb::Handle<SaveSensitivityData> sensitivityHolder;

    // ControllerVideo: the intro video has been started, watched or skipped, and the live controller
    bool PlayerOnce = false;
    bool introSeen = false;
    eb::Handle<ControllerVideo> videoController;

    // AdAndroidMessage: the live receiver of the host's replies
    eb::Handle<AdAndroidMessage> adReceiver;

    // Joystick: every joystick of the scene, gathered once, and the tap window
    std::vector<eb::Handle<Joystick>> joysticks;
    bool enumeratedJoysticks = false;
    float tapTimeDelta = 0.3f;
};

inline RunValues& runValues() { return eb::ProcessValues::of<RunValues>(); }

}  // namespace game
