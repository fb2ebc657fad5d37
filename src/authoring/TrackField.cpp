/*
 * Lays a grid of terrain points around the track and fits their heights to it. Build runs its
 * steps in a fixed order, as each reads what earlier ones wrote: points start flat, far ones are
 * marked invalid, and those at the road are bound to it and become magnets. The points in use are
 * then chosen, and the remaining ones among them are drawn softly towards the nearest magnet.
 * Shadow flags and the saved origins come from the finished positions, and the meshes are built
 * last.
 */
#include "authoring/TrackField.h"

#include "authoring/TrackBuilder.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(TrackField, Component);

namespace {

/// Samples farther than this from a point have no say in binding it to the road.
constexpr float bindingReachMetres = 32;
constexpr float lowest = std::numeric_limits<float>::lowest();

float SqrGroundDistance(Vector3 a, Vector3 b) { return (a.XZ() - b.XZ()).SqrLength(); }

/// The edges count as inside.
bool IsInside(Vector3 point, const std::array<Vector3, 4>& corners) {
    // Expects the corners of a convex shape in the turning direction for which Crossy is positive
    // inside. In the opposite order, points inside would be rejected.
    for (size_t i = 0; i < corners.size(); ++i)
        if (MathV::Crossy(corners[(i + 1) % corners.size()] - corners[i], point - corners[i]) < 0) return false;
    return true;
}

void AddFaceNormal(FieldPoint& a, FieldPoint& b, FieldPoint& c) {
    if (a.invalidePos && b.invalidePos && c.invalidePos) return;
    // Normalised per face, so large and small triangles weigh the same at a shared corner.
    const Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position).Normalized();
    for (FieldPoint* corner : {&a, &b, &c}) corner->normal += normal;
}

}  // namespace

// Rounds to the nearest grid point and gives -1 outside the grid. With DISTANCE_BY_VX 4 and MinX
// -10, an x of 9 rounds to 2 and becomes column 12.
int TrackField::P2I(Vector2 p) const {
    const int x = Math::RoundToInt(p.x / DISTANCE_BY_VX) - MinX(), y = Math::RoundToInt(p.y / DISTANCE_BY_VX) - MinY();
    return VALID(x, y) ? I(x, y) : -1;
}

int TrackField::P2I_Clamped(Vector2 p) const {
    return P2I(Vector2::Min(Vector2::Max(p, I2P(0, 0)), I2P(numWidth - 1, numHeight - 1)));
}

void TrackField::Build(bool doNotMakeMesh) {
    lastSimulated.clear();
    _build_point();
    _check_far();
    _check_road();
    _mark_used();
    _make_soft();
    _make_recv_shadow();
    _copy_to_origin();
    if (!doNotMakeMesh) BuildAllPieces();
}

void TrackField::_build_point() {
    Bounds fences;
    float heightSum = 0;
    for (const auto* line : {&owner->leftFence, &owner->rightFence}) {
        for (const Vector3 sample : *line) {
            fences.Include(sample);
            heightSum += sample.y;
        }
    }
    const auto toGrid = [](float metres) { return Math::TruncateToInt(metres / DISTANCE_BY_VX); };
    minmax = {toGrid(fences.min.x - MAX_DISTANCE), toGrid(fences.min.z - MAX_DISTANCE),
              toGrid(fences.max.x + MAX_DISTANCE), toGrid(fences.max.z + MAX_DISTANCE)};
    // Both ends belong to the grid: steps -3 to 5 make nine columns.
    numWidth = minmax[2] - MinX() + 1;
    numHeight = minmax[3] - MinY() + 1;

    // The mean height over both fence lines, which hold one entry per sample each.
    const float baseHeight = heightSum / (2 * owner->Count());
    points.clear();
    for (int index = 0; index < numWidth * numHeight; ++index)
        points.emplace_back(Vector3(I2P(index).x, baseHeight, I2P(index).y));
}

// Measures in space rather than on the ground, so a difference in height counts towards the
// distance as well.
bool TrackField::IsNearFence(Vector3 position, float metres) const {
    const auto isNear = [&](Vector3 sample) { return (sample - position).SqrLength() < metres * metres; };
    return std::ranges::any_of(owner->leftFence, isNear) || std::ranges::any_of(owner->rightFence, isNear);
}

void TrackField::_check_far() {
    for (FieldPoint& point : points) point.invalidePos = !IsNearFence(point.position, MAX_DISTANCE);
}

template <class Test>
bool TrackField::AnyTriangleNeighbour(int index, Test test) const {
    for (size_t side = 0; side < xScr.size(); ++side) {
        const int x = X(index) + xScr[side], y = Y(index) + yScr[side];
        if (VALID(x, y) && test(points[I(x, y)])) return true;
    }
    return false;
}

void TrackField::_check_road() {
    for (FieldPoint& point : points) BindToRoad(point);

    // Only afterwards do they become magnets, or the ring would spread over the whole field.
    std::vector<int> ring;
    // Only points next to a magnet are tried, and only those that find road within reach join the
    // ring. Binding changes a point's height at once, but its magnet flag waits until the search
    // is over.
    for (int index = 0; index < std::ssize(points); ++index)
        if (!points[index].magnet && AnyTriangleNeighbour(index, std::mem_fn(&FieldPoint::magnet)) &&
            BindBesideRoad(points[index]))
            ring.push_back(index);
    for (const int index : ring) points[index].magnet = true;
}

// Checks the stretches near the point, first between the road's edges and then between the fences.
// A point on the road is moved to the edge on its side; one on the verge keeps its place and takes
// the road's height there. Road wins over verge if both apply.
void TrackField::BindToRoad(FieldPoint& point) const {
    const TrackBuilder& road = *owner;
    const Vector3 place = point.position;
    Vector3 highestEdge(0, lowest, 0);
    float vergeHeight = lowest;
    for (int sample = 0; sample < road.Count(); ++sample) {
        if (SqrGroundDistance(road.center[sample], place) > bindingReachMetres * bindingReachMetres) continue;
        const bool onRoad = IsInside(place, {road.L(sample + 1), road.R(sample + 1), road.R(sample), road.L(sample)});
        if (!onRoad && !IsInside(place, {road.LF(sample + 1), road.RF(sample + 1), road.RF(sample), road.LF(sample)}))
            continue;
        int idx = sample;
        float rate = 0;
        road.TRK_BY_POS_EDITOR(idx, rate, place);
        if (road.A(idx, rate)) continue;

        point.innerFence = point.magnet = true;
        if (!onRoad) {
            // Where several stretches pass over the same place, the highest decides, here as well
            // as for the road edges.
            vergeHeight = std::max(vergeHeight, road.HEIGHT_WORLD_UP(idx, rate, place));
            continue;
        }
        point.innerRoad = point.invalidePos = true;
        point.posRoadCenter = road.C(idx, rate);
        const Vector3 onLeft = road.L(idx, rate), onRight = road.R(idx, rate);
        const Vector3 edge =
            Vector2::Dot((onRight - onLeft).XZ(), (place - (onLeft + onRight) / 2).XZ()) > 0 ? onRight : onLeft;
        if (edge.y <= highestEdge.y) continue;
        highestEdge = edge;
        point.idxTrk = idx;
        point.rateTrk = rate;
    }
    // Written only after the loop, so each stretch is tested against the point's first place.
    if (point.innerFence) point.position = point.innerRoad ? highestEdge : place.WithY(vergeHeight);
}

// Each sample that is nearer than the ones before overwrites the height. With nothing suitable in
// reach the point stays unchanged and false is returned.
bool TrackField::BindBesideRoad(FieldPoint& point) const {
    const TrackBuilder& road = *owner;
    bool bound = false;
    float closest = std::numeric_limits<float>::max();
    for (int sample = 0; sample < road.Count(); ++sample) {
        const float sqrDistance = SqrGroundDistance(road.center[sample], point.position);
        if (sqrDistance > bindingReachMetres * bindingReachMetres || sqrDistance >= closest) continue;
        closest = sqrDistance;
        int idx = sample;
        float rate = 0;
        road.TRK_BY_POS_EDITOR(idx, rate, point.position);
        if (road.A(idx, rate)) continue;
        point.position.y = road.HEIGHT_WORLD_UP(idx, rate, point.position);
        bound = true;
    }
    return bound;
}

void TrackField::_mark_used() {
    const auto isValid = [](const FieldPoint& point) { return !point.invalidePos; };
    // An invalid point is still needed as a corner when a neighbouring point is valid. This has to
    // follow _check_road, which marks the points on the road invalid.
    for (int index = 0; index < std::ssize(points); ++index)
        points[index].used = isValid(points[index]) || AnyTriangleNeighbour(index, isValid);
}

void TrackField::_make_soft() {
    std::vector<Vector3> magnets;
    for (const FieldPoint& point : points)
        if (point.magnet && point.used) magnets.push_back(point.position);

    for (FieldPoint& point : points) {
        if (!point.used || point.magnet) continue;
        const Vector3* nearest = nullptr;
        // Starting at the range limit keeps magnets farther away from being chosen; a point
        // without one in range keeps its base height.
        float sqrDistance = INIT_SOFT_RANGE * INIT_SOFT_RANGE;
        for (const Vector3& magnet : magnets) {
            const float candidate = SqrGroundDistance(magnet, point.position);
            if (candidate >= sqrDistance) continue;
            sqrDistance = candidate;
            nearest = &magnet;
        }
        if (!nearest) continue;
        const float metres = std::sqrt(sqrDistance);
        point.heightPrefer = nearest->y;
        // Falls evenly to 0 at PREFER_SOFT_RANGE: with a range of 20 m, a magnet 5 m away gives
        // 0.75.
        point.ratePrefer = 1 - std::min(1.f, metres / PREFER_SOFT_RANGE);
        point.position.y = Math::Lerp(point.position.y, nearest->y, MathV::RATE_BNC(1 - metres / INIT_SOFT_RANGE));
    }
}

void TrackField::_make_recv_shadow() {
    // Runs after the softening, because the distance depends on the final height.
    for (FieldPoint& point : points) point.recvShadow = IsNearFence(point.position, MAX_RECV_SHADOW_DISTANCE);
    Log::Info("Recv Shadow Point : {}", std::ranges::count_if(points, &FieldPoint::recvShadow));
}

void TrackField::_copy_to_origin() {
    for (FieldPoint& point : points) point.origin = point.position;
}

/// The faces are summed onto the normals that the points hold already.
void TrackField::_make_normal(int xMin, int xMax, int yMin, int yMax) {
    // Widened by one point on each side, so that faces reaching across the border of the range
    // count too, and then held within the grid. For columns 2 to 4 of a wide grid, the points run
    // from 1 to 5.
    const int firstX = std::max(xMin - 1, 0), lastX = std::min(xMax + 1, numWidth - 1);
    const int firstY = std::max(yMin - 1, 0), lastY = std::min(yMax + 1, numHeight - 1);
    for (int y = firstY; y < lastY; ++y) {
        for (int x = firstX; x < lastX; ++x) {
            // Each grid cell is split into two triangles along the diagonal from (x, y) to (x + 1,
            // y + 1).
            AddFaceNormal(points[I(x, y + 1)], points[I(x + 1, y + 1)], points[I(x, y)]);
            AddFaceNormal(points[I(x, y)], points[I(x + 1, y + 1)], points[I(x + 1, y)]);
        }
    }
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x) points[I(x, y)].normal = points[I(x, y)].normal.Normalized();
}
