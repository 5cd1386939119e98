// Every screen of the game on a table of phone and tablet screens, in both languages: each
// touch target is at least 48 dp and inside the safe area, no two targets overlap, no two texts
// overlap, each text fits its screen and its plate, has every glyph, and reads at 4.5:1 or more
// against the pictures drawn under it, and no picture is stretched out of its shape. The map's
// pages lie whole on the screen, clear of every button, with the player's marker on his page,
// and the screens over the level hide the 3D view under them.
//
// A dp is the short side over 360 (Screen::pxPerDp). The 3D view under the HUD is taken as
// black, the night house it is. The sliders keep their own pixel formula (18 dp high), so they
// are held to the safe area and to overlaps but not to the 48 dp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenLineup.h"
#include "app/SceneSetup.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/Strings.h"
#include "engine/gui/TextLabel.h"
#include "engine/input/TouchStick.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/testing/TestWorld.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/Button.h"
#include "game/menus/SettingControls.h"
#include "game/player/FlashlightButton.h"
#include "game/player/Joystick.h"
#include "game/player/MapMarker.h"
#include "game/player/SensitivitySlider.h"
#include "game/player/pressMapButton.h"

namespace app {

// GoogleTest finds this by the argument's namespace, so it stands in app and not in the unnamed
// namespace below. It makes a failure print the screen's name instead of its bytes.
void PrintTo(const GameScreen& screen, std::ostream* out) { *out << screen.name; }

namespace {

// One device screen in pixels. The insets are the strips a cut-out takes from the edges, left
// first and right second, as the two cut-out rows below use them.
struct ScreenSize {
    const char* name;
    int width, height;
    eb::SafeInsets safe;
};

// The shapes run from 4:3 tablets to long phones, and the short sides from 480 to 2048 pixels, so
// 48 dp is 64 pixels on the first screen and about 273 on the last. The cut-out is tried on both
// sides because a layout can be right for one and wrong for the other.
const ScreenSize kSizes[] = {
    {"854x480", 854, 480, {}},
    {"1280x720", 1280, 720, {}},
    {"1920x1080", 1920, 1080, {}},
    {"2400x1080", 2400, 1080, {}},
    {"2340x1080 cut-out left", 2340, 1080, {120, 0, 0, 0}},
    {"2340x1080 cut-out right", 2340, 1080, {0, 120, 0, 0}},
    {"1600x1200", 1600, 1200, {}},
    {"2732x2048", 2732, 2048, {}},
};

// Full-screen tints and bars that are stretched on purpose: vignettes, fades, the health bar.
bool stretchedOnPurpose(const std::string& texture) {
    // Whole names are compared. A new picture that is meant to be stretched has to be added here,
    // or checkPictures holds it to its own shape.
    for (const char* name : {"bloodScreen", "rivenScreen", "bloodScreenVelmora", "screenEffect", "flashlightDarkness", "blackScreen",
                             "healthBarFill", "healthBarFrame", "hitMark"})
        if (texture == name) return true;
    return false;
}

std::string show(const eb::Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

bool overlap(const eb::Rect& a, const eb::Rect& b) {
    // They must run into each other by more than half a pixel on both axes. With a right edge at
    // 100, a neighbour starting at 99.6 passes as touching and one starting at 99.4 counts as
    // overlapping.
    constexpr float kSlack = 0.5f;  // rectangles that only touch do not overlap
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool inside(const eb::Rect& inner, const eb::Rect& outer) {
    // Each edge may stand out by up to half a pixel, which absorbs the rounding of sizes worked
    // out in dp.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Turns an sRGB channel into linear light; luminance may only be summed from linear values.
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * linear(c.x) + 0.7152f * linear(c.y) + 0.0722f * linear(c.z); }
// The WCAG contrast ratio. It runs from 1 for equal colours to 21 for white on black, (1 + 0.05) /
// (0 + 0.05), and the order of the two colours does not matter.
float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The content's pictures, read once.
const eb::Image* picture(const std::string& name) {
    // Callers keep pointers into this map. Nodes of a std::map stay where they are when others are
    // added, so those pointers remain valid; a container that moves its elements would break them.
    static std::map<std::string, eb::Image> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        std::string problem;
        // Whatever the read returns is stored, so a picture that came back empty is not read
        // again. It is handed out as null, and checkPictures reports it by name.
        it = pictures.emplace(name, eb::Image::readPng(eb::contentFolder("textures") + "/" + name + ".png", problem)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

eb::Font& font() {
    static eb::Font f;
    // Loaded once for the whole process; the test world is there only to lend its log. The
    // fallback font is added after the main one, and both must succeed.
    static const bool loaded = [] {
        eb::TestWorld t;
        return f.load(eb::Font::defaultPath(), t.world.log) && f.addFallback(eb::Font::fallbackPath(), t.world.log);
    }();
    // Outside the one-time load, so that each test that uses the fonts fails when they are
    // missing, and not just the first.
    EXPECT_TRUE(loaded) << "the game's fonts are missing";
    return f;
}

// One thing of the screen-space GUI in drawing order, as the GUI pass draws it.
struct Drawn {
    // The object's z position: lower values are drawn first and lie underneath.
    float depth;
    std::size_t order;
    const eb::GuiTexture* texture = nullptr;
    std::string text;  // when it is a text
    glm::vec4 color{1};
    eb::Rect rect;     // the picture's, or the text's block
    const eb::SceneObject* object = nullptr;
};

class ScreenLayoutTest : public ::testing::TestWithParam<GameScreen> {
protected:
    // The order matters: the insets are set and the screen prepared before the scene loads, so its
    // objects start with them, and a step follows both the load and showScreen so that their
    // changes take effect before anything is measured. Each call replaces the world of the size
    // before.
    void open(const ScreenSize& size) {
        t = std::make_unique<eb::TestWorld>(eb::TestWorldOptions{.width = size.width, .height = size.height});
        t->world.screen.safe = size.safe;
        registerSceneFiles(t->world);
        game::BetweenScenesValues::difficultyEasy = true;
        prepareScreen(GetParam());
        t->world.scenes.loadNow(GetParam().scene);
        ASSERT_EQ(t->world.scenes.activeName(), GetParam().scene) << "the scene was refused";
        t->step();
        ASSERT_TRUE(showScreen(t->world, GetParam()));
        t->step();
    }
    // The difficulty is a static that open sets; without this reset it would carry over into tests
    // of other screens and files.
    void TearDown() override { game::BetweenScenesValues::difficultyEasy = false; }

    std::vector<Drawn> drawn() {
        std::vector<Drawn> out;
        std::size_t order = 0;
        for (const auto& object : t->world.objects()) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                if (!c->enabled()) continue;
                // The depth is read once per component and the order number grows in the same
                // walk, so a picture and a text on the same object share a depth and keep their
                // component order.
                Drawn d{object->transform.position().z, order++};
                d.object = object.get();
                if (const auto* tex = dynamic_cast<const eb::GuiTexture*>(c.get())) {
                    d.texture = tex;
                    d.color = tex->color;
                    d.rect = tex->screenRect();
                } else if (const auto* text = dynamic_cast<const eb::GuiText*>(c.get())) {
                    // A text takes up the block of its laid-out lines, not the rectangle it is
                    // anchored to, so it is measured with the real font before any overlap is
                    // judged.
                    placeText(d, text->shown(), text->fontSize, text->screenRect(), text->anchor, text->color);
                } else if (const auto* label = dynamic_cast<const eb::TextLabel*>(c.get())) {
                    placeText(d, label->shown(), label->fontSize, label->screenRect(), label->anchor, label->color);
                } else {
                    continue;
                }
                // Fully transparent items and empty texts are dropped here; they would otherwise
                // count as overlapping or unreadable though nobody can see them.
                if (d.color.w > 0 && (d.texture || !d.text.empty())) out.push_back(d);
            }
        }
        // The sort must be stable: items of equal depth keep the order they were found in. The
        // contrast check relies on this, since it takes everything before a text in this list as
        // lying under it.
        std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
        return out;
    }

    static void placeText(Drawn& d, const std::string& text, int fontSize, const eb::Rect& at, eb::TextAnchor anchor, glm::vec4 color) {
        d.text = text;
        d.color = color;
        // An empty text keeps a zero rectangle and is filtered out by drawn.
        if (text.empty()) return;
        const eb::Font::Layout layout = font().layout(text, fontSize, eb::lineAlignment(anchor));
        const glm::vec2 corner = eb::textTopLeft(at, anchor, {layout.width, layout.height});
        // The corner is the block's top left, while rectangles here start at the bottom left with
        // y upwards. A block 40 high with its top at 700 therefore gets y = 660.
        d.rect = {corner.x, corner.y - layout.height, layout.width, layout.height};
    }

    // What the pictures drawn before item `upTo` make of a point of the screen, over the black view.
    static glm::vec3 behind(const std::vector<Drawn>& items, std::size_t upTo, glm::vec2 p) {
        glm::vec3 colour(0);
        for (std::size_t i = 0; i < upTo; ++i) {
            const Drawn& d = items[i];
            if (!d.texture) continue;
            // A picture is drawn in pieces, each with its own part of the texture, so a sliced
            // plate is sampled where its corners and edges really fall.
            for (const eb::GuiTexture::Piece& piece : d.texture->pieces()) {
                if (!piece.rect.contains(p)) continue;
                glm::vec4 c = d.color;
                if (const eb::Image* image = d.texture->texture.empty() ? nullptr : picture(d.texture->texture)) {
                    // The point's share of the piece's width picks the same share of its texture
                    // range. For a piece at x 100, 200 wide and covering the whole texture, x 150
                    // gives u = 0.25, which is column 16 of a picture 64 wide.
                    const float u = piece.u0 + (p.x - piece.rect.x) / piece.rect.width * (piece.u1 - piece.u0);
                    // Measured from the top of the piece, because image rows count downwards and
                    // screen y counts upwards.
                    const float v = piece.v0 + (piece.rect.y + piece.rect.height - p.y) / piece.rect.height * (piece.v1 - piece.v0);
                    // The clamp is for the far edge, where u = 1 would give a column one past the
                    // last.
                    const int x = std::clamp(static_cast<int>(u * static_cast<float>(image->width)), 0, image->width - 1);
                    const int y = std::clamp(static_cast<int>(v * static_cast<float>(image->height)), 0, image->height - 1);
                    // The tint multiplies all four channels, so a faded tint also lowers the alpha
                    // used in the blend below.
                    c *= image->pixel(x, y);
                }
                // Ordinary blending in drawing order: an opaque picture replaces what was under
                // it, and one at alpha 0.25 moves the colour a quarter of the way.
                colour = glm::mix(colour, glm::vec3(c), std::clamp(c.w, 0.0f, 1.0f));
            }
        }
        return colour;
    }

    // How much of the 3D view the pictures hide at a point of the screen: 1 where none of it
    // shows through.
    static float opacity(const std::vector<Drawn>& items, glm::vec2 p) {
        // The share of the view still visible. Each layer multiplies it by what it lets through,
        // so two layers at alpha 0.5 leave 0.25 and the answer is 0.75. Drawing order makes no
        // difference to this product.
        float through = 1;
        for (const Drawn& d : items) {
            if (!d.texture) continue;
            for (const eb::GuiTexture::Piece& piece : d.texture->pieces()) {
                if (!piece.rect.contains(p)) continue;
                float a = d.color.w;
                if (const eb::Image* image = d.texture->texture.empty() ? nullptr : picture(d.texture->texture)) {
                    const float u = piece.u0 + (p.x - piece.rect.x) / piece.rect.width * (piece.u1 - piece.u0);
                    const float v = piece.v0 + (piece.rect.y + piece.rect.height - p.y) / piece.rect.height * (piece.v1 - piece.v0);
                    const int x = std::clamp(static_cast<int>(u * static_cast<float>(image->width)), 0, image->width - 1);
                    const int y = std::clamp(static_cast<int>(v * static_cast<float>(image->height)), 0, image->height - 1);
                    a *= image->pixel(x, y).w;
                }
                through *= 1 - std::clamp(a, 0.0f, 1.0f);
            }
        }
        return 1 - through;
    }

    // A screen that stands in for the game (the pause, the quit question, the second chance):
    // nothing of the 3D view, a figure's hand in front of the camera, shows through it.
    void checkCoversTheView(const std::string& where) {
        const eb::Screen& screen = t->world.screen;
        const std::vector<Drawn> items = drawn();
        float worst = 1;
        glm::vec2 at{0, 0};
        // Samples the centres of a 16 by 9 grid, on a 1280-pixel screen x 40, 120 and so on to
        // 1240. A gap narrower than a cell can fall between the points.
        for (int sx = 0; sx < 16; ++sx)
            for (int sy = 0; sy < 9; ++sy) {
                const glm::vec2 p{static_cast<float>(screen.width) * (0.5f + static_cast<float>(sx)) / 16,
                                  static_cast<float>(screen.height) * (0.5f + static_cast<float>(sy)) / 9};
                const float o = opacity(items, p);
                if (o < worst) {
                    worst = o;
                    at = p;
                }
            }
        // Just below 1, to leave room for rounding in the product of the layers.
        EXPECT_GE(worst, 0.999f) << where << ": the 3D view shows through at (" << at.x << ", " << at.y << "), hidden only " << worst;
    }

    // Something a finger can hit, with its rectangle in the bottom-left coordinates the other
    // checks use.
    struct Target {
        std::string name;
        eb::Rect rect;
        bool fingerSized = true;  // held to 48 dp
    };
    std::vector<Target> targets() {
        std::vector<Target> out;
        const eb::Screen& screen = t->world.screen;
        for (const auto& object : t->world.objects()) {
            // A target on a hidden object cannot be touched, so it is free to share its place with
            // one that is shown.
            if (!object->activeInHierarchy()) continue;
            const auto* tex = object->get<eb::GuiTexture>();
            if (tex && (object->get<game::Button>() || object->get<game::FlashlightButton>() || object->get<game::pressMapButton>()))
                out.push_back({object->path(), tex->screenRect()});
            if (const auto* pad = object->get<game::Joystick>()) {
                // The pad is measured where it rests, not where a touch may have moved it.
                out.push_back({object->path() + " (pad)", pad->restRect()});
                if (pad->joystickRing)  // the ring the knob moves in goes where the pad goes
                    EXPECT_EQ(pad->joystickRing->screenRect(), pad->restRect()) << object->path() << ": the ring is not under the pad";
            }
            // The sliders' rectangles are the immediate GUI's, top-left origin.
            auto slider = [&](const eb::GuiRect& r, const std::string& what) {
                // Turns a top-left rectangle into the bottom-left kind: on a screen 1080 high, a
                // slider at y 100 and 54 high gets y = 1080 - 100 - 54 = 926. The final false
                // exempts it from the 48 dp rule.
                out.push_back({what, {r.x, static_cast<float>(screen.height) - r.y - r.height, r.width, r.height}, false});
            };
            if (object->get<game::SensitivitySlider>())
                slider(game::SensitivitySlider::sliderRect(screen.width, screen.height), object->path() + " (slider)");
            if (const auto* s = object->get<game::SettingSlider>()) slider(s->sliderRect(screen.width, screen.height), object->path() + " (slider)");
        }
        return out;
    }

    void checkTargets(const std::string& where) {
        const eb::Screen& screen = t->world.screen;
        // Half a pixel is forgiven here too: at 1280x720 a dp is 2 pixels, so a target needs at
        // least 95.5 pixels each way.
        const float fingertip = 48 * screen.pxPerDp() - 0.5f;
        const eb::Rect safe = screen.safeRect();
        const std::vector<Target> all = targets();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Target& a = all[i];
            if (a.fingerSized)
                EXPECT_TRUE(a.rect.width >= fingertip && a.rect.height >= fingertip)
                    << where << ": " << a.name << " is " << show(a.rect) << ", under 48 dp (" << fingertip << " px)";
            EXPECT_TRUE(inside(a.rect, safe)) << where << ": " << a.name << " " << show(a.rect) << " leaves the safe area " << show(safe);
            // Starting after i compares each pair once and keeps a target from being compared with
            // itself.
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(a.rect, all[j].rect))
                    << where << ": " << a.name << " " << show(a.rect) << " overlaps " << all[j].name << " " << show(all[j].rect);
        }
        // The look areas are not in the list of targets, so they are held to the safe area but not
        // to the rule against overlaps.
        for (eb::TouchStick* look : t->world.findAll<eb::TouchStick>())
            EXPECT_TRUE(inside(look->effectiveZone(), safe)) << where << ": the look area " << show(look->effectiveZone()) << " leaves the safe area";
    }

    void checkTexts(const std::string& where) {
        const eb::Screen& screen = t->world.screen;
        const eb::Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const std::vector<Drawn> items = drawn();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Drawn& a = items[i];
            if (a.text.empty()) continue;
            const std::string name = where + ": \"" + a.text + "\" on " + a.object->path();
            // The loop has no step of its own: nextCodePoint moves k past the character it reads,
            // which may be several bytes of UTF-8.
            for (std::size_t k = 0; k < a.text.size();) {
                const std::uint32_t code = eb::Font::nextCodePoint(a.text, k);
                if (code != '\n') EXPECT_TRUE(font().hasGlyph(code)) << name << " has no glyph for U+" << std::hex << code;
            }
            // Texts are held to the whole screen, not to the safe area that the touch targets must
            // keep to.
            EXPECT_TRUE(inside(a.rect, whole)) << name << " " << show(a.rect) << " runs off the screen";
            // Only a text on the same object as a button and its picture has a plate to fit; other
            // texts have no such limit.
            if (const auto* plate = a.object->get<eb::GuiTexture>(); plate && a.object->get<game::Button>())
                EXPECT_TRUE(inside(a.rect, plate->screenRect())) << name << " " << show(a.rect) << " runs off its plate " << show(plate->screenRect());
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (!items[j].text.empty())
                    EXPECT_FALSE(overlap(a.rect, items[j].rect))
                        << name << " " << show(a.rect) << " overlaps \"" << items[j].text << "\" " << show(items[j].rect);
            // Against what is under it, point by point across the block.
            float worst = 1e9f;
            // 27 points at the centres of a 9 by 3 grid over the block, and the worst one counts,
            // so a text that crosses from a dark picture onto a light one is judged by its least
            // readable part.
            for (int sx = 0; sx < 9; ++sx)
                for (int sy = 0; sy < 3; ++sy) {
                    const glm::vec2 p{a.rect.x + a.rect.width * (0.5f + static_cast<float>(sx)) / 9,
                                      a.rect.y + a.rect.height * (0.5f + static_cast<float>(sy)) / 3};
                    const glm::vec3 under = behind(items, i, p);
                    // A see-through text is first blended with what is under it, as it will be
                    // seen. White on black gives 21:1 when solid but only about 5.3:1 at alpha
                    // 0.5.
                    worst = std::min(worst, contrast(glm::mix(under, glm::vec3(a.color), a.color.w), under));
                }
            EXPECT_GE(worst, 4.5f) << name << " reads at " << worst << ":1 against what is under it";
        }
    }

    void checkPictures(const std::string& where) {
        for (const Drawn& d : drawn()) {
            if (!d.texture || d.texture->texture.empty()) continue;
            const eb::Image* image = picture(d.texture->texture);
            // This leaves checkPictures at the first missing picture, because the lines below need
            // its size.
            ASSERT_TRUE(image) << where << ": no picture " << d.texture->texture;
            const float own = static_cast<float>(image->width) / static_cast<float>(image->height);
            // A positive aspect is a shape written down for the picture, so it is checked against
            // the file itself within 1 %. This comes before the exemptions below, so it also holds
            // for sliced and stretched pictures.
            if (d.texture->aspect > 0)
                EXPECT_NEAR(d.texture->aspect, own, own * 0.01f) << where << ": " << d.object->path() << " gives " << d.texture->texture
                                                                 << " the wrong aspect";
            // Sliced pictures are meant to grow beyond their own shape, so the comparison of drawn
            // shapes does not apply to them.
            if (d.texture->slice > 0 || stretchedOnPurpose(d.texture->texture)) continue;
            const float drawnAspect = d.rect.width / d.rect.height;
            // Within 2 %: a 512x256 picture has the shape 2.0 and may be drawn at anything from
            // 1.96 to 2.04.
            EXPECT_NEAR(drawnAspect, own, own * 0.02f)
                << where << ": " << d.object->path() << " stretches " << d.texture->texture << " to " << show(d.rect);
        }
    }

    // The unfolded map: each storey's page whole in the safe area, the button that folds the
    // map and every other target clear of the pages (a page's labels are drawn in it), and the
    // player's marker all on the page of his storey, clear of the button too.
    void checkMap(const std::string& where) {
        // Looked up with findObject, which also returns hidden objects, so the assertions below
        // can tell a closed map from a missing one by checking for activity themselves.
        const eb::SceneObject* view = findObject("MapView");
        const eb::SceneObject* marker = findObject("MapMarker");
        ASSERT_TRUE(view && view->activeInHierarchy()) << where << ": the map is not open";
        ASSERT_TRUE(marker && marker->get<game::MapMarker>()) << where << ": no marker";
        const game::MapMarker& mm = *marker->get<game::MapMarker>();
        const eb::Rect strip = view->get<eb::GuiTexture>()->screenRect();
        const eb::Rect safe = t->world.screen.safeRect();
        const std::vector<Target> all = targets();
        // The pages lie side by side in one picture and share its width equally: a strip 1800 wide
        // with three pages gives 600 each, which must also be its height, to within a pixel, for
        // the pages to be square.
        const float pageWidth = strip.width / static_cast<float>(mm.pages);
        for (int k = 0; k < mm.pages; ++k) {
            const eb::Rect page{strip.x + pageWidth * static_cast<float>(k), strip.y, pageWidth, strip.height};
            EXPECT_NEAR(page.width, page.height, 1) << where << ": page " << k << " " << show(page) << " is not square";
            EXPECT_TRUE(inside(page, safe)) << where << ": page " << k << " " << show(page) << " leaves the safe area " << show(safe);
            for (const Target& target : all)
                EXPECT_FALSE(overlap(page, target.rect))
                    << where << ": " << target.name << " " << show(target.rect) << " covers page " << k << " " << show(page);
        }
        const eb::Rect m = marker->get<eb::GuiTexture>()->screenRect();
        // The page follows from the player's height in the level, by the marker's own rule, so a
        // marker drawn on another storey's page is caught even when it lies on the strip.
        const int k = mm.pageFor(t->world.find("Player")->transform.position().y);
        const eb::Rect page{strip.x + pageWidth * static_cast<float>(k), strip.y, pageWidth, strip.height};
        EXPECT_TRUE(inside(m, page)) << where << ": the marker " << show(m) << " is off its page " << show(page);
        for (const Target& target : all)
            EXPECT_FALSE(overlap(m, target.rect)) << where << ": " << target.name << " " << show(target.rect) << " covers the marker " << show(m);
    }

    // Goes through all the world's objects by name and returns the first match, active or not, or
    // null.
    const eb::SceneObject* findObject(const std::string& name) const {
        for (const auto& object : t->world.objects())
            if (object->name == name) return object.get();
        return nullptr;
    }

    std::unique_ptr<eb::TestWorld> t;
};

// Runs once per screen of the game. Inside, each of the eight sizes gets a new world, and the
// languages and both control wordings are then switched within that world, so a label that does
// not follow a change of language shows up here.
TEST_P(ScreenLayoutTest, FitsEveryScreenInBothLanguagesAndWordings) {
    for (const ScreenSize& size : kSizes) {
        open(size);
        // A failed assertion in open leaves only open, so the test has to stop itself before it
        // measures a scene that did not load.
        if (HasFatalFailure()) return;
        for (std::string_view language : eb::Strings::languages())
        for (const char* controls : {"", "keyboard"}) {
            t->world.system<eb::Strings>().language = std::string(language);
            t->world.system<eb::Strings>().controls = controls;
            t->step();  // the choices write their labels
            const std::string where = GetParam().name + " at " + size.name + " in " + std::string(language) + (*controls ? " with a keyboard" : "");
            // With nothing drawn, the checks below would loop over nothing and pass.
            ASSERT_FALSE(drawn().empty()) << where << ": nothing on the screen";
            checkTargets(where);
            checkTexts(where);
            checkPictures(where);
            // The extra checks are chosen by the screen's name; renaming a screen in the lineup
            // without changing these lines would drop its checks silently.
            if (GetParam().name == "map") checkMap(where);
            if (GetParam().name == "pause" || GetParam().name == "quit" || GetParam().name == "chance") checkCoversTheView(where);
        }
    }
}

// The screen's name becomes part of the test's name, so each one must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(gameScreens()),
                         [](const ::testing::TestParamInfo<GameScreen>& info) { return info.param.name; });

}  // namespace
}  // namespace app
