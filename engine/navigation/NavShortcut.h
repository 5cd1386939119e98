#pragma once
// Private to engine/navigation: the shortcut a walking agent takes every frame, as
// dtPathCorridor::optimizePathVisibility takes it (the same ray along the mesh, the same
// polygons met, so the same corridor to the last bit), with each polygon's corners and the
// neighbour across each of its edges kept from frame to frame. One per mesh, shared by its
// agents: looking polygons and their links up in the tiles again was most of the ray's cost.

#include <cstdint>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

namespace eb {

class NavShortcut {
public:
    NavShortcut();

    // Straightens the corridor's start towards next, the ray reaching `range` ahead; maxPath is
    // the corridor's capacity and scratch holds that many polygons.
    void apply(dtPathCorridor& corridor, const float* next, float range, const dtNavMesh& mesh,
               const dtQueryFilter& filter, int maxPath, dtPolyRef* scratch);
    // dtNavMeshQuery::raycast's hit parameter (FLT_MAX when the end is reached) and the
    // polygons it visits, at most `most` of them; the count visited.
    int raycast(dtPolyRef start, const float* from, const float* to, const dtNavMesh& mesh, const dtQueryFilter& filter,
                dtPolyRef* visited, int most, float& t);
    void forget();  // the mesh changed: polygon references may mean other polygons now

private:
    struct Shape {
        dtPolyRef ref = 0;
        unsigned generation = 0;           // of the mesh it was read from (see forget)
        int count = 0;                     // corners
        unsigned partial = 0;              // edges whose way on depends on where the ray crosses them
        float verts[DT_VERTS_PER_POLYGON * 3]{};
        dtPolyRef across[DT_VERTS_PER_POLYGON]{};  // the polygon the ray enters through each edge; 0: a wall
    };
    static constexpr int kShapeBits = 11;

    const Shape& shape(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef ref);
    static dtPolyRef crossPartial(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef ref, int edge, float tmax,
                                  const float* from, const float* to);

    std::vector<Shape> shapes_;
    unsigned generation_ = 1;  // a slot of another generation holds nothing
    unsigned short include_ = 0, exclude_ = 0;  // the filter the neighbours were found for
};

}  // namespace eb
