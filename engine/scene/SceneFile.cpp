/*
 * Reads a scene document into a tree of object records, collecting faults along the way instead of
 * stopping at the first. readDocument() goes first and gathers templates, clips and navigation
 * from the scene and, through include(), from the files it names. Only then are the objects read:
 * object() has expand() apply the templates, fills a record and calls itself for the children.
 * Records and templates hold pointers into parsed or merged JSON, so each such document is kept in
 * documents_ for as long as the result lives.
 */
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <map>

#include "engine/animation/ClipLibrary.h"
#include "engine/scene/JsonFieldReader.h"

namespace eb {

namespace {

constexpr int kMaxTemplateDepth = 16;  // templates inside templates; deeper is surely a loop
constexpr int kMaxIncludeDepth = 8;

bool isComment(std::string_view key) { return key.size() >= 2 && key.substr(0, 2) == "//"; }

// The helper names the absolute path in front of its errors; the fault names the file already.
std::string withoutPath(const std::string& error, const std::string& path) {
    std::error_code ec;
    // The prefix is rebuilt from the same path and removed only when the error really starts with
    // it, so an error worded differently passes through unchanged.
    const std::string prefix = std::filesystem::absolute(path, ec).string() + ": ";
    return !ec && error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
}

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A member's text, or "" when it is absent or not a text (never throws).
std::string textOf(const Json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Instance keys replace the template's, components merge by type (the n-th of a type into the
// template's n-th of that type, the rest added), children merge by name (the rest added).
void mergeInto(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        // Leaving this key out means a merged object no longer names a template, however many were
        // applied to build it.
        if (key == "template") continue;
        if (key == "components" && it->is_array() && base.contains("components") && base["components"].is_array()) {
            Json& mine = base["components"];
            std::map<std::string, int> seen;
            for (const Json& entry : *it) {
                const std::string type = textOf(entry, "type");
                // Counts the entries of each type in the instance: the second "Collider" gets
                // wanted = 1. An entry without a type gets -1, which matches nothing, so it is
                // appended.
                int wanted = type.empty() ? -1 : seen[type]++;
                Json* target = nullptr;
                // With wanted = 1 the first candidate of the type only lowers it to 0 and the
                // second one is taken. If there is no second, target stays null and the entry is
                // appended. Appended entries join the count, so a third entry of the type still
                // lands behind them.
                for (Json& candidate : mine)
                    if (wanted >= 0 && textOf(candidate, "type") == type && wanted-- == 0) {
                        target = &candidate;
                        break;
                    }
                // Only the first level of a component is merged: a field given by the instance
                // replaces the template's value whole, lists and objects included.
                if (target && entry.is_object())
                    for (auto field = entry.begin(); field != entry.end(); ++field) (*target)[field.key()] = *field;
                else
                    mine.push_back(entry);
            }
            continue;
        }
        if (key == "children" && it->is_array() && base.contains("children") && base["children"].is_array()) {
            Json& mine = base["children"];
            std::vector<bool> taken(mine.size(), false);
            for (const Json& child : *it) {
                Json* target = nullptr;
                const std::string name = textOf(child, "name");
                // A child that names a template of its own is a new instance and is appended, even
                // if the template has a child of the same name. Nameless children are appended
                // too.
                if (!name.empty() && !child.contains("template"))
                    for (std::size_t i = 0; i < mine.size(); ++i)
                        if (!taken[i] && textOf(mine[i], "name") == name) {
                            taken[i] = true;
                            target = &mine[i];
                            break;
                        }
                if (target)
                    mergeInto(*target, child);
                else
                    mine.push_back(child);
            }
            continue;
        }
        // Everything else is replaced whole, and so are components and children when either side
        // is not a list or the base has none.
        base[key] = *it;
    }
}

}  // namespace

// Working state for one read of a scene. It writes into out, and its including and instancing
// lists are stacks that hold what is open at the moment, so each push needs its matching removal.
struct SceneFile::Reader {
    SceneFile& out;
    std::map<std::string, Template, std::less<>> templates;
    std::vector<std::string> including;  // files being read, for include loops
    std::vector<std::string> instancing;  // templates instanced by the objects above, for template loops
    std::string origin;                   // of the object being read, for its faults

    // The component part is left empty because faults raised here concern the file, an object or
    // one of its keys. The current origin is attached, so it has to be set or cleared before a new
    // object is judged.
    void fault(const std::string& file, std::string object, std::string field, std::string message) {
        out.faults.push_back({file, std::move(object), "", std::move(field), std::move(message), origin});
    }

    // The document's includes and templates; objects only for the scene file itself.
    void readDocument(const Json& doc, const std::string& file, const std::string& folder, bool isScene) {
        if (!doc.is_object()) {
            fault(file, "", "", std::string("the file is ") + jsonTypeName(doc) + ", not an object with \"objects\"");
            return;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            if (isComment(key)) continue;
            if (key == "include") {
                std::vector<std::string> files;
                if (std::string why = jsonRead(*it, files); !why.empty()) {
                    fault(file, "", "include", why);
                    continue;
                }
                // Includes are read on the spot, so their templates and clips enter the same
                // tables as this file's. Names are relative to the folder of the file that
                // includes them, not to the scene's.
                for (const std::string& name : files) include(name, file, folder);
            } else if (key == "templates") {
                if (!it->is_object()) {
                    fault(file, "", "templates", std::string("is ") + jsonTypeName(*it) + ", not an object of templates by name");
                    continue;
                }
                for (auto t = it->begin(); t != it->end(); ++t) {
                    if (isComment(t.key())) continue;
                    if (!t->is_object()) {
                        fault(file, "", "templates", "template '" + t.key() + "' is " + jsonTypeName(*t) + ", not an object");
                    } else if (auto known = templates.find(t.key()); known != templates.end()) {
                        fault(file, "", "templates", "template '" + t.key() + "' is defined twice (also in " + known->second.file + ")");
                    } else {
                        // Stores the address of the body inside the parsed document, not a copy,
                        // along with the file to name in later faults.
                        templates.emplace(t.key(), Template{&*t, file});
                    }
                }
            } else if (key == "clips") {
                if (!it->is_object()) {
                    fault(file, "", "clips", std::string("is ") + jsonTypeName(*it) + ", not an object of clips by name");
                    continue;
                }
                for (auto c = it->begin(); c != it->end(); ++c) {
                    if (isComment(c.key())) continue;
                    KeyframeClip clip;
                    std::string why;
                    if (ClipLibrary::read(*c, c.key(), clip, why))
                        out.clips.push_back(std::move(clip));
                    else
                        fault(file, "", "clips", "clip '" + c.key() + "': " + why);
                }
            } else if (key == "objects" && isScene) {
                // Only the shape is checked here. readObjects() reads the list after this function
                // returns, when the templates are known, so the order of keys in the file does not
                // matter.
                if (!it->is_array()) fault(file, "", "objects", std::string("is ") + jsonTypeName(*it) + ", not a list of objects");
            } else if (key == "navigation" && isScene) {
                if (it->is_object())
                    out.navigation = &*it;
                else
                    fault(file, "", "navigation", std::string("is ") + jsonTypeName(*it) + ", not an object of settings");
            } else {
                fault(file, "", key, isScene ? "unknown key (a scene file has include, templates, clips, navigation and objects)"
                                             : "unknown key (an included file has include, templates and clips)");
            }
        }
    }

    void include(const std::string& name, const std::string& from, const std::string& folder) {
        const std::filesystem::path rel(name);
        if (name.empty() || rel.is_absolute()) {
            fault(from, "", "include", "\"" + name + "\" is not a path relative to this file");
            return;
        }
        // Normalising gives one spelling per path, which the loop test below relies on:
        // "../templates/gui.json" from "content/scenes" becomes "content/templates/gui.json".
        const std::string path = (std::filesystem::path(folder) / rel).lexically_normal().string();
        // Only files still being read are in the list, so this catches a file reached from within
        // itself, not one that is included again after it was finished.
        for (const std::string& open : including)
            if (open == path) {
                fault(from, "", "include", "\"" + name + "\" includes itself, through the files it includes");
                return;
            }
        // A scene read from disk is itself the first entry, so seven levels of includes fit below
        // it. A scene parsed from text is not in the list and has room for eight.
        if (including.size() >= kMaxIncludeDepth) {
            fault(from, "", "include", "includes nested deeper than " + std::to_string(kMaxIncludeDepth) + " files");
            return;
        }
        JsonParsed parsed = readJsonFile(path);
        if (!parsed.ok()) {
            // The fault is booked on the file that could not be read, not on the one that includes
            // it.
            fault(path, "", "", withoutPath(parsed.error, path));
            return;
        }
        out.documents_.push_back(std::make_unique<Json>(std::move(parsed.value)));
        // documents_ holds its JSON through pointers, so this reference stays good when nested
        // includes append more documents.
        const Json& doc = *out.documents_.back();
        including.push_back(path);
        readDocument(doc, path, std::filesystem::path(path).parent_path().string(), false);
        including.pop_back();
    }

    // An object's JSON with its template applied (and the template's own templates); null with
    // a fault when it cannot be.
    const Json* expand(const Json& object, const std::string& file, const std::string& path, std::string& from,
                       std::vector<std::string>& stack, std::vector<std::string>& used) {
        const auto t = object.find("template");
        // An object without a template is returned as it is, without a copy. object() compares the
        // addresses to tell an instance from a plain object.
        if (t == object.end()) return &object;
        if (!t->is_string()) {
            fault(file, path, "template", std::string("is ") + jsonTypeName(*t) + ", not a template name");
            return nullptr;
        }
        const std::string& name = t->get_ref<const std::string&>();
        auto found = templates.find(name);
        if (found == templates.end()) {
            fault(file, path, "template", "no template named '" + name + "'");
            return nullptr;
        }
        // stack starts with the templates of the objects above and grows with the chain being
        // expanded, so a template is refused both when it builds on itself and when one of its
        // children instances it.
        for (const std::string& open : stack)
            if (open == name) {
                fault(file, path, "template", "template '" + name + "' contains itself");
                return nullptr;
            }
        if (static_cast<int>(stack.size()) >= kMaxTemplateDepth) {
            fault(file, path, "template", "templates nested deeper than " + std::to_string(kMaxTemplateDepth));
            return nullptr;
        }
        // stack is popped again once the inner template is done, while used keeps every name. For
        // a Button built on Panel, used ends as Button, Panel, and object() holds both against the
        // children.
        stack.push_back(name);
        used.push_back(name);
        std::string innerOrigin;
        const Json* base = expand(*found->second.body, found->second.file, path, innerOrigin, stack, used);
        stack.pop_back();
        if (!base) return nullptr;
        // The template's body is shared by all its instances, so the merge works on a copy. The
        // written object goes on top and wins.
        auto merged = std::make_unique<Json>(*base);
        mergeInto(*merged, object);
        // stack began as a copy of instancing, so the sizes are equal again only in the outermost
        // call. An instance of Button built on Panel that has no name is therefore called
        // "Button", not "Panel".
        if (stack.size() == instancing.size() && !merged->contains("name")) (*merged)["name"] = name;  // the outermost template's name
        // Names the template the object itself asked for; the origins of inner templates are
        // dropped.
        from = "template '" + name + "' of " + found->second.file;
        out.documents_.push_back(std::move(merged));
        return out.documents_.back().get();
    }

    // Reports its own fault and leaves target untouched on failure, so callers that ignore the
    // result keep the default.
    bool vec3(const Json& value, glm::vec3& target, const std::string& file, const std::string& path, const char* key) {
        float n[3];
        std::string why;
        if (!readNumbers(value, n, 3, why)) {
            fault(file, path, key, why + " (x, y, z)");
            return false;
        }
        target = {n[0], n[1], n[2]};
        return true;
    }

    // The record of one object and its children; false when it could not be read at all.
    bool object(const Json& written, const std::string& file, const std::string& parentPath, bool topLevel, ObjectRecord& record) {
        if (!written.is_object()) {
            fault(file, parentPath, "", std::string("an object in the list is ") + jsonTypeName(written) + ", not an object");
            return false;
        }
        const std::string writtenName = textOf(written, "name");
        // The name may come from the template, so until that is applied faults can only use the
        // name as written.
        std::string guessPath = joinPath(parentPath, writtenName.empty() ? std::string("(unnamed)") : writtenName);
        // Otherwise faults found while expanding would carry the origin of the object read before
        // this one.
        this->origin.clear();
        // Expansion pushes and pops on this copy, so instancing stays unchanged until the names in
        // used are added below.
        std::vector<std::string> stack = instancing;
        std::vector<std::string> used;
        const Json* full = expand(written, file, guessPath, record.origin, stack, used);
        if (!full) return false;
        // The children are inside these templates: none of them may instance one again.
        instancing.insert(instancing.end(), used.begin(), used.end());
        // The destructor cuts the list back on every way out of the function, so the next sibling
        // may use the same templates. The size is worked out after the insert, hence the
        // subtraction: 1 name before and 2 added make 3, and 3 - 2 restores 1.
        struct Restore {
            std::vector<std::string>& list;
            std::size_t size;
            ~Restore() { list.resize(size); }
        } restore{instancing, instancing.size() - used.size()};
        record.instanceRoot = full != &written;
        const Json& o = *full;

        // A bad name is reported but does not end the reading, so the remaining keys are still
        // checked and the record is still returned.
        if (const auto n = o.find("name"); n == o.end()) {
            fault(file, guessPath, "name", "every object needs a name");
        } else if (std::string why = jsonRead(*n, record.name); !why.empty()) {
            fault(file, guessPath, "name", why);
        } else if (record.name.empty() || record.name.find('/') != std::string::npos) {
            fault(file, guessPath, "name", "\"" + record.name + "\" is not a name (empty, or with a '/')");
        }
        const std::string path = joinPath(parentPath, record.name.empty() ? "(unnamed)" : record.name);
        origin = record.origin;
        const std::string plainPath = joinPath(parentPath, record.name);

        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = *it;
            // Each branch leaves its complaint in why, which becomes a single fault after the
            // chain. The vector reads report for themselves and leave it empty.
            std::string why;
            origin = record.origin;  // a child read before may have changed it
            if (isComment(key) || key == "name" || key == "template") continue;
            if (key == "tag") {
                why = jsonRead(v, record.tag);
            } else if (key == "active") {
                why = jsonRead(v, record.active);
            } else if (key == "surviveLoads") {
                why = jsonRead(v, record.surviveLoads);
            } else if (key == "position") {
                vec3(v, record.position, file, path, "position");
            } else if (key == "rotation") {
                vec3(v, record.rotation, file, path, "rotation");
            } else if (key == "scale") {
                glm::vec3 s{1, 1, 1};
                // A single number scales all three axes alike, so 2 gives (2, 2, 2). The record
                // changes only after a clean read.
                if (v.is_number()) {
                    float k = 1;
                    why = jsonRead(v, k);
                    s = glm::vec3(k);
                    if (why.empty()) record.scale = s;
                } else if (vec3(v, s, file, path, "scale")) {
                    record.scale = s;
                }
            } else if (key == "parent") {
                // Also reached when a template's body carries a parent and is used for a nested
                // object, since the keys seen here are the merged ones.
                if (!topLevel)
                    why = "only top-level objects name a parent; the others hang under the object they are written in";
                else
                    why = jsonRead(v, record.parent);
            } else if (key == "components") {
                if (!v.is_array()) {
                    why = std::string("is ") + jsonTypeName(v) + ", not a list of components";
                } else {
                    // Entries are checked one by one, so a malformed one is reported and the rest
                    // are kept. The records store addresses inside the JSON, which has to stay
                    // unmodified from here on.
                    for (const Json& c : v) {
                        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                            fault(file, path, "components", "each component is an object with a \"type\" naming its class");
                        else
                            record.components.push_back(&c);
                    }
                }
            } else if (key == "children") {
                if (!v.is_array()) {
                    why = std::string("is ") + jsonTypeName(v) + ", not a list of objects";
                } else {
                    for (const Json& c : v) {
                        // A child that cannot be read is left out, while its siblings and this
                        // object are kept.
                        ObjectRecord child;
                        if (object(c, file, plainPath, false, child)) record.children.push_back(std::move(child));
                    }
                }
            } else {
                why = "unknown key (an object has name, tag, active, surviveLoads, position, rotation, scale, parent, "
                      "template, components and children)";
            }
            if (!why.empty()) fault(file, path, key, why);
        }
        return true;
    }
};

// Needs the parsed scene to be the first of documents_ already; both callers push it just before.
void SceneFile::readObjects(const std::string& folder, bool fromDisk) {
    Reader reader{*this, {}, {}, {}, {}};
    // With the scene's own path on the stack, an included file that includes the scene again is
    // caught as a loop. Parsed text has no such path.
    if (fromDisk) reader.including.push_back(std::filesystem::path(file).lexically_normal().string());
    const Json& doc = *documents_.front();
    reader.readDocument(doc, file, folder, true);
    if (!doc.is_object()) return;
    if (const auto list = doc.find("objects"); list != doc.end() && list->is_array())
        for (const Json& o : *list) {
            // A failed object has already reported its fault, so it is skipped and the rest of the
            // list is read.
            ObjectRecord record;
            if (reader.object(o, file, "", true, record)) objects.push_back(std::move(record));
        }
}

// An unreadable file gives a result with one fault and no objects, so callers have to look at
// faults, not at the object count.
SceneFile SceneFile::read(const std::string& path) {
    SceneFile out;
    out.file = path;
    JsonParsed parsed = readJsonFile(path);
    if (!parsed.ok()) {
        out.faults.push_back({path, "", "", "", withoutPath(parsed.error, path), ""});
        return out;
    }
    out.documents_.push_back(std::make_unique<Json>(std::move(parsed.value)));
    out.readObjects(std::filesystem::path(path).parent_path().string(), true);
    // Handing the result on by move keeps the records' pointers valid, because the JSON sits
    // behind unique_ptr and does not change address.
    return out;
}

// The text does not come from a file here, so fileName serves only to label faults, and folder is
// where its includes are looked up.
SceneFile SceneFile::parse(std::string_view text, std::string fileName, std::string folder) {
    SceneFile out;
    out.file = std::move(fileName);
    JsonParsed parsed = parseJson(text);
    if (!parsed.ok()) {
        out.faults.push_back({out.file, "", "", "", parsed.error, ""});
        return out;
    }
    out.documents_.push_back(std::make_unique<Json>(std::move(parsed.value)));
    out.readObjects(folder, false);
    return out;
}

}  // namespace eb
