// The renderer on a real GL context (Mesa's software renderer): the demo room, test/Demo.json, is
// drawn, written to a PNG, read back and its pixels checked.

#include <algorithm>
#include <cmath>
#include <string>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "tests/engine/render/GlPath.h"

#include "engine/gui/GuiText.h"
#include "engine/gui/TextLabel.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/ImmediateGui.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpotLight.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// The system's GL libraries are unloaded when their last context goes, and the leak checker
// cannot then name the memory they keep for the process's life (so the suppressions cannot
// either). Held loaded here, it can.
const bool kGlLibrariesKept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

// The demo room's objects that the tests look at
constexpr const char* kCamera = "Main Camera";
constexpr const char* kFlashlight = "Flashlight";
constexpr const char* kHealthBar = "Health Bar";
constexpr const char* kCounter = "Book Counter";
constexpr const char* kLabel = "Room Label";

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

float luminance(glm::vec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// Mean colour of a square of pixels around a screen point (origin lower left, like touches).
glm::vec4 meanAround(const Image& image, glm::vec2 p, int half = 4) {
    glm::vec4 sum{0, 0, 0, 0};
    int n = 0;
    const int cx = static_cast<int>(p.x), cy = image.height - 1 - static_cast<int>(p.y);
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
                sum += image.pixel(x, y);
                ++n;
            }
    return n ? sum / static_cast<float>(n) : sum;
}

bool onScreen(glm::vec3 p) { return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight; }

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.open({"test", kWidth, kHeight, false, true, testGles()}, error)) << error;
        const glm::ivec2 size = window.pixelSize();
        ASSERT_EQ(size.x, kWidth);
        t.world.screen = {size.x, size.y};
        renderer = &t.world.system<Renderer>();
        ASSERT_TRUE(renderer->start(window.gles()));
        renderer->setPresentToWindow(false);
        const SceneBuild built = loadScene(t.world, "test/Demo");
        ASSERT_TRUE(built.ok()) << faultsText(built);
    }
    void TearDown() override {
        if (renderer) renderer->stop();
        window.close();
    }

    // Steps, writes the frame as a PNG and reads that file back.
    Image frame(const std::string& name) {
        t.step(2);
        const std::string path = std::string(EIGHTBOOKS_TEST_OUTPUT) + "/" + name + ".png";
        EXPECT_TRUE(renderer->readPixels().writePng(path, t.world.log));
        return Image::loadPng(path, t.world.log);
    }
    Camera& camera() { return *t.world.find(kCamera)->get<Camera>(); }

    Window window;
    TestWorld t{{1.0f / 60.0f, 1, kWidth, kHeight}};
    Renderer* renderer = nullptr;
};

TEST_F(GlRendererTest, FlashlightSpotIsBrighterThanItsSurroundings) {
    const Image image = frame("demo-room");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Where the flashlight's axis meets the wall across the room, and points on that wall
    // well outside the cone.
    const Transform& light = t.world.find(kFlashlight)->transform;
    const SpotLight& spot = *t.world.find(kFlashlight)->get<SpotLight>();
    const float wallZ = 2.9f;
    const float along = (wallZ - light.position().z) / light.forward().z;
    const glm::vec3 hit = light.position() + light.forward() * along;
    const float coneRadius = along * std::tan(glm::radians(spot.spotAngle * 0.5f));
    const glm::vec3 centre = camera().worldToScreenPoint(hit);
    ASSERT_TRUE(onScreen(centre));
    const float inSpot = luminance(meanAround(image, centre));
    int checked = 0;
    for (glm::vec2 offset : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
        const glm::vec3 outside = camera().worldToScreenPoint(hit + glm::vec3(offset * coneRadius * 1.6f, 0));
        if (!onScreen(outside)) continue;
        ++checked;
        EXPECT_GT(inSpot, 2.0f * luminance(meanAround(image, outside)) + 0.02f) << "offset " << offset.x << ", " << offset.y;
    }
    EXPECT_GE(checked, 2);

    // Switched off, the same place falls dark.
    t.world.find(kFlashlight)->get<SpotLight>()->setEnabled(false);
    const Image dark = frame("demo-room-flashlight-off");
    EXPECT_LT(luminance(meanAround(dark, centre)), inSpot * 0.5f);
}

TEST_F(GlRendererTest, GuiTextureHasItsColourAtItsRectangle) {
    const GuiTexture& bar = *t.world.find(kHealthBar)->get<GuiTexture>();
    const Image image = frame("demo-room-gui");
    const Rect r = bar.screenRect();
    ASSERT_GT(r.width, 8);
    for (glm::vec2 p : {glm::vec2(r.x + 2, r.y + 2), r.center(), glm::vec2(r.x + r.width - 3, r.y + r.height - 3)}) {
        const glm::vec4 c = meanAround(image, p, 0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], bar.color[i], 2.5f / 255) << "channel " << i << " at " << p.x << ", " << p.y;
    }
    const glm::vec4 outside = meanAround(image, {r.x + r.width + 6, r.center().y}, 0);
    EXPECT_GT(std::abs(outside.y - bar.color.y), 0.2f);

    // A tint over the whole screen changes it everywhere, as the game's fades do.
    auto& fade = t.world.create("Fade");
    fade.transform.setPosition({0.5f, 0.5f, 10});
    fade.add<GuiTexture>().color = {0, 0, 0, 1};
    const Image black = frame("demo-room-black");
    EXPECT_LT(luminance(meanAround(black, r.center())), 1.0f / 255);
    EXPECT_LT(luminance(meanAround(black, {kWidth / 2.0f, kHeight / 2.0f})), 1.0f / 255);
}

// Pictures of one texture go in one draw, each in its own colour; so do pictures of other
// textures, up to kGuiTextures of them in a draw, each over the one before it.
TEST_F(GlRendererTest, NeighbouringPicturesOfOneTextureShareADrawInTheirOwnColours) {
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 c = colours[i];
        scene += std::string(i ? "," : "") + R"({"name": "Swatch)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                 std::to_string(i + 1) + R"(], "components": [{"type": "GuiTexture", "pixelInset": [)" +
                 std::to_string(100 + 150 * i) + R"(, 300, 100, 100], "color": [)" + std::to_string(c.x) + ", " +
                 std::to_string(c.y) + ", " + std::to_string(c.z) + "]}]}";
    }
    scene += "]}";
    ASSERT_TRUE(loadSceneText(t.world, scene).ok());
    const Image image = frame("swatches");
    EXPECT_EQ(renderer->stats().guiDrawCalls, 1);
    EXPECT_EQ(renderer->stats().guiQuads, 4);
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 c = meanAround(image, {150.0f + 150.0f * static_cast<float>(i), 350}, 2);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], colours[i][k], 2.5f / 255) << "swatch " << i << " channel " << k;
    }

    // Then a row of pictures each of its own texture, each half over the one before: with the
    // swatches' white, one texture more than a draw holds.
    auto tint = [](int i) { return glm::vec4(static_cast<float>(i) / kGuiTextures, 1 - static_cast<float>(i) / kGuiTextures, i % 2, 1); };
    for (int i = 0; i < kGuiTextures; ++i) {
        const std::string name = "test-picture-" + std::to_string(i);
        t.world.system<TextureLibrary>().add(name, Image::filled(2, 2, tint(i)));
        auto& object = t.world.create(name);
        object.transform.setPosition({0, 0, 10.0f + static_cast<float>(i)});
        object.transform.setLocalScale({0, 0, 1});  // placed by its pixels alone
        auto& picture = object.add<GuiTexture>();
        picture.pixelInset = {100 + 100.0f * static_cast<float>(i), 500, 150, 100};
        picture.texture = name;
    }
    const Image row = frame("pictures-in-a-row");
    EXPECT_EQ(renderer->stats().guiDrawCalls, 2);
    EXPECT_EQ(renderer->stats().guiQuads, 4 + kGuiTextures);
    for (int i = 0; i < kGuiTextures; ++i) {
        const float left = 100 + 100.0f * static_cast<float>(i);
        const glm::vec4 own = meanAround(row, {left + 50, 550}, 2);   // its own part
        const glm::vec4 over = meanAround(row, {left + 25, 550}, 2);  // over the one before
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(own[k], tint(i)[k], 2.5f / 255) << "picture " << i << " channel " << k;
            EXPECT_NEAR(over[k], tint(i)[k], 2.5f / 255) << "picture " << i << " over the one before, channel " << k;
        }
    }
}

// The brightest pixel within a rectangle (origin lower left).
float brightestIn(const Image& image, Rect r) {
    float best = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            best = std::max(best, luminance(meanAround(image, {static_cast<float>(x), static_cast<float>(y)}, 0)));
    return best;
}

TEST_F(GlRendererTest, TextsAreDrawnWhereTheyAreAnchored) {
    const GuiText& counter = *t.world.find(kCounter)->get<GuiText>();
    const TextLabel& label = *t.world.find(kLabel)->get<TextLabel>();
    const Image image = frame("demo-room-texts");
    // The counter hangs from its anchor at its upper left; the label sits on its rectangle's
    // bottom edge. The room around them is dark, the text light.
    const glm::vec2 p = counter.screenPoint();
    const float size = static_cast<float>(counter.fontSize);
    EXPECT_GT(brightestIn(image, {p.x, p.y - size, size * 2, size}), 0.6f);
    EXPECT_LT(brightestIn(image, {p.x, p.y + 4, size * 2, size * 0.5f}), 0.3f);
    EXPECT_GT(brightestIn(image, {label.x, label.y, label.width, label.height * 0.6f}), 0.5f);
    EXPECT_LT(brightestIn(image, {label.x, label.y + label.height, label.width, 20}), 0.3f);
    // Switched off, a text is not drawn.
    t.world.find(kCounter)->get<GuiText>()->setEnabled(false);
    EXPECT_LT(brightestIn(frame("demo-room-no-counter"), {p.x, p.y - size, size * 2, size}), 0.3f);
}

TEST_F(GlRendererTest, FogSwitchChangesFarPixels) {
    // Through the doorway to the far wall, some 16 units away.
    const glm::vec3 far = camera().worldToScreenPoint({0.5f, 1.4f, 3.0f});
    ASSERT_TRUE(onScreen(far));
    const glm::vec3 near = camera().worldToScreenPoint({-4.9f, 1.0f, -2.0f});
    const Image foggy = frame("demo-room-fog");
    t.world.system<RenderSettings>().fog = false;
    const Image clear = frame("demo-room-no-fog");
    const glm::vec4 a = meanAround(foggy, far), b = meanAround(clear, far);
    EXPECT_GT(std::abs(luminance(a) - luminance(b)), 4.0f / 255) << "fog on " << luminance(a) << ", off " << luminance(b);
    if (onScreen(near)) {
        EXPECT_LT(std::abs(luminance(meanAround(foggy, near)) - luminance(meanAround(clear, near))),
                  std::abs(luminance(a) - luminance(b)));
    }
}

// A new scene's first frame builds one lit program, for the most lights any draw needs, and
// lends it to draws whose own count is not built yet, the lights it has over theirs black; the
// later frames, each count in its own program, must look the same to the bit.
TEST_F(GlRendererTest, TheFirstFrameLooksAsTheLaterOnesDoWhileItsProgramsAreBuilt) {
    // Small lamps by the barrel and the ball: draws near them add one or two lights, the rest none.
    const struct {
        const char* name;
        glm::vec3 at;
    } lamps[] = {{"Barrel Lamp", {3.5f, 1.4f, 0.5f}}, {"Ball Lamp", {-3.2f, 1.0f, 0.2f}}, {"Middle Lamp", {0.3f, 0.6f, 0.4f}}};
    for (const auto& l : lamps) {
        auto& o = t.world.create(l.name);
        o.transform.setPosition(l.at);
        auto& light = o.add<PointLight>();
        light.range = 2.5f;
        light.intensity = 3;
        light.color = {1, 0.8f, 0.6f};
    }
    t.step();  // the lamps join the scene, and its first frame is drawn
    const Image first = renderer->readPixels();
    for (int i = 0; i < 2 * kMaxPointLights; ++i) renderer->render();
    const Image later = renderer->readPixels();
    ASSERT_EQ(first.rgba.size(), later.rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < first.rgba.size(); ++i) differing += first.rgba[i] != later.rgba[i];
    EXPECT_EQ(differing, 0);
    const glm::vec3 ceiling = camera().worldToScreenPoint({3.5f, 3.0f, 0.5f});
    ASSERT_TRUE(onScreen(ceiling));
    EXPECT_GT(luminance(meanAround(later, ceiling)), 0.1f) << "the barrel's lamp lights the ceiling above it";
}

TEST_F(GlRendererTest, MaterialTextureChangesWhileRunning) {
    const glm::vec3 floor = camera().worldToScreenPoint({0.5f, 0.0f, 1.0f});
    ASSERT_TRUE(onScreen(floor));
    const glm::vec4 before = meanAround(frame("demo-room-floor"), floor);
    t.world.system<TextureLibrary>().add("test-blue", Image::filled(4, 4, {0.1f, 0.2f, 1.0f, 1}));
    t.world.find("Floor")->get<MeshRenderer>()->material.mainTexture = "test-blue";
    const glm::vec4 after = meanAround(frame("demo-room-floor-blue"), floor);
    EXPECT_GT(before.x, before.z);  // the planks are brown
    EXPECT_GT(after.z, after.x * 2);
}

TEST_F(GlRendererTest, WorldTilingLaysThePictureInWorldUnits) {
    // A picture red on its left half and blue on its right, laid on the floor once every two
    // units of x: a unit apart, the floor shows one half and then the other.
    const glm::vec3 a = camera().worldToScreenPoint({0.5f, 0.0f, 1.0f}), b = camera().worldToScreenPoint({1.5f, 0.0f, 1.0f});
    ASSERT_TRUE(onScreen(a) && onScreen(b));
    Image halves = Image::filled(2, 1, {1, 0, 0, 1});
    halves.rgba[4] = 0, halves.rgba[6] = 255;
    t.world.system<TextureLibrary>().add("test-halves", halves);
    Material& floor = t.world.find("Floor")->get<MeshRenderer>()->material;
    floor.mainTexture = "test-halves";
    floor.color = {1, 1, 1, 1};
    floor.worldTiling = 2;
    const Image image = frame("demo-room-floor-tiled");
    const glm::vec4 left = meanAround(image, a, 1), right = meanAround(image, b, 1);
    EXPECT_GT(left.x, 2 * left.z) << "red at x 0.5";
    EXPECT_GT(right.z, 2 * right.x) << "blue at x 1.5";
}

TEST_F(GlRendererTest, BadMeshesAndMissingTexturesAreLoggedAndSkipped) {
    auto broken = std::make_shared<Mesh>(Mesh::make(PrimitiveShape::Box));
    broken->indices.push_back(9999);
    auto& o = t.world.create("Broken");
    o.add<MeshRenderer>(broken);
    o.add<MeshRenderer>(PrimitiveShape::Sphere).material.mainTexture = "no-such-picture";
    frame("demo-room-broken");
    t.step(3);
    EXPECT_EQ(t.logCount("mesh of 'Broken' is not drawn"), 1);
    EXPECT_EQ(t.logCount("texture 'no-such-picture' not found"), 1);
}

// A slider at the top right with its value near the left end, styled as the options menu's.
class TopRightSlider : public Behaviour {
public:
    float value = 150;
    void guiPass() override {
        ImmediateGui& gui = world().gui();
        gui.skin.horizontalSlider = {"", {0.25f, 0.25f, 0.3f, 0.8f}};
        gui.skin.horizontalSliderThumb = {"", {0.85f, 0.8f, 0.6f, 1.0f}};
        const float w = static_cast<float>(world().screen.width), h = static_cast<float>(world().screen.height);
        value = gui.horizontalSlider({w * 0.62f, h * 0.06f, w * 0.3f, h * 0.05f}, value, 10, 600);
    }
};

TEST_F(GlRendererTest, SliderIsDrawnWithItsThumbStyle) {
    t.world.create("Slider").add<TopRightSlider>();
    const Image image = frame("demo-room-slider");
    const ImmediateGui& gui = t.world.gui();
    const glm::vec4 thumb = gui.skin.horizontalSliderThumb.color;
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    // Look along the slider's middle row for the thumb's colour.
    bool found = false;
    for (float x = w * 0.62f; x < w * 0.92f && !found; x += 2) {
        const glm::vec4 c = meanAround(image, {x, h - (h * 0.06f + h * 0.025f)}, 0);
        found = std::abs(c.x - thumb.x) < 0.02f && std::abs(c.y - thumb.y) < 0.02f && std::abs(c.z - thumb.z) < 0.02f;
    }
    EXPECT_TRUE(found);
}

TEST_F(GlRendererTest, DrawsThroughTheAskedGl) {
    EXPECT_EQ(window.gles(), testGles());
    EXPECT_EQ(renderer->glVersion().starts_with("OpenGL ES 3."), testGles()) << renderer->glVersion();
}

// Sixteen lamps, the first eight of them behind the viewer: the eight before the wall are
// the ones its picture is lit by, however many lights the scene holds before them.
TEST_F(GlRendererTest, TheLightsDrawnAreThoseThatLightTheView) {
    std::string scene = R"({"objects": [
        {"name": "Viewer", "components": [{"type": "Camera", "farPlane": 50}]},
        {"name": "Lit Wall", "position": [0, 0, 6], "scale": [30, 10, 0.2], "components": [{"type": "MeshRenderer", "mesh": "Box"}]})";
    auto lampX = [](int i) { return -5.25f + 1.5f * static_cast<float>(i); };
    for (const bool inView : {false, true})
        for (int i = 0; i < 8; ++i)
            scene += R"(, {"name": "Lamp", "position": [)" + std::to_string(lampX(i)) + (inView ? ", 0, 5.2]" : ", 0, -4]") +
                     R"(, "components": [{"type": "PointLight", "intensity": 4, "range": )" + (inView ? "1.2" : "3") + "}]}";
    scene += "]}";
    const SceneBuild built = loadSceneText(t.world, scene);
    ASSERT_TRUE(built.ok()) << faultsText(built);
    auto& settings = t.world.system<RenderSettings>();
    settings.ambientColor = {0, 0, 0};
    settings.fog = false;
    const Image image = frame("sixteen-lamps");
    const Camera& viewer = *t.world.find("Viewer")->get<Camera>();
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 patch = viewer.worldToScreenPoint({lampX(i), 0, 5.9f});
        ASSERT_TRUE(onScreen(patch)) << i;
        EXPECT_GT(luminance(meanAround(image, patch)), 0.2f) << "the wall before lamp " << i << " is lit";
        const glm::vec3 between = viewer.worldToScreenPoint({lampX(i), 2.5f, 5.9f});
        EXPECT_LT(luminance(meanAround(image, between)), 0.02f) << "and beyond its reach dark";
    }
}

// A phone's system may drop the GL context of a game in the background: in a new context the
// renderer makes everything again from what it kept, and draws the very same picture.
TEST_F(GlRendererTest, AfterTheContextIsLostTheSamePictureIsDrawn) {
    frame("context-warm-up");
    auto drawNow = [&] {  // the same world, unstepped
        renderer->render();
        renderer->present();
        return renderer->readPixels();
    };
    const Image before = drawNow();
    const Renderer::GpuCounts held = renderer->gpuCounts();
    ASSERT_GT(held.meshes, 0);
    ASSERT_GT(held.textures, 1);  // the white picture and the GUI's
    std::string error;
    ASSERT_TRUE(window.remakeContext(error)) << error;
    renderer->contextLost();
    EXPECT_EQ(renderer->gpuCounts().meshes, 0);
    ASSERT_TRUE(renderer->start(window.gles()));
    const Image after = drawNow();
    EXPECT_EQ(renderer->gpuCounts().meshes, held.meshes);
    EXPECT_EQ(renderer->gpuCounts().textures, held.textures);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    int differ = 0, lit = 0;
    for (std::size_t i = 0; i < before.rgba.size(); i += 4) {
        lit += before.rgba[i] + before.rgba[i + 1] + before.rgba[i + 2] > 60;
        for (std::size_t c = 0; c < 3; ++c) differ += std::abs(before.rgba[i + c] - after.rgba[i + c]) > 1;
    }
    EXPECT_GT(lit, kWidth * kHeight / 20) << "the picture before shows the room";
    EXPECT_EQ(differ, 0) << "channels that differ after the context was made again";
    EXPECT_TRUE(after.writePng(std::string(EIGHTBOOKS_TEST_OUTPUT) + "/context-after.png", t.world.log));
}

TEST_F(GlRendererTest, ShadersAlsoBuildForGles) {
    std::string error;
    EXPECT_TRUE(Renderer::checkGlesShaders(error)) << error;
}

}  // namespace
}  // namespace eb
