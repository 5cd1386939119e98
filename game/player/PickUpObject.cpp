/*
 * Casts a ray for each touch of the frame and sorts what it hits by tag, ignoring hits with other
 * tags. The three branches differ in what they update, and all end in take(), which plays the
 * sound and removes the item. A counter that cannot be found is skipped, and the item is still
 * taken.
 */
#include "game/player/PickUpObject.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/SoundField.h"
#include "game/ads/AD.h"
#include "game/ads/AdvertisingSystem.h"
#include "game/player/CountBooks.h"
#include "game/player/CountKeys.h"
#include "game/player/TapRay.h"

namespace game {

void PickUpObject::fields(eb::FieldVisitor& f) {
    f.ref("mapButton", mapButton, eb::Need::Required);
    soundField(f, "pickUpMap", pickUpMap, *this);
    soundField(f, "pickUpKey", pickUpKey, *this);
    soundField(f, "pickUpBook", pickUpBook, *this);
    f.ref("triggerShouldHaveMap", triggerShouldHaveMap, eb::Need::Required);
    f.ref("keyCountHolder", keyCountHolder, eb::Need::Required);
    f.ref("bookCountHolder", bookCountHolder, eb::Need::Required);
    f.field("playerHaveMap", playerHaveMap);
}

void PickUpObject::frame() {
    for (const eb::Touch& touch : world().input.touches()) {
        const auto hit = tapRay(world(), touch);
        if (!hit || !hit->object) continue;
        eb::SceneObject& item = *hit->object;
        if (item.tag == "mapTable") {
            AdvertisingSystem::SendAdCommand(AD::Native, "101");
            if (mapButton) mapButton->setActive(true);
            // Set here and not cleared again by this class, so the map stays found for as long as
            // this object lives.
            playerHaveMap = true;
            take(item, pickUpMap);
            if (triggerShouldHaveMap) triggerShouldHaveMap->setActive(false);
        } else if (item.tag == "doorKey") {
            AdvertisingSystem::SendAdCommand(AD::Native, "101");
            if (auto* counter = eb::componentOn<CountKeys>(keyCountHolder)) counter->countUpkeys();
            take(item, pickUpKey);
        } else if (item.tag == "book") {
            AdvertisingSystem::SendAdCommand(AD::Native, "101");
            if (auto* counter = eb::componentOn<CountBooks>(bookCountHolder)) counter->countUpBooks();
            take(item, pickUpBook);
        }
    }
}

// The sound plays at this object's position and not from the item, so it does not depend on the
// item that is destroyed next. Callers must not use the item after this returns.
void PickUpObject::take(eb::SceneObject& item, const eb::SoundClipRef& sound) {
    world().system<eb::Audio>().playAt(sound, transform().position());
    world().destroy(item);
}

}  // namespace game
