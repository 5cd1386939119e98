#pragma once
// A scene file read and made plain: its included template files read, every template instance
// expanded with its overrides, and each object's keys checked. Nothing is built here; the
// SceneLoader builds the objects into a world.
//
//   {
//     "include": ["templates/house.json"],
//     "templates": {"Lamp": {"components": [{"type": "PointLight", "range": 6}]}},
//     "objects": [
//       {"name": "Hall", "children": [
//         {"name": "Lamp1", "template": "Lamp", "position": [2, 2.5, 0]}
//       ]}
//     ]
//   }

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/KeyframeClip.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneFault.h"

namespace eb {

// One object as the file describes it, templates expanded.
struct ObjectRecord {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    bool surviveLoads = false;
    glm::vec3 position{0, 0, 0};   // in the parent's space
    glm::vec3 rotation{0, 0, 0};   // Euler degrees, in the parent's space
    std::optional<glm::vec3> scale;
    std::string parent;            // top-level objects only: the path of the object to hang under
    std::vector<const Json*> components;  // each an object with "type" and field values
    std::vector<ObjectRecord> children;
    std::string origin;            // "template 'RoomDoor' (templates/house.json)" when from a template
    bool instanceRoot = false;     // the root of a template instance: "~" in references
};

class SceneFile {
public:
    // Reads the file at path and the files it includes (paths relative to the including file).
    static SceneFile read(const std::string& path);
    // The same from text; includes are looked up in folder. For tests and tools.
    static SceneFile parse(std::string_view text, std::string fileName, std::string folder);

    std::string file;                  // as given, for messages
    std::vector<ObjectRecord> objects;   // the top-level objects
    const Json* navigation = nullptr;  // the "navigation" settings, when the scene has them
    std::vector<KeyframeClip> clips;   // the "clips" of the file and its includes
    std::vector<SceneFault> faults;
    bool ok() const { return faults.empty(); }

private:
    struct Template {
        const Json* body;
        std::string file;
    };
    struct Reader;
    void readObjects(const std::string& folder, bool fromDisk);

    // Every file's JSON and the merged objects of template instances, kept for the values the
    // records point at.
    std::vector<std::unique_ptr<Json>> documents_;
};

}  // namespace eb
