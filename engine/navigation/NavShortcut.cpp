#include "engine/navigation/NavShortcut.h"

#include <algorithm>
#include <cfloat>

#include <DetourCommon.h>

namespace eb {

namespace {

constexpr int kMaxVisited = 32;  // as the corridor's own shortcut keeps

// dtQueryFilter::passFilter, which Detour's build keeps out of line and unexported.
bool passes(const dtQueryFilter& filter, const dtPoly& poly) {
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

NavShortcut::NavShortcut() : shapes_(std::size_t{1} << kShapeBits) {}

void NavShortcut::forget() {
    if (++generation_ == 0) {  // wrapped round: old slots could pass for new
        std::fill(shapes_.begin(), shapes_.end(), Shape{});
        generation_ = 1;
    }
}

const NavShortcut::Shape& NavShortcut::shape(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef ref) {
    if (filter.getIncludeFlags() != include_ || filter.getExcludeFlags() != exclude_) {
        forget();
        include_ = filter.getIncludeFlags();
        exclude_ = filter.getExcludeFlags();
    }
    const std::uint32_t key = static_cast<std::uint32_t>(ref);
    Shape& s = shapes_[(key * 0x9E3779B1u) >> (32 - kShapeBits)];
    if (s.ref == ref && s.generation == generation_) return s;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    s = Shape{};
    s.count = poly->vertCount;
    for (int i = 0; i < s.count; ++i) dtVcopy(&s.verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    // The first link over each edge that the ray may take decides, unless it covers only part of
    // the edge: then where the ray crosses it matters, and the links are walked as Detour walks them.
    for (int edge = 0; edge < s.count; ++edge) {
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            const dtLink& link = tile->links[i];
            if (static_cast<int>(link.edge) != edge) continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(link.ref, &nextTile, &nextPoly);
            if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !passes(filter, *nextPoly)) continue;
            if (link.side == 0xff || (link.bmin == 0 && link.bmax == 255))
                s.across[edge] = link.ref;
            else
                s.partial |= 1u << edge;
            break;
        }
    }
    s.ref = ref;
    s.generation = generation_;
    return s;
}

// Detour's walk over the links of one edge that tile borders split: the first that the ray
// crosses within its share of the edge.
dtPolyRef NavShortcut::crossPartial(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef ref, int edge,
                                    float tmax, const float* from, const float* to) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
        const dtLink* link = &tile->links[i];
        if (static_cast<int>(link->edge) != edge) continue;
        const dtMeshTile* nextTile = nullptr;
        const dtPoly* nextPoly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(link->ref, &nextTile, &nextPoly);
        if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !passes(filter, *nextPoly)) continue;
        if (link->side == 0xff) return link->ref;
        if (link->bmin == 0 && link->bmax == 255) return link->ref;
        const int v0 = poly->verts[link->edge];
        const int v1 = poly->verts[(link->edge + 1) % poly->vertCount];
        const float* left = &tile->verts[v0 * 3];
        const float* right = &tile->verts[v1 * 3];
        const float s = 1.0f / 255.0f;
        if (link->side == 0 || link->side == 4) {
            float lmin = left[2] + (right[2] - left[2]) * (link->bmin * s);
            float lmax = left[2] + (right[2] - left[2]) * (link->bmax * s);
            if (lmin > lmax) std::swap(lmin, lmax);
            const float z = from[2] + (to[2] - from[2]) * tmax;
            if (z >= lmin && z <= lmax) return link->ref;
        } else if (link->side == 2 || link->side == 6) {
            float lmin = left[0] + (right[0] - left[0]) * (link->bmin * s);
            float lmax = left[0] + (right[0] - left[0]) * (link->bmax * s);
            if (lmin > lmax) std::swap(lmin, lmax);
            const float x = from[0] + (to[0] - from[0]) * tmax;
            if (x >= lmin && x <= lmax) return link->ref;
        }
    }
    return 0;
}

int NavShortcut::raycast(dtPolyRef start, const float* from, const float* to, const dtNavMesh& mesh,
                         const dtQueryFilter& filter, dtPolyRef* visited, int most, float& t) {
    t = 0;
    if (!mesh.isValidPolyRef(start) || !dtVisfinite(from) || !dtVisfinite(to)) return 0;
    int count = 0;
    for (dtPolyRef ref = start; ref;) {
        const Shape& s = shape(mesh, filter, ref);
        float tmin = 0, tmax = 0;
        int segMin = 0, segMax = 0;
        if (!dtIntersectSegmentPoly2D(from, to, s.verts, s.count, tmin, tmax, segMin, segMax)) return count;
        if (tmax > t) t = tmax;
        if (count < most) visited[count++] = ref;
        if (segMax == -1) {  // the end lies inside this polygon
            t = FLT_MAX;
            return count;
        }
        ref = (s.partial >> segMax) & 1u ? crossPartial(mesh, filter, ref, segMax, tmax, from, to) : s.across[segMax];
    }
    return count;  // a wall
}

void NavShortcut::apply(dtPathCorridor& corridor, const float* next, float range, const dtNavMesh& mesh,
                        const dtQueryFilter& filter, int maxPath, dtPolyRef* scratch) {
    // The ray: from the agent past next, as far as the range (the corridor's own overshoot).
    const float* pos = corridor.getPos();
    float goal[3];
    dtVcopy(goal, next);
    float dist = dtVdist2D(pos, goal);
    if (dist < 0.01f) return;
    dist = dtMin(dist + 0.01f, range);
    float delta[3];
    dtVsub(delta, goal, pos);
    dtVmad(goal, pos, delta, range / dist);

    dtPolyRef visited[kMaxVisited];
    float t = 0;
    const int count = raycast(corridor.getFirstPoly(), pos, goal, mesh, filter, visited, kMaxVisited, t);
    if (!(count > 1 && t > 0.99f)) return;

    // dtMergeCorridorStartShortcut changes nothing unless the furthest polygon of the corridor
    // that the ray visited is reached by another way than the corridor's own start. Most frames
    // it is not, and the corridor is left as it is without being copied.
    const dtPolyRef* path = corridor.getPath();
    const int size = corridor.getPathCount();
    int furthestPath = -1, furthestVisited = -1;
    for (int i = size - 1; i >= 0 && furthestPath < 0; --i)
        for (int j = count - 1; j >= 0; --j)
            if (path[i] == visited[j]) {
                furthestPath = i;
                furthestVisited = j;
            }
    if (furthestPath < 0 || furthestVisited <= 0) return;
    if (furthestPath == furthestVisited && std::equal(visited, visited + furthestVisited, path)) return;
    std::copy(path, path + size, scratch);
    const int merged = dtMergeCorridorStartShortcut(scratch, size, maxPath, visited, count);
    float target[3];
    dtVcopy(target, corridor.getTarget());
    corridor.setCorridor(target, scratch, merged);
}

}  // namespace eb
