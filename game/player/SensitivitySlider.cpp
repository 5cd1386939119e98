/*
 * Carries one sensitivity value from the drawn slider to the camera and into the run-wide store.
 * sceneStart picks the starting value, guiPass lets the player change it, and frame copies it to
 * the look speeds and to SaveSensitivityData, where the next slider's sceneStart finds it.
 */
#include "game/player/SensitivitySlider.h"

#include "engine/core/World.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/SaveSensitivityData.h"
#include "engine/core/Fields.h"
#include "engine/render/TextureLibrary.h"

namespace game {

void SensitivitySlider::sceneStart() {
    // The store starts at 0, below kMin, so a first run falls back to 150; a kept 300 is taken as
    // it is.
    hSliderValue = SaveSensitivityData::sliderValue >= kMin ? SaveSensitivityData::sliderValue : kFirstRunValue;
}

void SensitivitySlider::frame() {
    eb::SceneObject* camera = world().find("Main Camera");
    auto* look = eb::componentOn<CameraFollowExample>(camera);
    if (look) {
        look->YawSpeed = hSliderValue;
        // Pitch turns at half the yaw speed: a slider at 150 gives 150 and 75.
        look->PitchSpeed = hSliderValue * 0.5f;
    } else if (!reportedMissingCamera_) {
        world().log.error("SensitivitySlider: no \"Main Camera\" with a CameraFollowExample in this scene");
        // Without this flag the error would be logged again each frame.
        reportedMissingCamera_ = true;
    }
    SaveSensitivityData::sliderValue = hSliderValue;
}

eb::GuiRect SensitivitySlider::sliderRect(int screenWidth, int screenHeight) {
    // Whole pixels halved with the remainder dropped: an odd width of 1081 gives 540.
    const float w2 = static_cast<float>(screenWidth / 2);
    const float h2 = static_cast<float>(screenHeight / 2);
    // A 1920 x 1080 screen gives halves of 960 and 540, so x is 662.4, y 540, width about 583 and
    // height about 55.3.
    return {w2 * 0.69f, h2, w2 * 0.60732985f, h2 * 0.10240964f};
}

void SensitivitySlider::guiPass() {
    eb::ImmediateGui& gui = world().gui();
    // The styles go into the skin before the slider call that draws with them.
    gui.skin.horizontalSlider = style;
    gui.skin.horizontalSliderThumb = style1;
    hSliderValue = gui.horizontalSlider(sliderRect(world().screen.width, world().screen.height), hSliderValue, kMin, kMax);
}

void SensitivitySlider::fields(eb::FieldVisitor& f) {
    f.asset("style.texture", eb::textureAsset(*this, style.texture));
    f.field("style.color", style.color);
    f.asset("style1.texture", eb::textureAsset(*this, style1.texture));
    f.field("style1.color", style1.color);
}

}  // namespace game
