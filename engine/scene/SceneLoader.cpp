/*
 * Builds a parsed SceneFile into a World in several passes, because a reference may name an object
 * that comes later in the file. The first pass creates objects and components and queues their
 * references. Then top-level objects move under the parents they name, the paths are indexed again
 * and the queued references are filled in. Problems are collected along the way, so one run can
 * report many, and a single fault is enough to take the whole scene out of the world at the end.
 * The SceneFile must outlive the build, since records and JSON values are used in place.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/animation/ClipLibrary.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/gui/GuiTexture.h"
#include "engine/scene/JsonFieldReader.h"

namespace eb {

namespace {

// A created object with what the later passes need to know about it. Entries are added parent
// before child. The object belongs to the World and the record to the SceneFile; neither is owned
// here.
struct Made {
    SceneObject* object;
    const ObjectRecord* record;
    SceneObject* instanceRoot;  // of the template instance it is part of, or null
    std::string path;           // as written in the file, for messages
    std::string origin;         // the template it comes from, for messages
};

// A single reference that waits until every object exists. The holder is kept as an index because
// made_ grows while objects are created, and a pointer into it could be left dangling.
struct Pending {
    std::size_t made;           // index into the made objects: who holds the field
    std::string component;
    JsonFieldReader::PendingRef ref;
};

struct PendingList {
    std::size_t made;
    std::string component;
    JsonFieldReader::PendingList list;
};

// The known name a typing slip away from the written one (two edits at most), or "".
std::string nearestName(const std::string& written, const std::vector<std::string>& known) {
    std::string best;
    // Starting at 3 lets through costs of 0 to 2. The test below is a strict less-than, so the
    // first of several equally near names wins. "PointLigt" is one insertion away from
    // "PointLight" and costs 1.
    std::size_t bestCost = 3;
    for (const std::string& name : known) {
        // One row of the edit distance table, reused for each letter of written: row[j] is the
        // cost of turning the letters taken so far into the first j letters of name. diagonal
        // holds the previous row's value one column to the left, which has been overwritten by the
        // time it is needed.
        std::vector<std::size_t> row(name.size() + 1);
        for (std::size_t j = 0; j <= name.size(); ++j) row[j] = j;
        for (std::size_t i = 1; i <= written.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= name.size(); ++j) {
                const std::size_t up = row[j];
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (written[i - 1] == name[j - 1] ? 0 : 1)});
                diagonal = up;
            }
        }
        if (row.back() < bestCost) {
            bestCost = row.back();
            best = name;
        }
    }
    return best;
}

class Builder {
public:
    Builder(World& world, const SceneFile& file, const ComponentTypes& types) : world_(world), file_(file), types_(types) {}

    // The order matters. Parents are attached before the final index is made, and references are
    // resolved after it, because written paths describe the finished hierarchy. Rolling back comes
    // last, since the queued references write into components that it destroys. The result is
    // moved out, so a Builder is good for one run.
    SceneBuild run() {
        result_.faults = file_.faults;  // what the file itself got wrong; the objects may add more
        for (const KeyframeClip& clip : file_.clips) ClipLibrary::global().add(clip);
        for (const ObjectRecord& record : file_.objects) result_.roots.push_back(&create(record, nullptr, "", nullptr));
        attachParents();
        indexPaths();
        for (Pending& p : refs_) resolve(p);
        for (PendingList& p : lists_) resolve(p);
        for (const Made& m : made_)
            if (m.record->surviveLoads) m.object->surviveLoads();
        result_.objectCount = made_.size();
        if (!result_.faults.empty()) rollBack();
        return std::move(result_);
    }

private:
    void fault(const Made& m, std::string component, std::string field, std::string message) {
        result_.faults.push_back({file_.file, m.path, std::move(component), std::move(field), std::move(message), m.origin});
    }

    // Creates the object, then its children depth first. instanceRoot is passed by value, so a
    // nested template instance replaces it for its own subtree while its siblings keep the outer
    // one.
    SceneObject& create(const ObjectRecord& record, SceneObject* parent, const std::string& parentPath, SceneObject* instanceRoot) {
        SceneObject& object = world_.create(record.name, parent);
        const std::string path = parentPath.empty() ? record.name : parentPath + "/" + record.name;
        if (record.instanceRoot) instanceRoot = &object;
        const std::size_t index = made_.size();
        made_.push_back({&object, &record, instanceRoot, path, record.origin});
        object.tag = record.tag;
        // Hidden before its components come, so a hidden object's components are never shown.
        if (!record.active) object.setActive(false);
        object.transform.setLocalPosition(record.position);
        object.transform.setLocalEulerAngles(record.rotation);
        for (const Json* entry : record.components) addComponent(object, *entry, index);
        // A written scale wins. Without one, an object that has a GuiTexture starts at scale zero,
        // which can only be decided once the components above have been added.
        if (record.scale)
            object.transform.setLocalScale(*record.scale);
        else if (object.get<GuiTexture>())
            object.transform.setLocalScale({0, 0, 0});
        for (const ObjectRecord& child : record.children) create(child, &object, path, instanceRoot);
        return object;
    }

    // Relies on "type" being present and a string. The reference into made_ stays valid because
    // nothing is added to made_ here; creating child objects from this method would break that.
    void addComponent(SceneObject& object, const Json& entry, std::size_t madeIndex) {
        const Made& path = made_[madeIndex];
        const std::string& type = entry["type"].get_ref<const std::string&>();
        Component* component = types_.make(type, object);
        if (!component) {
            const std::string near = nearestName(type, types_.names());
            fault(path, type, "", "no component class named '" + type + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?"));
            return;
        }
        // The unknown keys are asked for only after fields has run, because that call is where the
        // component tells the reader which fields it has. References are merely collected by the
        // reader and go into the queues below.
        JsonFieldReader reader(entry);
        component->fields(reader);
        reader.fillAssetLists(*component);
        for (const JsonFieldReader::Fault& f : reader.faults) fault(path, type, f.field, f.message);
        for (const std::string& key : reader.unknownKeys())
            fault(path, type, key, "unknown field (" + type + " has: " + reader.knownFields() + ")");
        // Read here for any component type, apart from the component's own fields. A value that
        // can't be read as a boolean is a fault and does not disable the component.
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            bool on = true;
            if (std::string why = jsonRead(*enabled, on); !why.empty())
                fault(path, type, "enabled", why);
            else if (!on)
                component->setEnabled(false);
        }
        for (JsonFieldReader::PendingRef& r : reader.refs) refs_.push_back({madeIndex, type, std::move(r)});
        for (JsonFieldReader::PendingList& l : reader.lists) lists_.push_back({madeIndex, type, std::move(l)});
    }

    // Top-level objects that name a parent hang under it, keeping their pose relative to it.
    void attachParents() {
        // Parents are looked up by the paths as nested in the file, and this index is not
        // refreshed while objects move. If A names B as its parent and B names C, A still writes
        // "B", whereas a plain reference to A is written "C/B/A".
        indexPaths();
        for (const Made& m : made_) {
            if (m.record->parent.empty()) continue;
            std::string why;
            SceneObject* parent = lookUp(m.record->parent, why);
            if (!parent) {
                fault(m, "", "parent", why);
            } else if (parent == m.object || parent->transform.isDescendantOf(m.object->transform)) {
                fault(m, "", "parent",
                      "'" + m.record->parent + "' hangs under this object already: parents would make a cycle");
            } else {
                // Takes effect at once, so the cycle test above sees the earlier moves: once A
                // hangs under B, B asking for A as its parent is refused.
                m.object->transform.setParent(&parent->transform, false);
            }
        }
    }

    // Every made object by its full path, as the hierarchy stands now.
    void indexPaths() {
        byPath_.clear();
        for (const Made& m : made_) {
            std::string path = m.object->name;
            for (const Transform* t = m.object->transform.parent(); t; t = t->parent()) path = t->object().name + "/" + path;
            // Objects with the same path are gathered, not overwritten, so that lookUp can refuse
            // an ambiguous path and say how many share it.
            byPath_[path].push_back(m.object);
        }
    }

    SceneObject* lookUp(const std::string& path, std::string& why) const {
        auto it = byPath_.find(path);
        if (it == byPath_.end()) {
            // SceneFiles::check searches for the words "no object at" to leave these faults out
            // for templates built on their own.
            why = "no object at '" + path + "'";
            return nullptr;
        }
        if (it->second.size() > 1) {
            why = std::to_string(it->second.size()) + " objects have the path '" + path + "'; give them different names";
            return nullptr;
        }
        return it->second.front();
    }

    // Walks "./a/b", "../a" and "~/a" from the holder; plain paths from the top of the scene.
    SceneObject* target(const Made& holder, const std::string& path, std::string& why) const {
        // From Hall/Lamp1, "../Door" starts at Lamp1, ".." moves up to Hall and "Door" picks
        // Hall's child. For "~/Bulb" the "~" is cut off and "/Bulb" is walked from the instance
        // root.
        SceneObject* at = nullptr;
        std::string_view rest = path;
        // rfind with position 0 tests for a prefix. The slash is part of the test, so a name that
        // merely begins with a dot, such as ".hidden", is still a plain path.
        if (path == "." || path.rfind("./", 0) == 0 || path == ".." || path.rfind("../", 0) == 0) {
            at = holder.object;
        } else if (path == "~" || path.rfind("~/", 0) == 0) {
            at = holder.instanceRoot;
            if (!at) {
                why = "'" + path + "' starts from a template instance, but this object is not part of one";
                return nullptr;
            }
            rest.remove_prefix(1);
        } else {
            return lookUp(path, why);
        }
        // Null stands for the top of the scene, whose children are the top-level objects.
        while (!rest.empty()) {
            // Slashes are dropped one at a time, so a doubled or trailing slash changes nothing:
            // "./a//b/" walks like "./a/b".
            if (rest.front() == '/') {
                rest.remove_prefix(1);
                continue;
            }
            const std::size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
            if (part == ".") continue;
            if (part == "..") {
                if (!at) {
                    why = "'" + path + "' goes above the top of the scene";
                    return nullptr;
                }
                Transform* up = at->transform.parent();
                // Going up from a top-level object gives null, the top of the scene. A name may
                // follow from there, but another ".." is a fault.
                at = up ? &up->object() : nullptr;
                continue;
            }
            SceneObject* next = nullptr;
            int found = 0;
            auto consider = [&](SceneObject& candidate) {
                if (candidate.name != part) return;
                next = &candidate;
                ++found;
            };
            if (at) {
                for (Transform* child : at->transform.children()) consider(child->object());
            } else {
                // At the top, only objects made by this build are candidates, not others that may
                // already be in the world.
                for (const Made& m : made_)
                    if (!m.object->transform.parent()) consider(*m.object);
            }
            const std::string where = at ? "'" + at->name + "' has" : "the top of the scene has";
            if (found != 1) {
                why = found == 0 ? where + " no object named '" + std::string(part) + "' (in '" + path + "')"
                                 : where + " " + std::to_string(found) + " objects named '" + std::string(part) +
                                       "'; give them different names";
                return nullptr;
            }
            at = next;
        }
        // Reached by a path such as ".." written on a top-level object.
        if (!at) why = "'" + path + "' is the top of the scene, not an object";
        return at;
    }

    // A reference as written: "path" or {"object": "path", "index": n}.
    bool readRef(const Made& holder, const Json& value, SceneObject*& object, int& index, std::string& why) const {
        // A plain string keeps index 0, so "GUI/Ring" and {"object": "GUI/Ring"} mean the same.
        // Whenever this returns false, why holds the reason for the fault.
        index = 0;
        std::string path;
        if (value.is_object()) {
            JsonReader r(value);
            r.read("object", path, JsonReader::Required);
            r.read("index", index);
            for (const std::string& extra : r.unknownMembers()) r.fail("unknown member \"" + extra + "\" (a reference has object and index)");
            if (!r.ok()) {
                why = r.firstError();
                return false;
            }
            if (index < 0) {
                why = "index " + std::to_string(index) + " is below 0";
                return false;
            }
        } else if (std::string problem = jsonRead(value, path); !problem.empty()) {
            why = problem + " (a path such as \"GUI/Ring\")";
            return false;
        }
        object = target(holder, path, why);
        return object != nullptr;
    }

    // The index counts from 0 but the message from 1: index 1 is reported as "number 2", and index
    // 0 adds no number.
    static std::string lacks(const SceneObject& object, const char* typeName, int index) {
        const std::string type = readableTypeName(typeName);
        return "'" + object.name + "' has no " + type + (index > 0 ? " number " + std::to_string(index + 1) : "") +
               " (the field wants one)";
    }

    // Finding the object is not enough: assign also returns false when that object can't supply
    // what the field wants at this index, and typeName then says what was wanted.
    void resolve(Pending& p) {
        const Made& holder = made_[p.made];
        SceneObject* object = nullptr;
        int index = 0;
        std::string why;
        if (!readRef(holder, *p.ref.value, object, index, why))
            fault(holder, p.component, p.ref.field, why);
        else if (!p.ref.ref.assign(object, index))
            fault(holder, p.component, p.ref.field, lacks(*object, p.ref.ref.typeName, index));
    }

    void resolve(PendingList& p) {
        const Made& holder = made_[p.made];
        // Cleared first, so the file's list replaces whatever the component put there itself.
        // Entries are appended in file order, and a failing one is reported without stopping the
        // rest. n starts at 1 and counts failing entries too, so "entry 3" is the third one
        // written.
        p.list.list.clear();
        std::size_t n = 0;
        for (const Json& entry : *p.list.value) {
            ++n;
            SceneObject* object = nullptr;
            int index = 0;
            std::string why;
            const std::string where = "entry " + std::to_string(n) + ": ";
            if (!readRef(holder, entry, object, index, why))
                fault(holder, p.component, p.list.field, where + why);
            else if (!p.list.list.append(object, index))
                fault(holder, p.component, p.list.field, where + lacks(*object, p.list.list.typeName, index));
        }
    }

    // Empties the roots and the object count but leaves the faults in result_ for the caller.
    void rollBack() { SceneLoader::unbuild(world_, result_); }

    World& world_;
    const SceneFile& file_;
    const ComponentTypes& types_;
    SceneBuild result_;
    std::vector<Made> made_;
    std::vector<Pending> refs_;
    std::vector<PendingList> lists_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byPath_;
};

}  // namespace

SceneBuild SceneLoader::build(World& world, const SceneFile& file, const ComponentTypes& types) {
    return Builder(world, file, types).run();
}

SceneBuild SceneLoader::build(World& world, const SceneFile& file) { return build(world, file, ComponentTypes::global()); }

// If the roots are A and B and A hangs under B, only B is destroyed here and A goes with it. The
// parents are all read before the first destroyNow, because after it the pointer to A may no
// longer be valid. Clearing the roots makes a second call do nothing.
void SceneLoader::unbuild(World& world, SceneBuild& built) {
    // Top-level objects may hang under each other: destroy only the ones at the top.
    std::vector<SceneObject*> top;
    for (SceneObject* root : built.roots)
        if (!root->transform.parent()) top.push_back(root);
    for (SceneObject* root : top) world.destroyNow(*root);
    built.roots.clear();
    built.objectCount = 0;
}

// The temporary SceneFile lives until build returns, which is as long as it is needed. Unlike
// SceneFiles::load, this does nothing with the file's navigation settings.
SceneBuild SceneLoader::load(World& world, const std::string& path) { return build(world, SceneFile::read(path)); }

}  // namespace eb
