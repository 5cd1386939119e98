#include "engine/navigation/NavCorners.h"

#include <cstdint>
#include <cstring>

#include <DetourCommon.h>

namespace eb {

namespace {

constexpr int kNoPortal = -1;  // a portal Detour's own lookup must handle (a missing or off-mesh link)

bool sameVec(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// dtNavMeshQuery::closestPointOnPolyBoundary, which is the point itself when it lies inside the
// polygon: the same crossing test as Detour's (dtDistancePtPolyEdgesSqr), done first, so the
// distances to every edge are only worked out for a point outside.
bool closestOnBoundary(const dtNavMesh& mesh, const dtNavMeshQuery& query, dtPolyRef ref, const float* pos, float* closest) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) && dtVisfinite(pos)) {
        bool inside = false;
        const int n = poly->vertCount;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const float* vi = &tile->verts[poly->verts[i] * 3];
            const float* vj = &tile->verts[poly->verts[j] * 3];
            if (((vi[2] > pos[2]) != (vj[2] > pos[2])) && (pos[0] < (vj[0] - vi[0]) * (pos[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
                inside = !inside;
        }
        if (inside) {
            dtVcopy(closest, pos);
            return true;
        }
    }
    return dtStatusSucceed(query.closestPointOnPolyBoundary(ref, pos, closest));
}

}  // namespace

void NavCorners::forget() {
    portals_.fill(Portal{});
    endPoly_ = 0;
}

// The portal's two ends as Detour's query finds them: the shared edge, clamped to the link's
// share of it where the link crosses a tile border.
const NavCorners::Portal* NavCorners::portal(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to) {
    // Fibonacci hashing: the top bits of the product mix every bit of the references.
    const std::uint32_t key = static_cast<std::uint32_t>(from) ^ static_cast<std::uint32_t>(to) * 0x85EBCA77u;
    const std::size_t slot = (key * 0x9E3779B1u) >> (32 - kPortalBits);
    Portal& p = portals_[slot];
    if (p.from == from && p.to == to) return &p;
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly)) ||
        dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly)))
        return nullptr;
    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        return nullptr;
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    if (!link) return nullptr;
    const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)] * 3];
    dtVcopy(p.left, v0);
    dtVcopy(p.right, v1);
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        const float s = 1.0f / 255.0f;
        dtVlerp(p.left, v0, v1, link->bmin * s);
        dtVlerp(p.right, v0, v1, link->bmax * s);
    }
    p.from = from;
    p.to = to;
    return &p;
}

int NavCorners::find(const dtPathCorridor& corridor, const dtNavMesh& mesh, dtNavMeshQuery& query,
                     const dtQueryFilter& filter, float* verts, unsigned char* flags, dtPolyRef* polys, int most) {
    int count = funnel(corridor, mesh, query, verts, flags, polys, most);
    if (count == kNoPortal) {
        // Detour ends the corners at a portal it cannot find; let it (findCorners changes nothing
        // in the corridor, though it is not const).
        return const_cast<dtPathCorridor&>(corridor).findCorners(verts, flags, polys, most, &query, &filter);
    }
    // As the corridor does: drop corners where the agent stands, and everything after an
    // off-mesh link.
    constexpr float kMinTargetDist = 0.01f;
    const float* pos = corridor.getPos();
    while (count > 0) {
        if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) || dtVdist2DSqr(verts, pos) > dtSqr(kMinTargetDist)) break;
        --count;
        if (count > 0) {
            std::memmove(flags, flags + 1, sizeof(unsigned char) * static_cast<std::size_t>(count));
            std::memmove(polys, polys + 1, sizeof(dtPolyRef) * static_cast<std::size_t>(count));
            std::memmove(verts, verts + 3, sizeof(float) * 3 * static_cast<std::size_t>(count));
        }
    }
    for (int i = 0; i < count; ++i)
        if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
            count = i + 1;
            break;
        }
    return count;
}

// dtNavMeshQuery::findStraightPath without crossings, step for step, on the kept portals.
int NavCorners::funnel(const dtPathCorridor& corridor, const dtNavMesh& mesh, const dtNavMeshQuery& query,
                       float* verts, unsigned char* flags, dtPolyRef* polys, int most) {
    const dtPolyRef* path = corridor.getPath();
    const int size = corridor.getPathCount();
    const float* target = corridor.getTarget();
    if (size <= 0 || !path[0] || most <= 0) return 0;

    float start[3];
    if (!closestOnBoundary(mesh, query, path[0], corridor.getPos(), start)) return 0;
    if (endPoly_ != path[size - 1] || !sameVec(endAsked_, target)) {
        if (!closestOnBoundary(mesh, query, path[size - 1], target, end_)) return 0;
        endPoly_ = path[size - 1];
        dtVcopy(endAsked_, target);
    }

    int count = 0;
    // Detour's appendVertex: a vertex on the last one only updates its flags; true when full or done.
    auto append = [&](const float* p, unsigned char flag, dtPolyRef ref) {
        if (count > 0 && dtVequal(&verts[(count - 1) * 3], p)) {
            flags[count - 1] = flag;
            polys[count - 1] = ref;
            return false;
        }
        dtVcopy(&verts[count * 3], p);
        flags[count] = flag;
        polys[count] = ref;
        ++count;
        return count >= most || flag == DT_STRAIGHTPATH_END;
    };
    if (append(start, DT_STRAIGHTPATH_START, path[0])) return count;

    if (size > 1) {
        float apex[3], left[3], right[3];
        dtVcopy(apex, start);
        dtVcopy(left, apex);
        dtVcopy(right, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        dtPolyRef leftRef = path[0], rightRef = path[0];
        for (int i = 0; i < size; ++i) {
            const float* nextLeft = end_;
            const float* nextRight = end_;
            if (i + 1 < size) {
                const Portal* p = portal(mesh, path[i], path[i + 1]);
                if (!p) return kNoPortal;
                nextLeft = p->left;
                nextRight = p->right;
                // Starting right on the first portal: step through it.
                if (i == 0) {
                    float t = 0;
                    if (dtDistancePtSegSqr2D(apex, nextLeft, nextRight, t) < dtSqr(0.001f)) continue;
                }
            }
            const dtPolyRef entered = i + 1 < size ? path[i + 1] : 0;
            if (dtTriArea2D(apex, right, nextRight) <= 0.0f) {
                if (dtVequal(apex, right) || dtTriArea2D(apex, left, nextRight) > 0.0f) {
                    dtVcopy(right, nextRight);
                    rightRef = entered;
                    rightIndex = i;
                } else {
                    dtVcopy(apex, left);
                    apexIndex = leftIndex;
                    if (append(apex, leftRef ? 0 : DT_STRAIGHTPATH_END, leftRef)) return count;
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
            if (dtTriArea2D(apex, left, nextLeft) >= 0.0f) {
                if (dtVequal(apex, left) || dtTriArea2D(apex, right, nextLeft) < 0.0f) {
                    dtVcopy(left, nextLeft);
                    leftRef = entered;
                    leftIndex = i;
                } else {
                    dtVcopy(apex, right);
                    apexIndex = rightIndex;
                    if (append(apex, rightRef ? 0 : DT_STRAIGHTPATH_END, rightRef)) return count;
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    append(end_, DT_STRAIGHTPATH_END, 0);
    return count;
}

}  // namespace eb
