/*
 * Builds the whole file in memory: the binary part first, then the JSON text, then a header and
 * both chunks in the order a .glb needs. The binary part must come first because its size goes
 * into the total near the front. Byte offsets in the JSON are fixed numbers, so they must change
 * together with the data pushed into bin.
 */
#pragma once
// A glTF model made in code (tests and the glTF fuzzer's seeds): one triangle, (0,0,0) (1,0,0)
// (0,1,0) in glTF's axes, lifted 2 by its node, in a .glb; the JSON's accessors can be
// replaced to damage it.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gltfsample {

// Lowest byte first whatever the machine, as glTF requires: 44 goes out as 2C 00 00 00.
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::vector<std::uint8_t> glb(const std::string& accessors = R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
                                            {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])") {
    std::vector<std::uint8_t> bin;
    for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        put32(bin, v);
    }
    for (std::uint16_t i : {0, 1, 2}) bin.insert(bin.end(), {static_cast<std::uint8_t>(i), 0});
    // Nine floats take 36 bytes and three 16-bit indices 6; two zeros bring 42 to 44, a multiple
    // of 4 as chunks must be.
    bin.resize(44, 0);
    std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
        "nodes":[{"mesh":0,"translation":[0,2,0]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
        "buffers":[{"byteLength":44}],
        "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
        "accessors":)" + accessors + "}";
    // Padded before its size is written, so both lengths below count the spaces: 405 characters
    // would become 408.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    put32(out, 2);
    put32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    put32(out, static_cast<std::uint32_t>(json.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    put32(out, static_cast<std::uint32_t>(bin.size()));
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace gltfsample
