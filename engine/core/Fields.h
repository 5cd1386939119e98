#pragma once
// A component's scene-settable fields, listed once in its fields() beside the members, each
// with what its value may be. The scene loader, --check-scenes, the object browser and the
// tests all walk that one list with a visitor:
//
//   void Joystick::fields(eb::FieldVisitor& f) {
//       f.field("touchPad", touchPad);
//       f.field("deadZone", deadZone).range(0, 0.99f);
//       f.field("period", period).atLeast(0.01f);
//       f.ref("joystickRing", joystickRing, eb::Need::Required);
//   }
//
// Every number is finite unless its line says anyNumber(). The loader checks a value the file
// gives once, at load, so behaviours need not guard it again every frame; a value that code
// sets later is the code's to keep sensible. Values keep the names the scene files use, letter
// for letter. Assets (sounds, textures, meshes) are named by content name through an AssetField
// that their library makes.

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"

namespace eb {

class SceneObject;
class Component;

// Whether a scene must fill a reference: an empty required reference is a load error.
enum class Need { Optional, Required };

// A reference to an object, or to a component found on an object, type-erased so that one
// visitor serves every Handle<T>.
struct RefField {
    Need need = Need::Optional;
    const char* typeName = "";  // what it wants, for messages ("SceneObject", "GuiTexture")
    // Points the handle at `target` (null empties it); for a component handle, the index-th
    // component of the wanted type on it. False: target has no such component.
    std::function<bool(SceneObject* target, int index)> assign;
    std::function<SceneObject*()> target;  // the object it points at now, or null
};

// A list of references (std::vector<Handle<T>>).
struct RefListField {
    Need need = Need::Optional;  // required: every entry must resolve
    const char* typeName = "";
    std::function<void()> clear;
    std::function<bool(SceneObject* target, int index)> append;
    std::function<std::vector<SceneObject*>()> targets;
};

// An asset named by its content name ("stepsWood", "wallpaper").
struct AssetField {
    const char* kind = "";  // "sound", "texture", "mesh", ...
    Need need = Need::Optional;
    std::function<bool(std::string_view contentName)> assign;  // false: no such asset
    std::function<std::string()> name;                          // "" when empty
};

// What a number may be. A vector, colour, rectangle or list meets it in each of its numbers.
struct Limits {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // strictly above min, not at it
    bool finite = true;     // NaN and the infinities are refused

    bool allows(double value) const;
    std::string text() const;  // "from 0 to 0.99", "above 0", "0.01 or more", "a finite number"
};

class FieldVisitor;

// One line of a field list: the hints chained on it are handed to the visitor, with the field,
// at the end of the line.
template <class T>
class FieldLine {
public:
    FieldLine(FieldVisitor& visitor, std::string_view name, T& value) : visitor_(visitor), name_(name), value_(value) {}
    ~FieldLine();
    FieldLine(const FieldLine&) = delete;
    FieldLine& operator=(const FieldLine&) = delete;

    FieldLine& range(double lo, double hi) { return limit(lo, hi, false); }
    FieldLine& atLeast(double lo) { return limit(lo, limits_.max, false); }
    FieldLine& above(double lo) { return limit(lo, limits_.max, true); }
    FieldLine& atMost(double hi) { return limit(limits_.min, hi, limits_.aboveMin); }
    FieldLine& nonNegative() { return atLeast(0); }
    FieldLine& positive() { return above(0); }
    FieldLine& anyNumber() {  // infinities and NaN mean something here
        limits_.finite = false;
        return *this;
    }

private:
    FieldLine& limit(double lo, double hi, bool aboveLo) {
        limits_.min = lo;
        limits_.max = hi;
        limits_.aboveMin = aboveLo;
        return *this;
    }
    FieldVisitor& visitor_;
    std::string_view name_;
    T& value_;
    Limits limits_;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Plain values: one line per field, hints chained on it.
    FieldLine<bool> field(std::string_view name, bool& value) { return {*this, name, value}; }
    FieldLine<int> field(std::string_view name, int& value) { return {*this, name, value}; }
    FieldLine<float> field(std::string_view name, float& value) { return {*this, name, value}; }
    FieldLine<std::string> field(std::string_view name, std::string& value) { return {*this, name, value}; }
    FieldLine<glm::vec2> field(std::string_view name, glm::vec2& value) { return {*this, name, value}; }
    FieldLine<glm::vec3> field(std::string_view name, glm::vec3& value) { return {*this, name, value}; }
    FieldLine<glm::vec4> field(std::string_view name, glm::vec4& value) { return {*this, name, value}; }  // colours: r, g, b, a
    FieldLine<Rect> field(std::string_view name, Rect& value) { return {*this, name, value}; }  // x, y, width, height
    FieldLine<std::vector<float>> field(std::string_view name, std::vector<float>& values) { return {*this, name, values}; }
    FieldLine<std::vector<std::string>> field(std::string_view name, std::vector<std::string>& values) {
        return {*this, name, values};
    }

    // What a visitor does with each kind of value, at the end of its line.
    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, float& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, glm::vec2& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, glm::vec3& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, glm::vec4& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, Rect& value, const Limits& limits) = 0;
    virtual void visit(std::string_view name, std::vector<float>& values, const Limits& limits) = 0;
    virtual void visit(std::string_view name, std::vector<std::string>& values) = 0;

    // One of a fixed set of names, stored as its index.
    virtual void choice(std::string_view name, int& index, const std::vector<std::string_view>& names) = 0;

    // References and assets
    virtual void ref(std::string_view name, RefField ref) = 0;
    virtual void refList(std::string_view name, RefListField list) = 0;
    virtual void asset(std::string_view name, AssetField asset) = 0;
    virtual void assetList(std::string_view name, std::vector<AssetField> slots, std::function<void(std::size_t)> resize) = 0;

    // Handles of any kind
    template <class T>
    void ref(std::string_view name, Handle<T>& handle, Need need = Need::Optional);
    template <class T>
    void refList(std::string_view name, std::vector<Handle<T>>& list, Need need = Need::Optional);
    // Enums listed by name in their order
    template <class E>
        requires std::is_enum_v<E>
    void choice(std::string_view name, E& value, const std::vector<std::string_view>& names);
};

namespace fields_detail {
// The index-th component of type T on target, or null.
template <class T>
T* pick(SceneObject* target, int index);
template <class T>
SceneObject* objectOf(T* t);
template <class T>
const char* typeName();
}  // namespace fields_detail

}  // namespace eb

#include "engine/core/FieldsImpl.h"
