#pragma once
// A world with a recording host and a live ad receiver, and short ways to make buttons (a GUI
// texture placed by its pixel inset) and press them as a finger would.

#include <string>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/gui/GuiTexture.h"
#include "game/menus/soundEffectsMenu.h"
#include "tests/game/ads/AdsFixture.h"

class MenuFixture : public AdsFixture {
protected:
    eb::SceneObject& make(const std::string& name, eb::SceneObject* parent = nullptr) {
        return t.world.create(name, parent);
    }
    // A button with its behaviour, at a rectangle of its own on screen.
    template <class B>
    B& button(const std::string& name, eb::SceneObject* parent = nullptr) {
        auto& o = make(name, parent);
        o.transform.setLocalScale({0, 0, 1});
        o.add<eb::GuiTexture>().pixelInset = {nextX_, 500, 100, 60};
        nextX_ += 120;
        return o.add<B>();
    }
    static glm::vec2 centreOf(const eb::Component& c) {
        return c.object().get<eb::GuiTexture>()->screenRect().center();
    }
    // A finger lands on the button and is lifted there: the button acts in the lifting frame.
    void tapOn(const eb::Component& c, int finger = 0) { t.tap(finger, centreOf(c)); }

    // The menu's sound holder: a source with the click and the scream.
    eb::SceneObject& soundHolder() {
        auto& o = make("Sounds");
        o.add<eb::SoundSource>();
        auto& sounds = o.add<game::soundEffectsMenu>();
        const std::vector<float> second(22050, 0.1f);  // long enough to be heard playing
        sounds.knappLjud = eb::SoundClip::fromSamples("click", second, 1, 22050);
        sounds.MomFace = eb::SoundClip::fromSamples("scream", second, 1, 22050);
        return o;
    }
    // How many one-shots of that clip are playing over sources now.
    int playingOver(const std::string& clip) {
        int n = 0;
        for (const auto& p : t.world.system<eb::Audio>().playing())
            if (p.clip == clip && p.kind == eb::Audio::Kind::Over) ++n;
        return n;
    }

private:
    float nextX_ = 100;
};
