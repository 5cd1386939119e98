#pragma once
// The intro video's room, played live (content/scenes/Intro.json): its events by the scene's
// clock, which the menu's video steps along the video's time. A match lights the candle; the
// eight books come onto the shelf one by one; the candle gutters while the mother's face looks
// in at the doorway, then goes out, and the title bleeds in out of the dark. The camera's path
// and her lean are the scene's clips. Every value is worked out from the time alone, so the
// room shows the same at a moment whatever frames led there; the soundtrack, played by the
// menu, is laid on these same moments.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eb {
class GuiText;
class PointLight;
}  // namespace eb

namespace game {

class IntroTimeline : public eb::Behaviour {
public:
    eb::Handle<eb::PointLight> candleLight;
    eb::Handle<eb::SceneObject> flame;            // shown while the candle burns; it wavers
    std::vector<eb::Handle<eb::SceneObject>> books;  // onto the shelf in this order
    eb::Handle<eb::SceneObject> mother;           // at the doorway while the light gutters
    eb::Handle<eb::GuiText> title;

    float candleIntensity = 2.2f;  // the flame's light at full burn
    float lightUp = 1.0f;          // seconds from the match to full burn
    float firstBook = 0.8f;
    float bookEvery = 0.3f;
    float gutterAt = 3.6f;         // the flame falters from here ...
    float outAt = 4.5f;            // ... and is out by here
    float motherFrom = 3.7f;
    float motherUntil = 4.55f;
    float titleFrom = 4.6f;
    float titleFade = 0.8f;        // seconds the title takes to come up in full

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

    // The candle's light at time t, as a share of its full burn (0..1).
    float lightAt(float t) const;

private:
    void showAt(float t);
    glm::vec3 ambient_{0, 0, 0};  // the scene's ambient, which dies with the candle
    bool haveAmbient_ = false;
};

}  // namespace game
