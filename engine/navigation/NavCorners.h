#pragma once
// Private to engine/navigation: the next corners of a path corridor, as dtPathCorridor::findCorners
// finds them (the same funnel over the same portals, so the same corners to the last bit), with
// the portals between neighbouring polygons kept from frame to frame. A walking agent asks for
// its corners every frame, and looking the portals up again in the tiles was most of the cost.

#include <array>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

namespace eb {

class NavCorners {
public:
    // Up to `most` corners into verts (three floats each), flags and polys; the count found.
    int find(const dtPathCorridor& corridor, const dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter,
             float* verts, unsigned char* flags, dtPolyRef* polys, int most);
    void forget();  // the mesh changed: polygon references may mean other polygons now

private:
    struct Portal {
        dtPolyRef from = 0, to = 0;
        float left[3]{}, right[3]{};
    };
    static constexpr int kPortalBits = 8;
    static constexpr int kPortals = 1 << kPortalBits;  // a few rooms' worth of a corridor

    const Portal* portal(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to);
    int funnel(const dtPathCorridor& corridor, const dtNavMesh& mesh, const dtNavMeshQuery& query, float* verts,
               unsigned char* flags, dtPolyRef* polys, int most);

    std::array<Portal, kPortals> portals_{};
    // The path's end on its last polygon, which stays while the corridor's end does.
    dtPolyRef endPoly_ = 0;
    float endAsked_[3]{}, end_[3]{};
};

}  // namespace eb
