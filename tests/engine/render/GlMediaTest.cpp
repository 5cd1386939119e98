// The renderer's media on a real GL context (Mesa's software renderer): debug lines and a CJK
// label drawn into the picture, movie frames shown with bars, GL objects freed with their
// owners over many scene loads, and a GUI that outlives its renderer.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include "tests/engine/render/GlPath.h"

#include "engine/core/DebugDraw.h"
#include "engine/gui/GuiTexture.h"
#include "engine/gui/TextLabel.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiImmediateGui.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/LiveScene.h"
#include "engine/video/MoviePlayer.h"

namespace eb {
namespace {

// Held loaded so the leak checker can name what the GL libraries keep (see GlRendererTest).
const bool kGlLibrariesKept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libgallium_dri.so", "swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The e-mail line of the menu: 客服邮箱: and an address.
const std::string kEmailLine = "\xe5\xae\xa2\xe6\x9c\x8d\xe9\x82\xae\xe7\xae\xb1:kefu@example.com";

// The pixel at a screen point (origin lower left, like touches).
glm::vec4 at(const Image& image, glm::vec2 p) {
    return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

bool near(glm::vec4 c, glm::vec3 want, float tolerance = 0.1f) {
    return std::abs(c.x - want.x) < tolerance && std::abs(c.y - want.y) < tolerance && std::abs(c.z - want.z) < tolerance;
}

// Which pixels of a rectangle (origin lower left) are lit, as a mask.
std::vector<bool> litMask(const Image& image, Rect r) {
    std::vector<bool> mask;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            mask.push_back(at(image, {static_cast<float>(x), static_cast<float>(y)}).x > 0.5f);
    return mask;
}

int countLit(const std::vector<bool>& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), true)); }

class GlMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window.open({"test", kWidth, kHeight, false, true, testGles()}, error)) << error;
        ASSERT_EQ(window.pixelSize().x, kWidth);
        renderer = &t.world.system<Renderer>();
        ASSERT_TRUE(renderer->start(window.gles()));
        renderer->setPresentToWindow(false);
    }
    void TearDown() override {
        if (renderer) renderer->stop();
        window.close();
    }

    Image frame(const std::string& name, int steps = 1) {
        t.step(steps);
        const std::string path = std::string(EIGHTBOOKS_TEST_OUTPUT) + "/" + name + ".png";
        const Image image = renderer->readPixels();
        EXPECT_TRUE(image.writePng(path, t.world.log));
        return image;
    }

    // A camera at the origin looking along +z over a grey floor.
    Camera& room(World& world) {
        auto& eye = world.create("Main Camera");
        eye.transform.setPosition({0, 1, -5});
        Camera& camera = eye.add<Camera>();
        auto& floor = world.create("Floor").add<MeshRenderer>(PrimitiveShape::Plane);
        floor.material.color = {0.4f, 0.4f, 0.4f, 1};
        return camera;
    }

    Window window;
    TestWorld t{{1.0f / 60.0f, 1, kWidth, kHeight}};
    Renderer* renderer = nullptr;
};

TEST_F(GlMediaTest, DebugLinesAndACjkLabelAreDrawnOverTheScene) {
    const Camera& camera = room(t.world);
    auto& debug = t.world.system<DebugDraw>();
    debug.setEnabled(true);
    const glm::vec3 a{-2, 1.5f, 2}, b{2, 1.5f, 2};
    const std::vector<glm::vec3> path{{-2, 0.3f, 1}, {0, 0.6f, 1}, {2, 0.3f, 1}};
    auto& label = t.world.create("Email").add<TextLabel>();
    label.text = kEmailLine;
    label.fontSize = 32;
    label.x = 20;
    label.y = 20;
    label.width = 600;
    label.height = 50;
    label.anchor = TextAnchor::LowerLeft;
    // Drawn every frame with no lifetime, as a behaviour would from its frame callback.
    struct Drawer : Behaviour {
        glm::vec3 a, b;
        std::vector<glm::vec3> path;
        void frame() override {
            auto& d = world().system<DebugDraw>();
            d.line({1, 0, 0, 1}, a, b);
            d.ray({0, 1, 0, 1}, {0, 0.2f, 0}, {0, 2, 0});
            d.path({1, 1, 0, 1}, path);
        }
    };
    auto& drawer = t.world.create("Drawer").add<Drawer>();
    drawer.a = a;
    drawer.b = b;
    drawer.path = path;
    const Image image = frame("debug-lines-and-cjk-label", 2);

    const glm::vec3 mid = camera.worldToScreenPoint((a + b) * 0.5f);
    EXPECT_TRUE(near(at(image, mid), {1, 0, 0})) << "red line at " << mid.x << ", " << mid.y;
    const glm::vec3 up = camera.worldToScreenPoint({0, 1.2f, 0});
    EXPECT_TRUE(near(at(image, up), {0, 1, 0})) << "green ray";
    const glm::vec3 bend = camera.worldToScreenPoint(path[1]);
    EXPECT_TRUE(near(at(image, bend), {1, 1, 0})) << "yellow path";

    // The label's four CJK characters come first, each about 32 pixels wide: four different
    // lit shapes, then the address.
    const float baseline = label.y;
    std::set<std::vector<bool>> shapes;
    for (int i = 0; i < 4; ++i) {
        const auto mask = litMask(image, {label.x + 32.0f * static_cast<float>(i) + 2, baseline + 4, 28, 30});
        EXPECT_GT(countLit(mask), 60) << "character " << i;
        shapes.insert(mask);
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_GT(countLit(litMask(image, {label.x + 140, baseline, 300, 40})), 300);  // the address

    // Off, the lines go; a changed text brings new glyphs into the atlas and onto the screen.
    debug.setEnabled(false);
    label.text = "\xe6\x8e\xa5\xe6\x94\xb6";  // 接收
    const Image after = frame("debug-off-new-text");
    EXPECT_FALSE(near(at(after, mid), {1, 0, 0}));
    for (int i = 0; i < 2; ++i) EXPECT_GT(countLit(litMask(after, {label.x + 32.0f * static_cast<float>(i) + 2, baseline + 4, 28, 30})), 60) << i;
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

// A movie whose frames are plain colours.
MovieRef colourMovie(const std::vector<glm::vec3>& colours, int w, int h, float fps, Log& log) {
    std::vector<std::vector<std::uint8_t>> frames;
    for (glm::vec3 c : colours) {
        std::vector<std::uint8_t> f;
        for (int i = 0; i < w * h; ++i)
            f.insert(f.end(), {static_cast<std::uint8_t>(c.x * 255), static_cast<std::uint8_t>(c.y * 255),
                               static_cast<std::uint8_t>(c.z * 255), 255});
        frames.push_back(f);
    }
    return Movie::decode("colours", encodeMovie(w, h, fps, frames), log);
}

TEST_F(GlMediaTest, MovieFramesAreShownOverTheGuiWithBars) {
    auto& backdrop = t.world.create("Backdrop");
    backdrop.transform.setPosition({0.5f, 0.5f, 0});
    backdrop.add<GuiTexture>().color = {1, 1, 1, 1};
    auto& video1 = t.world.create("video1");
    video1.transform.setPosition({0, 0, 1});  // over the backdrop
    auto& player = video1.add<MoviePlayer>();
    player.movie = colourMovie({{1, 0, 0}, {0, 0, 1}}, 8, 6, 2, t.world.log);  // 4:3, half a second each

    const glm::vec2 centre{kWidth / 2.0f, kHeight / 2.0f}, bar{40, kHeight / 2.0f};
    const Image first = frame("movie-first-frame");
    EXPECT_TRUE(near(at(first, centre), {1, 0, 0}));
    EXPECT_TRUE(near(at(first, bar), {0, 0, 0}));  // 480 wide on a 640 screen: 80 pixels of bar
    EXPECT_TRUE(near(at(first, {90, centre.y}), {1, 0, 0}));
    EXPECT_TRUE(near(frame("movie-second-frame", 40).pixel(kWidth / 2, kHeight / 2), {0, 0, 1}));

    player.keepAspect = false;
    EXPECT_TRUE(near(at(frame("movie-stretched"), bar), {0, 0, 1}));
    video1.setActive(false);
    EXPECT_TRUE(near(at(frame("movie-hidden"), centre), {1, 1, 1}));

    // Its texture goes with the player.
    video1.setActive(true);
    frame("movie-again");
    const int textures = renderer->gpuCounts().textures;
    t.world.destroy(video1);
    frame("movie-destroyed", 2);  // gone at the end of the first frame, its texture in the next
    EXPECT_EQ(renderer->gpuCounts().textures, textures - 1);
}

// GL names alive now, of the kinds the renderer makes.
int liveGlNames() {
    int live = 0;
    for (GLuint name = 1; name < 20000; ++name)
        live += (glIsBuffer(name) ? 1 : 0) + (glIsTexture(name) ? 1 : 0) + (glIsVertexArray(name) ? 1 : 0);
    return live;
}

TEST_F(GlMediaTest, AHundredSceneLoadsLeaveNoGlObjectsBehind) {
    int load = 0;
    t.world.scenes.add("Churn", [this, &load](World& w) {
        room(w);
        // Meshes made for this load alone, as a level's generated geometry is; each of its own
        // colour, so none is merged with another and each has a copy of its own.
        for (int i = 0; i < 4; ++i) {
            auto& crate = w.create("Crate " + std::to_string(i));
            crate.transform.setPosition({static_cast<float>(i) - 1.5f, 0.5f, 2});
            crate.add<MeshRenderer>(std::make_shared<Mesh>(Mesh::make(PrimitiveShape::Box))).material.color = {1, 0.2f * static_cast<float>(i), 0, 1};
        }
        w.system<TextureLibrary>().add("poster", Image::filled(4, 4, {0.1f * static_cast<float>(load % 10), 0.5f, 0.5f, 1}));
        auto& poster = w.create("Poster");
        poster.transform.setPosition({0.8f, 0.8f, 0});
        poster.transform.setLocalScale({0.1f, 0.1f, 1});
        poster.add<GuiTexture>().texture = "poster";
        auto& label = w.create("Email").add<TextLabel>();
        label.text = kEmailLine;
        auto& video = w.create("video1").add<MoviePlayer>();
        video.movie = colourMovie({{1, 0, 0}}, 4, 3, 10, w.log);
        video.loop = true;
        video.transform().setPosition({0, 0, -1});  // under the GUI
    });
    t.world.scenes.loadNow("Churn");
    t.step(2);
    ++load;
    for (; load < 5; ++load) {
        t.world.scenes.loadNow("Churn");
        t.step(2);
    }
    const Renderer::GpuCounts early = renderer->gpuCounts();
    const int earlyNames = liveGlNames();
    EXPECT_GE(early.meshes, 5);
    for (; load < 100; ++load) {
        t.world.scenes.loadNow("Churn");
        t.step(2);
    }
    EXPECT_EQ(renderer->gpuCounts().meshes, early.meshes);
    EXPECT_EQ(renderer->gpuCounts().textures, early.textures);
    EXPECT_EQ(liveGlNames(), earlyNames);

    // A scene without the crates, the poster and the video: their copies go, the poster's at
    // the second load it is not drawn in.
    t.world.scenes.add("Bare", [this](World& w) { room(w); });
    t.world.scenes.loadNow("Bare");
    t.step(2);
    EXPECT_EQ(renderer->gpuCounts().meshes, 1);  // the floor
    const int withPoster = renderer->gpuCounts().textures;
    t.world.scenes.loadNow("Bare");
    t.step(2);
    EXPECT_EQ(renderer->gpuCounts().textures, withPoster - 1);
    EXPECT_LT(liveGlNames(), earlyNames);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(GlMediaTest, ALiveSceneIsDrawnFillingTheScreenEndsAtItsLengthAndFreesItsPicture) {
    // A room whose view is red below and white above: its picture must not come out upside down.
    t.world.scenes.add("Halves", [](World& w) {
        w.system<RenderSettings>().backgroundColor = {1, 0, 0};
        w.create("Main Camera").add<Camera>();
        auto& upper = w.create("Upper");
        upper.transform.setPosition({0.5f, 0.75f, 0});
        upper.transform.setLocalScale({1, 0.5f, 1});
        upper.add<GuiTexture>().color = {1, 1, 1, 1};
    });
    frame("live-before");
    const int namesBefore = liveGlNames();
    auto& video1 = t.world.create("video1");
    auto& player = video1.add<MoviePlayer>();
    player.scene = "Halves";
    player.length = 1;
    int ends = 0;
    player.endReached = [&](MoviePlayer&) { ++ends; };

    const Image image = frame("live-scene", 3);
    ASSERT_NE(player.liveScene(), nullptr);
    EXPECT_EQ(player.width(), 960) << "a small screen gets a sharper picture, scaled to fit";
    EXPECT_EQ(player.height(), 540);
    EXPECT_TRUE(near(at(image, {kWidth / 2.0f, kHeight * 0.8f}), {1, 1, 1}));
    EXPECT_TRUE(near(at(image, {kWidth / 2.0f, kHeight * 0.2f}), {1, 0, 0}));
    EXPECT_TRUE(near(at(image, {5, 5}), {1, 0, 0})) << "it fills the screen";
    while (ends == 0 && t.world.time.frameCount < 600) t.step();
    EXPECT_NEAR(player.time(), 1.0f, 1e-4f);
    t.step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);

    video1.setActive(false);
    frame("live-hidden", 2);
    EXPECT_EQ(liveGlNames(), namesBefore) << "hidden, its picture and its GPU copies go";
}

TEST_F(GlMediaTest, AGuiThatOutlivesItsRendererGetsNoTextureInsteadOfACrash) {
    struct Slider : Behaviour {
        float value = 0.5f;
        void guiPass() override { value = world().gui().horizontalSlider({10, 10, 200, 30}, value, 0, 1); }
    };
    TestWorld other{{1.0f / 60.0f, 1, kWidth, kHeight}};
    other.world.setGui(std::make_unique<ImGuiImmediateGui>(other.world));
    other.world.gui().skin.horizontalSliderThumb.texture = "knob";
    other.world.system<TextureLibrary>().add("knob", Image::filled(2, 2, {1, 0, 0, 1}));
    other.world.create("Options").add<Slider>();
    {
        // A renderer that goes before its world's GUI, without being stopped.
        Renderer gone(other.world);
        ASSERT_TRUE(gone.start(window.gles()));
        other.step();
        EXPECT_GT(dynamic_cast<ImGuiImmediateGui&>(other.world.gui()).lastCommandCount(), 0);
    }
    other.step(2);  // the thumb's texture is asked for again
    EXPECT_GT(dynamic_cast<ImGuiImmediateGui&>(other.world.gui()).lastCommandCount(), 0);
}

}  // namespace
}  // namespace eb
