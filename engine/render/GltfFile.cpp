/*
 * Turns the bytes of a glTF file into one triangle mesh. The size, the binary header and the JSON
 * nesting are checked before the parser sees anything; then the node tree is walked from the
 * scene's roots, transforms multiplying on the way down, and the primitives met are appended to
 * one growing mesh. Counts, offsets and indexes come from the file, so the two accessor readers
 * test them before touching a buffer. Each step returns false with its reason in problem, and the
 * first failure ends the load with an empty mesh, so a half-built one is not handed out.
 */
#include "engine/render/GltfFile.h"

#include <cstring>
#include <functional>
#include <unordered_set>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NOEXCEPTION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/core/WholeFile.h"

namespace eb {
namespace {

// That is 4,194,304. The limit holds for one accessor in readFloats and again for the whole mesh
// in addPrimitive; readIndices allows three times as many indices.
constexpr std::size_t kMaxVertices = 1u << 22;  // as our own mesh files
constexpr int kMaxDepth = 64;                   // of the JSON text and of the node tree

// Deeply nested JSON parses but its copies recurse: refused before the parser sees it.
bool tooDeep(std::string_view json) {
    // Counts open brackets without matching their kinds, as the syntax is the parser's business.
    // Sixty-four levels pass; the 65th opening bracket refuses the text at once.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and brackets inside text are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The JSON of a .glb: its first chunk, when the header says so.
std::string_view glbJson(std::span<const std::uint8_t> bytes) {
    // A .glb has a 12-byte header, then the first chunk's length at byte 12, its type at 16 and
    // its data from 20. Asking for 20 bytes first also keeps the subtraction below from wrapping
    // round.
    if (bytes.size() < 20 || std::memcmp(bytes.data() + 16, "JSON", 4) != 0) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The view returned points into bytes, so the stated length must fit in what follows: a
    // 100-byte file can hold at most 80 bytes of JSON.
    if (length > bytes.size() - 20) return {};
    return {reinterpret_cast<const char*>(bytes.data() + 20), length};
}

// An accessor's elements as floats, after checking that every byte read lies in its buffer.
bool readFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out, std::string& problem) {
    // The negative case is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        problem = "an accessor index is out of range";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    // Only 2 and 3 are meaningful for components: whatever is not 2 is taken as three floats.
    const int wanted = components == 2 ? TINYGLTF_TYPE_VEC2 : TINYGLTF_TYPE_VEC3;
    if (a.type != wanted || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.normalized) {
        problem = "accessor " + std::to_string(index) + " is not of " + std::to_string(components) + " floats";
        return false;
    }
    // Sparse accessors, and those without a buffer view, are refused rather than filled in, as the
    // copy below reads straight from one buffer.
    if (a.sparse.isSparse || a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size()) {
        problem = "accessor " + std::to_string(index) + " has no plain buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size() || a.count > kMaxVertices) {
        problem = "accessor " + std::to_string(index) + " points past its buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = sizeof(float) * static_cast<std::size_t>(components);
    // A byteStride of 0 means the elements lie tightly packed.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 4 positions at a stride of 32
    // span 32 * 3 + 12 = 108 bytes, not 128. An empty accessor is handled apart because count - 1
    // would wrap.
    const std::size_t span = a.count == 0 ? 0 : stride * (a.count - 1) + element;
    // The order matters: each offset is compared with its limit before it is subtracted from it,
    // so no unsigned difference can wrap and let a bad range through. The view must fit in the
    // buffer, and the elements in the view.
    if (stride < element || view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset ||
        a.byteOffset > view.byteLength || span > view.byteLength - a.byteOffset || start + span > data.size()) {
        problem = "accessor " + std::to_string(index) + " points past its buffer";
        return false;
    }
    out.resize(a.count * static_cast<std::size_t>(components));
    // Copied as bytes because an element's address in the buffer need not be aligned for a float.
    for (std::size_t i = 0; i < a.count; ++i) std::memcpy(&out[i * static_cast<std::size_t>(components)], &data[start + i * stride], element);
    return true;
}

// Appends the triangle corners to out, each proved to be below vertices. The later loops index
// positions with them unchecked, so that test must stay. On failure out may be partly filled, and
// the caller drops it.
bool readIndices(const tinygltf::Model& model, int index, std::size_t vertices, std::vector<std::uint32_t>& out,
                 std::string& problem) {
    if (index < 0) {  // none: the vertices in order
        for (std::size_t i = 0; i < vertices; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return true;
    }
    if (static_cast<std::size_t>(index) >= model.accessors.size()) {
        problem = "an accessor index is out of range";
        return false;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    // The width in bytes of one index; 0 marks a component type that cannot be an index and is
    // refused below.
    const int width = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                      : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                      : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                  : 0;
    if (a.type != TINYGLTF_TYPE_SCALAR || width == 0 || a.sparse.isSparse || a.bufferView < 0 ||
        static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size() || a.count > 3 * kMaxVertices) {
        problem = "the indices of accessor " + std::to_string(index) + " are not plain whole numbers";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        problem = "accessor " + std::to_string(index) + " points past its buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(width);
    const std::size_t start = view.byteOffset + a.byteOffset;
    const std::size_t span = a.count == 0 ? 0 : stride * (a.count - 1) + static_cast<std::size_t>(width);
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset || a.byteOffset > view.byteLength ||
        span > view.byteLength - a.byteOffset) {
        problem = "accessor " + std::to_string(index) + " points past its buffer";
        return false;
    }
    for (std::size_t i = 0; i < a.count; ++i) {
        // Starts at zero because a narrow index fills only its low bytes: the two bytes 2C 01 give
        // 300.
        std::uint32_t v = 0;
        std::memcpy(&v, &data[start + i * stride], static_cast<std::size_t>(width));  // little-endian, as glTF is
        if (v >= vertices) {
            problem = "index " + std::to_string(i) + " of accessor " + std::to_string(index) + " points past the last vertex";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

// The node's placement relative to its parent: its matrix when it has one, otherwise built from
// the separate parts, with a missing part leaving the identity.
glm::mat4 localTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        // Both glTF and glm store matrices by columns, so the numbers are copied in order without
        // a transpose.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved.
    // With scale 2 and translation (1, 0, 0), the point (1, 0, 0) becomes (2, 0, 0) and then (3,
    // 0, 0); another order would also scale the translation.
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)  // x, y, z, w
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// One primitive's triangles added to the mesh, placed by the node's transform (still in glTF's axes).
bool addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, const glm::mat4& transform, Mesh& mesh,
                  std::string& problem) {
    // A mode of -1 is one the file left out, which glTF defines as triangles. Skipping returns
    // true, so the model's other primitives still load.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) return true;  // points and lines draw nothing here
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) return true;
    std::vector<float> positions, normals, uvs;
    if (!readFloats(model, position->second, 3, positions, problem)) return false;
    const std::size_t count = positions.size() / 3;
    if (const auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
        if (!readFloats(model, n->second, 3, normals, problem)) return false;
        // Normals that do not match the positions in number are dropped and made anew below, as
        // the loops index both with the same v.
        if (normals.size() != positions.size()) normals.clear();
    }
    if (const auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
        if (!readFloats(model, t->second, 2, uvs, problem)) return false;
        if (uvs.size() != count * 2) uvs.clear();
    }
    std::vector<std::uint32_t> indices;
    if (!readIndices(model, p.indices, count, indices, problem)) return false;
    // Tested before anything is appended, against the sum of all primitives so far; a mesh placed
    // by several nodes counts once for each.
    if (mesh.positions.size() + count > kMaxVertices) {
        problem = "it has more than " + std::to_string(kMaxVertices) + " vertices";
        return false;
    }
    // The primitive's indices count from its own first vertex, so they are shifted by what the
    // mesh already holds: after 100 vertices, index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
    // With a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), where the plain matrix
    // would tilt it to (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Without normals, each vertex takes the sum of its triangles' (area-weighted) faces.
    std::vector<glm::vec3> made(normals.empty() ? count : 0, glm::vec3(0));
    // One or two indices left over at the end form no triangle and are ignored: of 5 indices only
    // the first 3 are used. The faces are summed in the primitive's own space, since normalMatrix
    // is applied to made and read normals alike.
    for (std::size_t i = 0; i + 2 < indices.size() && normals.empty(); i += 3) {
        const glm::vec3 a = glm::make_vec3(&positions[indices[i] * 3]), b = glm::make_vec3(&positions[indices[i + 1] * 3]),
                        c = glm::make_vec3(&positions[indices[i + 2] * 3]);
        const glm::vec3 face = glm::cross(b - a, c - a);  // outwards for glTF's counter-clockwise fronts
        for (std::size_t k = 0; k < 3; ++k) made[indices[i + k]] += face;
    }
    for (std::size_t v = 0; v < count; ++v) {
        const glm::vec3 at = glm::vec3(transform * glm::vec4(glm::make_vec3(&positions[v * 3]), 1.0f));
        glm::vec3 n = normals.empty() ? made[v] : glm::make_vec3(&normals[v * 3]);
        n = normalMatrix * n;
        // A vertex no triangle uses, or one whose faces cancel out, has no direction to normalize
        // and gets straight up instead of a division by zero.
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        // Mirrored in x into our left-handed axes: the model looks as it did, still wound
        // counter-clockwise on screen, so each triangle is turned round below.
        mesh.positions.emplace_back(-at.x, at.y, at.z);
        mesh.normals.emplace_back(-n.x, n.y, n.z);
        if (!uvs.empty()) mesh.uvs.emplace_back(uvs[v * 2], uvs[v * 2 + 1]);
    }
    // mesh.uvs is kept either empty or as long as mesh.positions. Once an earlier primitive
    // brought coordinates, one without them is padded with zeros.
    if (uvs.empty() && !mesh.uvs.empty()) mesh.uvs.resize(mesh.positions.size(), glm::vec2(0));
    // This primitive's coordinates are already at the end, so the missing ones go in front: with
    // 100 earlier vertices and 20 new ones, 120 - 20 = 100 zeros are inserted.
    if (!uvs.empty() && mesh.uvs.size() != mesh.positions.size()) {  // earlier primitives had none
        mesh.uvs.insert(mesh.uvs.begin(), mesh.positions.size() - mesh.uvs.size(), glm::vec2(0));
    }
    // Swaps the second and third corner of each triangle: with base 100, corners 0, 1, 2 are
    // stored as 100, 102, 101. This belongs with the negated x above; changing one without the
    // other turns the faces inside out.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        for (std::size_t k : {0u, 2u, 1u}) mesh.indices.push_back(base + indices[i + k]);
    return true;
}

// The file reads of tinygltf, through our own reader (size cap, regular files only), kept to
// the model's own folder.
tinygltf::FsCallbacks fileCallbacks(const std::filesystem::path& folder) {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& path, void*) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& path, void* self) {
        // This is the folder passed as user_data, read through a pointer, so the path given to
        // fileCallbacks must outlive the loading.
        const auto& base = *static_cast<const std::filesystem::path*>(self);
        const std::filesystem::path p(path);
        // The test is on the path's text: a buffer in a subfolder is refused, and so is a name
        // that merely contains two dots in a row.
        if (p.lexically_normal().parent_path() != base.lexically_normal() || path.find("..") != std::string::npos) {
            if (err) *err += "'" + path + "' lies outside the model's folder";
            return false;
        }
        FileBytes file = readWholeFile(p, FileCaps::kMesh);
        if (!file.ok()) {
            if (err) *err += "'" + path + "' " + file.why;
            return false;
        }
        *out = std::move(file.bytes);
        return true;
    };
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "nothing is written";
        return false;
    };
    fs.user_data = const_cast<std::filesystem::path*>(&folder);
    return fs;
}

}  // namespace

Mesh readGltf(const std::filesystem::path& path, std::string& problem) {
    const FileBytes file = readWholeFile(path, FileCaps::kMesh);
    if (!file.ok()) {
        problem = "it " + file.why;
        return {};
    }
    return decodeGltf(file.bytes, path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path(), problem);
}

// readGltf ends here too, but this can be called with bytes from elsewhere, so the size is checked
// again.
Mesh decodeGltf(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder, std::string& problem) {
    if (bytes.size() > FileCaps::kMesh) {
        problem = "it is larger than " + describeSize(FileCaps::kMesh);
        return {};
    }
    // The first four bytes decide between the binary and the text form; the file's extension is
    // not consulted.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const std::string_view json = binary ? glbJson(bytes) : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (binary && json.empty()) {
        problem = "its binary header is damaged";
        return {};
    }
    if (tooDeep(json)) {
        problem = "its JSON is nested more than " + std::to_string(kMaxDepth) + " deep";
        return {};
    }
    tinygltf::TinyGLTF loader;
    // The callbacks keep a pointer to folder, which is the caller's and lives until this function
    // returns, longer than loader.
    loader.SetFsCallbacks(fileCallbacks(folder));
    // Pictures are not read: a painted picture is an override of its own.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()),
                                                         folder.string())
                           : loader.LoadASCIIFromString(&model, &err, &warn, json.data(), static_cast<unsigned>(json.size()),
                                                        folder.string());
    // The parser's message is trimmed of trailing line breaks and spaces so that it sits neatly
    // inside the brackets.
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        problem = err.empty() ? "not a glTF model" : "not a glTF model (" + err + ")";
        return {};
    }
    Mesh mesh;
    std::unordered_set<int> seen;  // a node met twice would be a cycle
    // Held in a std::function because the lambda has to call itself by name. Everything it shares,
    // mesh, seen and problem, is captured by reference.
    std::function<bool(int, const glm::mat4&, int)> visit = [&](int index, const glm::mat4& parent, int depth) {
        // The tests run in this order so that only a valid index reaches seen. A node with two
        // parents is refused as well as a cycle, and the depth limit bounds the recursion.
        if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size() || depth > kMaxDepth || !seen.insert(index).second) {
            problem = "its node tree is damaged (node " + std::to_string(index) + ")";
            return false;
        }
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
        // The parent's transform stands on the left, so the node's own placement applies first and
        // then those of its ancestors up to the root.
        const glm::mat4 transform = parent * localTransform(node);
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model.meshes.size()) {
                problem = "node " + std::to_string(index) + " names a mesh it does not have";
                return false;
            }
            // Several nodes may name the same mesh; each adds its own copy of the triangles,
            // placed by its own transform.
            for (const tinygltf::Primitive& p : model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
                if (!addPrimitive(model, p, transform, mesh, problem)) return false;
        }
        for (int child : node.children)
            if (!visit(child, transform, depth + 1)) return false;
        return true;
    };
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // Without a valid default scene the first one is taken.
        const std::size_t scene = model.defaultScene >= 0 && static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
                                      ? static_cast<std::size_t>(model.defaultScene)
                                      : 0;
        roots = model.scenes[scene].nodes;
    }
    for (int root : roots)
        if (!visit(root, glm::mat4(1.0f), 0)) return {};
    // A scene that lists no nodes comes here too, so its file's meshes are still loaded,
    // untransformed.
    if (roots.empty())  // no scene: each mesh as it is
        for (const tinygltf::Mesh& m : model.meshes)
            for (const tinygltf::Primitive& p : m.primitives)
                if (!addPrimitive(model, p, glm::mat4(1.0f), mesh, problem)) return {};
    // The mesh's own check has the last word. The assignment also clears any message the caller
    // left in problem, so an empty problem means success.
    problem = mesh.problem();
    if (!problem.empty()) return {};
    return mesh;
}

}  // namespace eb
