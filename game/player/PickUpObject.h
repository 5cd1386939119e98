#pragma once
// Turns a tap into a pick-up: the tap ray's nearest hit within reach, by its tag, is the map
// ("mapTable"), a key ("doorKey") or a book ("book"). Each pick-up first sends the native ad
// command, then counts, plays its sound at this object and removes the item.

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class PickUpObject : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> mapButton;             // hidden until the map is found
    eb::SoundClipRef pickUpMap, pickUpKey, pickUpBook;
    eb::Handle<eb::SceneObject> triggerShouldHaveMap;  // the reminder area, gone with the map
    eb::Handle<eb::SceneObject> keyCountHolder;        // CountKeys
    eb::Handle<eb::SceneObject> bookCountHolder;       // CountBooks
    bool playerHaveMap = false;                        // read by the options screens

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

private:
    void take(eb::SceneObject& item, const eb::SoundClipRef& sound);
};

}  // namespace game
