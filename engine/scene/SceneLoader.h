#pragma once
// Builds the objects of a scene file into a world: each object with its tag, transform, parent
// and components, each component's fields set through its field list, and then every reference
// resolved by path. A file with any fault builds nothing: what was made is destroyed again and
// every fault is returned, naming the file, the object's path and the field.
//
// References are written as paths of object names: "GUI/Ring" from the top of the scene,
// "./Knob" below the object that holds the field, "../Door" beside it, "~/DoorStop" from the
// root of the template instance it belongs to. {"object": "Enemies/Mother", "index": 1} picks
// the second component of the wanted class on that object.
//
// GUI objects (those with a GuiTexture) get a zero scale unless they give one, so a picture
// placed by its pixel inset covers just its inset.

#include <string>
#include <vector>

#include "engine/scene/SceneFault.h"
#include "engine/scene/SceneFile.h"

namespace eb {

class ComponentTypes;
class SceneObject;
class World;

struct SceneBuild {
    std::vector<SceneFault> faults;   // empty: built
    std::vector<SceneObject*> roots;  // the top-level objects made (none when refused)
    std::size_t objectCount = 0;
    bool ok() const { return faults.empty(); }
};

class SceneLoader {
public:
    // Builds the read file into world, with component classes from types.
    static SceneBuild build(World& world, const SceneFile& file, const ComponentTypes& types);
    static SceneBuild build(World& world, const SceneFile& file);  // the global table of classes
    // Reads and builds in one go.
    static SceneBuild load(World& world, const std::string& path);
    // Destroys what a build made (a refused file, or one refused for other reasons).
    static void unbuild(World& world, SceneBuild& built);
};

}  // namespace eb
