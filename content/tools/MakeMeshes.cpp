// Builds every figure part as a mesh file named after its content name, and a list of them
// (meshes.txt: name, triangles, the lowest and highest corner of its bounds, then "palette"
// when it is painted from the figure palette or "picture" when it shows a picture of its own).
//   make_meshes <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <glm/common.hpp>

#include "content/tools/Figures.h"
#include "engine/render/MeshFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_meshes <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream list(folder / "meshes.txt");
    for (const tools::Figure& figure : tools::allFigures()) {
        if (const std::string problem = figure.mesh.problem(); !problem.empty()) {
            std::fprintf(stderr, "make_meshes: %s: %s\n", figure.name.c_str(), problem.c_str());
            return 1;
        }
        const auto bytes = eb::encodeMesh(figure.mesh);
        std::ofstream out(folder / (figure.name + ".ebmesh"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_meshes: cannot write %s\n", figure.name.c_str());
            return 1;
        }
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& p : figure.mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        list << figure.name << ' ' << figure.mesh.triangleCount() << ' ' << lo.x << ' ' << lo.y << ' ' << lo.z << ' ' << hi.x
             << ' ' << hi.y << ' ' << hi.z << ' ' << (figure.paletted ? "palette" : "picture") << '\n';
    }
    return list ? 0 : 1;
}
