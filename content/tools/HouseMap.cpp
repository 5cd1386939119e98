#include "content/tools/HouseMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/tools/BitmapFont.h"

namespace tools {
namespace {

// A shape painted only over the pixels near its bounds: a map has a few hundred small pieces.
// Only within columns [clipX0, clipX1): a page never spills onto the next.
void paint(Canvas& canvas, const std::vector<glm::vec2>& around, float reach, const std::function<float(glm::vec2)>& distance,
           Colour colour, int clipX0, int clipX1) {
    glm::vec2 lo = around.front(), hi = around.front();
    for (glm::vec2 p : around) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int x0 = std::max(clipX0, static_cast<int>(lo.x - reach) - 1), x1 = std::min(clipX1 - 1, static_cast<int>(hi.x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(lo.y - reach) - 1), y1 = std::min(canvas.height() - 1, static_cast<int>(hi.y + reach) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float coverage = std::clamp(0.5f - distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 0.0f, 1.0f);
            if (coverage > 0) canvas.blend(x, y, colour, coverage);
        }
}

// What kind of piece an object is, by the template it was made from.
enum class Piece { None, Wall, CellarWall, Floor, Step, Door, LockedDoor, WayIn, WayOut, Furniture, Furnishing, Room };

Piece pieceOf(const eb::ObjectRecord& o) {
    // Origins read "template 'HouseRoomDoor' (...)": a name matches at the end of the quoted one.
    auto from = [&o](const char* name) { return o.origin.find(std::string(name) + "'") != std::string::npos; };
    if (from("StoneWall")) return Piece::CellarWall;
    if (from("Wall")) return Piece::Wall;
    if (from("Floor")) return Piece::Floor;
    if (from("Step")) return Piece::Step;
    if (from("LockedDoor")) return Piece::LockedDoor;
    if (from("EnterDoor")) return Piece::WayIn;
    if (from("ExitDoor")) return Piece::WayOut;
    if (from("RoomDoor") || from("WideDoor")) return Piece::Door;
    if (from("Wardrobe") || from("Cabinet") || from("Locker")) return Piece::Furniture;
    if (from("Furnishing")) return Piece::Furnishing;
    if (from("Room")) return Piece::Room;
    return Piece::None;
}

// A position and turn in world space. Scale is left out on purpose of the chain: each object's
// size is read from its own record, and a parent's scale does not pass to its children.
struct Placed {
    glm::vec3 at;
    glm::quat turn;
};

Placed place(const Placed& parent, const eb::ObjectRecord& o) {
    const glm::quat local = glm::quat(glm::radians(o.rotation));
    // The child's offset is turned by the parent before it is added. With a parent at (5, 0, 0)
    // turned 90 degrees about y, a child at (1, 0, 0) ends up at (5, 0, -1).
    return {parent.at + parent.turn * o.position, parent.turn * local};
}

class Drawer {
public:
    // Keeps references only, so the canvas and the area must outlive the drawer.
    Drawer(Canvas& canvas, const MapArea& area) : canvas_(canvas), area_(area) {}

    // The page being drawn: what lies on its storey.
    Storey page = Storey::Ground;

    void walk(const eb::ObjectRecord& o, const Placed& parent) {
        const Placed here = place(parent, o);
        const Piece piece = pieceOf(o);
        const glm::vec3 size = o.scale.value_or(glm::vec3{1, 1, 1});
        const bool on = storeyAt(here.at.y) == page;
        switch (piece) {
            case Piece::Floor:
                if (on && size.y < 0.5f) box(here, size, rgb(201, 182, 143, 0.55f));
                break;
            case Piece::Wall:
                if (on && size.y > 2) {
                    box(here, size, rgb(52, 36, 28));
                    keepClear(footprint(here, size));
                }
                break;
            case Piece::CellarWall:
                if (on) box(here, size, page == Storey::Cellar && size.y > 2 ? rgb(52, 36, 28) : rgb(80, 60, 45, 0.8f));  // walls; railings
                if (on) keepClear(footprint(here, size));
                break;
            case Piece::Step: {
                // A flight shows on the storey its foot stands on and on the one it climbs to.
                const Storey foot = storeyAt(here.at.y - size.y * 0.5f + 0.05f), top = storeyAt(here.at.y + size.y * 0.5f);
                if (foot == page || top == page) {
                    outline(here, size, rgb(70, 50, 38, 0.8f));
                    keepClear(footprint(here, size));
                }
                break;
            }
            case Piece::Door:
            case Piece::LockedDoor:
            case Piece::WayIn:
            case Piece::WayOut:
                if (on) door(o, here, piece);
                return;  // a door's own parts are drawn as the door
            case Piece::Furniture:
                if (on) box({here.at + here.turn * glm::vec3{0, 0, 0}, here.turn}, furnitureSize(o), rgb(110, 80, 55, 0.7f));
                return;
            case Piece::Furnishing:
                if (on) box(here, size, rgb(110, 80, 55, 0.7f));
                return;
            case Piece::Room:
                if (on) rooms_.push_back({o.name, px(here.at.x, here.at.z)});
                break;
            case Piece::None:
                break;
        }
        for (const eb::ObjectRecord& child : o.children) walk(child, here);
    }

    // Names last, over everything else: a name of two words on two lines when it would not
    // fit across, moved from the room's middle to the nearest place clear of the walls, the
    // stairs, the doors' marks and the other names, and written smaller where a small room
    // leaves no such place for it at full size.
    void roomNames() {
        TextStyle style;
        style.colour = rgb(70, 48, 34, 0.9f);
        style.wear = 0.1f;
        for (const auto& [name, at] : rooms_) {
            const auto space = name.find(' ');
            std::vector<std::vector<std::string>> layouts{{name}};
            if (space != std::string::npos) {
                const std::vector<std::string> two{name.substr(0, space), name.substr(space + 1)};
                if (textWidth(name, kLabelCell) > 0.3f * static_cast<float>(area_.pixels))
                    layouts.front() = two;
                else
                    layouts.push_back(two);
            }
            bool written = false;
            for (const float shrink : {1.0f, 0.9f, 0.8f, 0.7f, 0.6f}) {
                for (const auto& lines : layouts) {
                    const float cell = kLabelCell * shrink, line = 8.5f * cell;
                    float width = 0;
                    for (const std::string& l : lines) width = std::max(width, textWidth(l, cell));
                    const glm::vec2 half{width * 0.5f + 5, static_cast<float>(lines.size()) * line * 0.5f};
                    const std::optional<glm::vec2> place = clearPlace(at, half);
                    const bool lastTry = shrink == 0.6f && &lines == &layouts.back();
                    if (!place && !lastTry) continue;
                    const glm::vec2 p = place.value_or(at);  // nowhere clear at all: at the middle
                    style.cell = cell;
                    for (std::size_t i = 0; i < lines.size(); ++i)
                        drawText(canvas_, lines[i], p + glm::vec2{0, (static_cast<float>(i) - 0.5f * static_cast<float>(lines.size() - 1)) * line}, style);
                    clear_.push_back({p - half, p + half});
                    written = true;
                    break;
                }
                if (written) break;
            }
        }
        rooms_.clear();
        clear_.clear();
    }

    void title(const char* text) {
        TextStyle style;
        style.cell = kLabelCell;
        style.colour = rgb(60, 30, 24, 0.9f);
        style.wear = 0.1f;
        const float left = static_cast<float>(area_.pixels * static_cast<int>(page));
        drawText(canvas_, text, {left + static_cast<float>(area_.pixels) * 0.5f, 5.5f * kLabelCell}, style);
    }

    void compass() {
        const float left = static_cast<float>(area_.pixels * static_cast<int>(page));
        const glm::vec2 c{left + static_cast<float>(area_.pixels) - 30, 17};
        canvas_.shape([c](glm::vec2 p) { return polygon(p, {c + glm::vec2{0, -12}, c + glm::vec2{6, 8}, c + glm::vec2{-6, 8}}); },
                      rgb(60, 30, 24));
        TextStyle style;
        style.cell = 2.2f;
        style.colour = rgb(60, 30, 24);
        drawText(canvas_, "N", c + glm::vec2{14, 0}, style);
    }

private:
    glm::vec2 px(float x, float z) const { return area_.toPixel(x, z, page); }
    void paint(const std::vector<glm::vec2>& around, float reach, const std::function<float(glm::vec2)>& distance, Colour colour) {
        const int left = area_.pixels * static_cast<int>(page);
        tools::paint(canvas_, around, reach, distance, colour, left, left + area_.pixels);
    }

    // The footprint of a box of this size, turned as placed, filled.
    void box(const Placed& p, glm::vec3 size, Colour colour) {
        const std::vector<glm::vec2> corners = footprint(p, size);
        paint(corners, 1, [&corners](glm::vec2 q) { return polygon(q, corners); }, colour);
    }

    void outline(const Placed& p, glm::vec3 size, Colour colour) {
        const std::vector<glm::vec2> c = footprint(p, size);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const glm::vec2 a = c[i], b = c[(i + 1) % c.size()];
            paint({a, b}, 2, [a, b](glm::vec2 q) { return segment(q, a, b, 1.2f); }, colour);
        }
    }

    std::vector<glm::vec2> footprint(const Placed& p, glm::vec3 size) const {
        std::vector<glm::vec2> out;
        for (glm::vec2 s : {glm::vec2{-1, -1}, glm::vec2{1, -1}, glm::vec2{1, 1}, glm::vec2{-1, 1}}) {
            const glm::vec3 w = p.at + p.turn * glm::vec3{s.x * size.x * 0.5f, 0, s.y * size.z * 0.5f};
            out.push_back(px(w.x, w.z));
        }
        return out;
    }

    // The size comes from the first child named Body that has a scale; without one, a footprint of
    // 0.8 by 0.5 stands in.
    static glm::vec3 furnitureSize(const eb::ObjectRecord& o) {
        for (const eb::ObjectRecord& child : o.children)
            if (child.name == "Body" && child.scale) return *child.scale;
        return {0.8f, 1, 0.5f};
    }

    // A door: its leaf drawn shut across the doorway, with the arc it swings through.
    void door(const eb::ObjectRecord& o, const Placed& hinge, Piece piece) {
        float width = 1;
        for (const eb::ObjectRecord& child : o.children) {
            if (child.name == "Panel" && child.scale) width = child.scale->x;
            for (const eb::ObjectRecord& leaf : child.children)  // a doorway whose Door holds the leaf
                if (child.name == "Door" && leaf.name == "Panel" && leaf.scale) width = leaf.scale->x;
        }
        const glm::vec3 end = hinge.at + hinge.turn * glm::vec3{width, 0, 0};
        const glm::vec2 a = px(hinge.at.x, hinge.at.z), b = px(end.x, end.z);
        const Colour colour = piece == Piece::LockedDoor ? rgb(150, 20, 16)
                              : piece == Piece::Door     ? rgb(120, 84, 52)
                                                         : rgb(30, 90, 40);
        const float radius = glm::length(b - a);
        paint({a - glm::vec2{radius, radius}, a + glm::vec2{radius, radius}}, 2,
              [a, radius](glm::vec2 q) { return std::abs(circle(q, a, radius)) - 0.6f; }, colour * glm::vec4{1, 1, 1, 0.25f});
        paint({a, b}, 3, [a, b](glm::vec2 q) { return segment(q, a, b, 2.2f); }, colour);
        keepClear({a - glm::vec2{radius * 0.6f}, a + glm::vec2{radius * 0.6f}});
        if (piece == Piece::WayIn || piece == Piece::WayOut) {
            // Written just inside, towards the page's middle: the margin outside is narrow.
            TextStyle style;
            style.cell = kLabelCell;
            style.colour = colour;
            const char* text = piece == Piece::WayIn ? "IN" : "EXIT";
            const glm::vec2 mid = (a + b) * 0.5f;
            const float middle = static_cast<float>(area_.pixels) * (static_cast<float>(page) + 0.5f);
            const float inward = mid.x < middle ? 1.0f : -1.0f;
            const glm::vec2 at = mid + glm::vec2{inward * (textWidth(text, kLabelCell) * 0.5f + 8), 0};
            drawText(canvas_, text, at, style);
            keepClear({at - glm::vec2{textWidth(text, kLabelCell) * 0.5f + 2, 4 * kLabelCell}, at + glm::vec2{textWidth(text, kLabelCell) * 0.5f + 2, 4 * kLabelCell}});
        }
    }

    struct Box {
        glm::vec2 lo, hi;
    };
    void keepClear(const std::vector<glm::vec2>& around) {
        Box b{around.front(), around.front()};
        for (glm::vec2 p : around) {
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
        clear_.push_back(b);
    }
    // The nearest place to `at` (in rings of a few pixels, up to a room's reach) where a label of
    // this half size covers none of the boxes kept clear, reached from `at` without crossing one
    // (a wall, a door's mark: it stays in its room); none when there is no such place.
    std::optional<glm::vec2> clearPlace(glm::vec2 at, glm::vec2 half) const {
        auto covers = [&](glm::vec2 p, const Box& b) {
            return p.x + half.x > b.lo.x && p.x - half.x < b.hi.x && p.y + half.y > b.lo.y && p.y - half.y < b.hi.y;
        };
        // On its own page, below the title.
        const float left = static_cast<float>(area_.pixels * static_cast<int>(page)), side = static_cast<float>(area_.pixels);
        auto free = [&](glm::vec2 p) {
            if (p.x - half.x < left || p.x + half.x > left + side || p.y - half.y < 11 * kLabelCell || p.y + half.y > side) return false;
            for (const Box& b : clear_)
                if (covers(p, b)) return false;
            return true;
        };
        // What the label covers where it starts (the stairs it was put on) it may leave across.
        auto reached = [&](glm::vec2 p) {
            for (const Box& b : clear_)
                if (!covers(at, b) && crosses(at, p, b)) return false;
            return true;
        };
        for (float reach = 0; reach <= 120; reach += 3)
            for (const glm::vec2 d : {glm::vec2{-1, 0}, glm::vec2{1, 0}, glm::vec2{0, 1}, glm::vec2{0, -1}, glm::vec2{-1, 1}, glm::vec2{1, 1}, glm::vec2{-1, -1}, glm::vec2{1, -1}})
                if (free(at + d * reach) && reached(at + d * reach)) return at + d * reach;
        return std::nullopt;
    }

    // Whether the segment a to b passes through the box.
    static bool crosses(glm::vec2 a, glm::vec2 b, const Box& box) {
        float enter = 0, leave = 1;
        for (int i = 0; i < 2; ++i) {
            const float d = b[i] - a[i];
            if (std::abs(d) < 1e-6f) {
                if (a[i] < box.lo[i] || a[i] > box.hi[i]) return false;
                continue;
            }
            float t0 = (box.lo[i] - a[i]) / d, t1 = (box.hi[i] - a[i]) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }

    Canvas& canvas_;
    const MapArea& area_;
    std::vector<std::pair<std::string, glm::vec2>> rooms_;
    std::vector<Box> clear_;  // this page's stairs, door marks and names so far
};

}  // namespace

glm::vec2 MapArea::toPixel(float x, float z, Storey storey) const {
    const float s = static_cast<float>(pixels);
    return {(x - minX) / (maxX - minX) * s + s * static_cast<float>(storey), (maxZ - z) / (maxZ - minZ) * s};
}

Storey storeyAt(float height) {
    if (height < kCellarHeight) return Storey::Cellar;
    return height < kUpperStoreyHeight ? Storey::Ground : Storey::Upper;
}

Canvas drawHouseMap(const eb::SceneFile& level, const MapArea& area) {
    Canvas canvas(area.pixels * kStoreys, area.pixels, rgb(222, 205, 168));
    // Old paper, each page on its own: blotches and darker edges.
    canvas.each([&area](glm::vec2 p, Colour& c) {
        const float s = static_cast<float>(area.pixels);
        const glm::vec2 q{std::fmod(p.x, s), p.y};
        const float n = tileFbm(p / s * 8.0f, 8 * kStoreys, 4, 7);
        const glm::vec2 d = glm::abs(q / s - 0.5f) * 2.0f;
        const float edge = smoothstep(0.75f, 1.0f, std::max(d.x, d.y));
        c = mix(c, rgb(150, 120, 80), 0.25f * n + 0.45f * edge);
    });
    Drawer drawer(canvas, area);
    const char* titles[kStoreys] = {"GROUND FLOOR", "UPSTAIRS", "CELLAR"};
    for (int page = 0; page < kStoreys; ++page) {
        drawer.page = static_cast<Storey>(page);
        for (const eb::ObjectRecord& o : level.objects) drawer.walk(o, {{0, 0, 0}, glm::quat{1, 0, 0, 0}});
        drawer.roomNames();
        drawer.title(titles[page]);
        drawer.compass();
    }
    return canvas;
}

}  // namespace tools
