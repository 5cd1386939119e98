// One rule places screen text: GuiText (by the transform and a pixel offset) and TextLabel (by
// the transform and its own x, y) anchor the same way.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/gui/GuiText.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextLabel.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

TEST(TextAnchorTest, EachAnchorPutsTheBlocksSamePointOnTheRectangles) {
    const Rect rect{100, 200, 60, 40};
    const glm::vec2 block{20, 10};
    struct Case {
        TextAnchor anchor;
        glm::vec2 point;    // of the rectangle
        glm::vec2 topLeft;  // of the text block (y up)
    };
    // Each point moves to the block's top left by the block's own share. For MiddleCenter the
    // point is (130, 220); half the block's width to the left gives 120, and half its height
    // upwards gives 225. Lower anchors go up by the full 10, upper ones not at all.
    const std::vector<Case> cases{
        {TextAnchor::LowerLeft, {100, 200}, {100, 210}},   {TextAnchor::LowerCenter, {130, 200}, {120, 210}},
        {TextAnchor::LowerRight, {160, 200}, {140, 210}},  {TextAnchor::MiddleLeft, {100, 220}, {100, 225}},
        {TextAnchor::MiddleCenter, {130, 220}, {120, 225}}, {TextAnchor::MiddleRight, {160, 220}, {140, 225}},
        {TextAnchor::UpperLeft, {100, 240}, {100, 240}},   {TextAnchor::UpperCenter, {130, 240}, {120, 240}},
        {TextAnchor::UpperRight, {160, 240}, {140, 240}},
    };
    // One case for each name: an anchor added to the names fails here until it gets a case. The
    // enum's value is also the index into the names, so both must keep the same order.
    ASSERT_EQ(cases.size(), textAnchorNames().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(textAnchorNames()[static_cast<std::size_t>(c.anchor)]));
        EXPECT_EQ(anchorPoint(rect, c.anchor), c.point);
        EXPECT_EQ(textTopLeft(rect, c.anchor, block), c.topLeft);
        // The alignment is how far across the rectangle the point lies: 0 at the left, (130 - 100)
        // / 60 = 0.5 in the middle, 1 at the right.
        EXPECT_FLOAT_EQ(lineAlignment(c.anchor), (c.point.x - rect.x) / rect.width);
    }
}

TEST(TextAnchorTest, GuiTextAndTextLabelFollowTheTransformAlike) {
    // On a 1000 x 500 screen the transform gives (500, 125), and the offset of (10, -5) makes it
    // (510, 120).
    TestWorld t{{1.0f / 60.0f, 1, 1000, 500}};
    auto& object = t.world.create("Email");
    object.transform.setPosition({0.5f, 0.25f, 0});
    auto& text = object.add<GuiText>();
    text.pixelOffset = {10, -5};
    auto& label = object.add<TextLabel>();
    label.x = 10;
    label.y = -5;
    // A label has a size of its own, 200 x 40 unless set, as the plain one below shows. It is set
    // to nothing here so that both rectangles shrink to a point and can be compared whole.
    label.width = 0;
    label.height = 0;
    EXPECT_EQ(text.screenRect(), (Rect{510, 120, 0, 0}));
    EXPECT_EQ(label.screenRect(), text.screenRect());
    // Left at the origin, a label is placed by x and y alone.
    auto& plain = t.world.create("Plain").add<TextLabel>();
    plain.x = 40;
    plain.y = 30;
    EXPECT_EQ(plain.screenRect(), (Rect{40, 30, 200, 40}));
}

// Records the names and kinds of a component's listed fields.
class FieldNames : public FieldVisitor {
public:
    // Keyed by field name, so its size counts different names; a name listed twice would leave
    // only its last kind.
    std::map<std::string, std::string> seen;
    void visit(std::string_view n, bool&) override { seen[std::string(n)] = "bool"; }
    void visit(std::string_view n, int&, const Limits&) override { seen[std::string(n)] = "int"; }
    void visit(std::string_view n, float&, const Limits&) override { seen[std::string(n)] = "float"; }
    void visit(std::string_view n, std::string&) override { seen[std::string(n)] = "text"; }
    void visit(std::string_view n, glm::vec2&, const Limits&) override { seen[std::string(n)] = "vec2"; }
    void visit(std::string_view n, glm::vec3&, const Limits&) override { seen[std::string(n)] = "vec3"; }
    void visit(std::string_view n, glm::vec4&, const Limits&) override { seen[std::string(n)] = "colour"; }
    void visit(std::string_view n, Rect&, const Limits&) override { seen[std::string(n)] = "rect"; }
    void visit(std::string_view n, std::vector<float>&, const Limits&) override { seen[std::string(n)] = "floats"; }
    void visit(std::string_view n, std::vector<std::string>&) override { seen[std::string(n)] = "texts"; }
    // The one method here that writes to the field it is given, which shows that a value picked by
    // a visitor gets back into the component. With nine anchor names the index becomes 8, and that
    // has to arrive as LowerRight.
    void choice(std::string_view n, int& index, const std::vector<std::string_view>& names) override {
        seen[std::string(n)] = "choice of " + std::to_string(names.size());
        index = static_cast<int>(names.size()) - 1;  // the scene picks the last name
    }
    void ref(std::string_view n, RefField) override { seen[std::string(n)] = "ref"; }
    void refList(std::string_view n, RefListField) override { seen[std::string(n)] = "refs"; }
    void asset(std::string_view n, AssetField) override { seen[std::string(n)] = "asset"; }
    void assetList(std::string_view n, std::vector<AssetField>, std::function<void(std::size_t)>) override {
        seen[std::string(n)] = "assets";
    }
};

TEST(TextAnchorTest, TextComponentsListTheirSceneFields) {
    TestWorld t;
    auto& o = t.world.create("Texts");
    // One visitor for each component: the two share most names, and a common map would hide a
    // field that one of them fails to list.
    FieldNames text, label;
    auto& guiText = o.add<GuiText>();
    guiText.fields(text);
    auto& textLabel = o.add<TextLabel>();
    textLabel.fields(label);
    const std::map<std::string, std::string> common{
        {"text", "text"}, {"key", "asset"},        {"fontSize", "int"}, {"color", "colour"},
        {"anchor", "choice of 9"}, {"units", "choice of 2"}, {"area", "choice of 2"}};
    for (const auto& [name, kind] : common) {
        // Looking up a name that was not listed adds it with an empty kind, so the comparison
        // fails and does not throw.
        EXPECT_EQ(text.seen[name], kind) << name;
        EXPECT_EQ(label.seen[name], kind) << name;
    }
    EXPECT_EQ(text.seen["pixelOffset"], "vec2");
    for (const char* name : {"x", "y", "width", "height"}) EXPECT_EQ(label.seen[name], "float") << name;
    // Seven common fields and pixelOffset make 8; seven and the label's x, y, width and height
    // make 11. The totals catch a field that was added to a component but not to this test.
    EXPECT_EQ(text.seen.size(), 8u);
    EXPECT_EQ(label.seen.size(), 11u);
    // The choice reaches the enum.
    EXPECT_EQ(guiText.anchor, TextAnchor::LowerRight);
    EXPECT_EQ(textLabel.anchor, TextAnchor::LowerRight);
}

}  // namespace
}  // namespace eb
