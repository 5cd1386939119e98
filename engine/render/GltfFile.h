#pragma once
// Modelled meshes from glTF 2.0 files (.glb, or .gltf with its buffers embedded or in files
// beside it), read by tinygltf: the triangles of every mesh the default scene's nodes place,
// with the nodes' transforms, as one mesh in our axes (glTF's +x is our -x; up and forward
// stay). Positions, normals (made smooth when the file has none) and the first set of
// texture coordinates; materials and pictures are not read (a painted picture is its own
// override). Every count and offset is checked against the file before it is read.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/render/Mesh.h"

namespace eb {

// The mesh, or an empty one with the reason in problem.
Mesh readGltf(const std::filesystem::path& path, std::string& problem);
// The same from the file's bytes; buffers in files of their own are read from `folder`.
Mesh decodeGltf(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder, std::string& problem);

}  // namespace eb
