#pragma once
// A component's scene-settable fields, listed once in its fields() beside the members. The scene
// loader, --check-scenes, the object browser and the tests all walk that one list with a visitor:
//
//   void Joystick::fields(eb::FieldVisitor& f) {
//       f.field("touchPad", touchPad);
//       f.field("deadZone", deadZone);
//       f.ref("joystickRing", joystickRing, eb::Need::Required);
//   }
//
// Values keep the names the scene files use, letter for letter. Assets (sounds, textures,
// meshes) are named by content name through an AssetField that their library makes.

#include <functional>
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

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Plain values
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, glm::vec2& value) = 0;
    virtual void field(std::string_view name, glm::vec3& value) = 0;
    virtual void field(std::string_view name, glm::vec4& value) = 0;  // colours: r, g, b, a
    virtual void field(std::string_view name, Rect& value) = 0;       // x, y, width, height
    virtual void field(std::string_view name, std::vector<float>& values) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& values) = 0;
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
