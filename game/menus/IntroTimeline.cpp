/*
 * Turns the scene's clock into the look of the intro room. sceneStart keeps the ambient colour and
 * shows moment zero; frame then hands the world's time to showAt, which asks lightAt for the
 * candle's share and sets the whole room from that share and the time. Nothing adds up between
 * frames, so a jump in time needs no catching up.
 */
#include "game/menus/IntroTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/gui/GuiText.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "game/Visibility.h"

namespace game {

// lightUp and titleFade have to be positive because the code divides by them.
void IntroTimeline::fields(eb::FieldVisitor& f) {
    f.ref("candleLight", candleLight, eb::Need::Required);
    f.ref("flame", flame);
    f.refList("books", books);
    f.ref("mother", mother);
    f.ref("title", title);
    f.field("candleIntensity", candleIntensity).nonNegative();
    f.field("lightUp", lightUp).positive();
    f.field("firstBook", firstBook).nonNegative();
    f.field("bookEvery", bookEvery).nonNegative();
    f.field("gutterAt", gutterAt).nonNegative();
    f.field("outAt", outAt).nonNegative();
    f.field("motherFrom", motherFrom).nonNegative();
    f.field("motherUntil", motherUntil).nonNegative();
    f.field("titleFrom", titleFrom).nonNegative();
    f.field("titleFade", titleFade).positive();
}

void IntroTimeline::sceneStart() {
    // Read before the first showAt, which overwrites the world's ambient colour with a dimmed
    // copy.
    ambient_ = world().system<eb::RenderSettings>().ambientColor;
    haveAmbient_ = true;
    showAt(0);
}

void IntroTimeline::frame() { showAt(static_cast<float>(world().time.time)); }

float IntroTimeline::lightAt(float t) const {
    if (t >= outAt) return 0;
    const float rise = std::min(1.0f, t / lightUp);
    // Two slow waves and a quick one: a flame in a draught, never a regular pulse.
    const float flicker = 0.86f + 0.08f * std::sin(t * 7.3f) + 0.06f * std::sin(t * 23.0f) * std::sin(t * 3.1f);
    float gutter = 1;
    if (t > gutterAt) {
        // Halfway, at 4.05 s with the defaults, k is 0.5 and gutter swings between 0.275 and 0.5.
        const float k = (t - gutterAt) / std::max(0.01f, outAt - gutterAt);  // 0 .. 1 towards the end
        gutter = (1 - k) * (0.55f + 0.45f * std::abs(std::sin(t * 31.0f)));
    }
    return std::clamp(rise * flicker * gutter, 0.0f, 1.0f);
}

void IntroTimeline::showAt(float t) {
    const float light = lightAt(t);
    if (candleLight) candleLight->intensity = candleIntensity * light;
    if (flame) {
        showIf(flame, light > 0.02f);
        // The flame stretches and shrinks with its light.
        const float sway = 0.9f + 0.2f * std::sin(t * 19.0f);
        flame->transform.setLocalScale({0.6f + 0.4f * light, (0.5f + 0.7f * light) * sway, 0.6f + 0.4f * light});
    }
    // The floor of 0.15 keeps a little ambient light once the candle is out.
    if (haveAmbient_) world().system<eb::RenderSettings>().ambientColor = ambient_ * std::max(0.15f, light);
    // With the defaults the eighth book (i = 7) is due at 0.8 + 7 * 0.3 = 2.9 s.
    for (std::size_t i = 0; i < books.size(); ++i) showIf(books[i], t >= firstBook + bookEvery * static_cast<float>(i));
    showIf(mother, t >= motherFrom && t < motherUntil);
    if (title) title->color.w = std::clamp((t - titleFrom) / titleFade, 0.0f, 1.0f);
}

}  // namespace game
