#pragma once
// Our mesh file (.ebmesh), written by the content tools and read by the mesh library:
//   "EBMESH1\0", u32 vertex count, u32 index count, u32 flags (1: has texture coordinates),
//   then positions (3 floats each), normals (3 floats), texture coordinates (2 floats, if
//   flagged) and indices (u32), all little-endian.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace eb {

std::vector<std::uint8_t> encodeMesh(const Mesh& mesh);
// The mesh in bytes; empty and a reason in problem when they are not a drawable mesh.
Mesh decodeMesh(std::span<const std::uint8_t> bytes, std::string& problem);

}  // namespace eb
