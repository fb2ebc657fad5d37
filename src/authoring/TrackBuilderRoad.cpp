/*
 * The road is first sampled into parallel arrays, one entry per cross-section, and then turned
 * into meshes. _FillRoad appends a sample, and _BuildRoad decides where one is needed by comparing
 * the curve with the last sample stored. Tunnel and air flags carry over from sample to sample, so
 * sampling has to follow the track from its start. _FinalizeBuildRoad closes the loop's distances
 * and fades the tunnel values, and _BuildMesh cuts the result into pieces that share their border
 * sections.
 */
#include "authoring/TrackBuilder.h"

#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "wire/MathV.h"

namespace {

constexpr float longestSampleStepMetres = 4.5f;
constexpr int verticesPerSection = 6;

using Marker = float TrackPoint::*;

/// The first marker of the loop tells: when it ends a range, that range began before the start.
bool StartsInRange(const std::vector<TrackPoint>& points, Marker start, Marker end) {
    // Marker values of 0 mean not set. If the first point with a marker has end 0.3 and start 0.8,
    // the loop starts inside; with start 0.3 and end 0.8 it starts outside.
    for (const TrackPoint& point : points)
        if (point.*start > 0 || point.*end > 0)
            return point.*end > 0 && (point.*start == 0 || point.*end < point.*start);
    return false;
}

// Decides from the previous sample's state, because one segment can hold both markers in either
// order. With start 0.2 and end 0.7 the range is 0.2 to 0.7. With start 0.7 and end 0.2, a range
// that came in from before ends at 0.2 and a new one begins at 0.7, leaving 0.5 outside.
bool IsInRange(bool wasInside, float start, float end, float rate) {
    const bool begun = start > 0 && rate >= start;
    const bool ended = end > 0 && rate > end;
    return wasInside ? !ended || (begun && end < start) : begun && !(ended && start < end);
}

// The second number is the index of the piece's first sample.
std::string RoadPieceName(int number) {
    return fmt::format("Road{:02},{}", number, number * (TrackBuilder::VERTEX_PIECE - 1));
}

/// The surface and the two edge strips, between the last two cross-sections.
void JoinLastSections(MeshData& piece) {
    // Needs two sections in the piece. Vertices go in pairs, so each pass joins one strip:
    // surface, left edge, right edge.
    const uint32_t section = piece.positions.size() - verticesPerSection;
    for (uint32_t near = section; near < section + verticesPerSection; near += 2) {
        const uint32_t before = near - verticesPerSection;
        piece.subMeshes[0].insert(piece.subMeshes[0].end(), {before + 1, before, near + 1, near + 1, before, near});
    }
}

}  // namespace

void TrackBuilder::BuildRoad() {
    if (points.empty()) throw std::invalid_argument("a road needs control points");
    ClearCached();
    widthLine.clear();
    inAirs.clear();
    trRoad = Owner()->Find("Road");
    if (!trRoad) {
        trRoad = SceneObject::Create("Road", Owner());
        trRoad->SetLayer(roadLayer);
    }
    Environment::Current().sky = sky;

    total_meter = 0;
    cntChildRoad = cntVertices = cntTriangles = 0;
    // While this is set, _FillRoad counts no step for the first sample, as there is none before it
    // to measure from.
    firstCheck = true;
    inTunnel = _IsStartInTunnel();
    inAir = _IsStartInAir();
    _FillDir();
    _FillRoad(0, 0);
    for (int idx = 0; idx < PointCount(); ++idx) _BuildRoad(idx);
    _FinalizeBuildRoad();
    _BuildMesh();
}

bool TrackBuilder::_IsStartInTunnel() const {
    return StartsInRange(points, &TrackPoint::tunnelStart, &TrackPoint::tunnelEnd);
}

bool TrackBuilder::_IsStartInAir() const { return StartsInRange(points, &TrackPoint::airStart, &TrackPoint::airEnd); }

void TrackBuilder::_FillDir() {
    constexpr float justPast = 0.001f;
    // Measures the direction across the control point, from just before it to just after.
    for (int idx = 0; idx < PointCount(); ++idx)
        points[idx].dirForce = (CENTER(idx, justPast) - CENTER(idx - 1, 1 - justPast)).Normalized();
}

// Tests evenly spaced candidates and stores one only if the way from the last stored sample leaves
// that sample's direction too far or grows too long. Straights therefore get few samples and bends
// many. The comparison runs on across segments, so a control point need not become a sample.
void TrackBuilder::_BuildRoad(int idx) {
    MathV::PresetCatmull3(CENTER(idx - 1), CENTER(idx), CENTER(idx + 1), CENTER(idx + 2));
    // Candidate 0 of the first segment is skipped, because BuildRoad has stored it already.
    for (int candidate = std::exchange(firstCheck, false) ? 1 : 0; candidate < CHECK_RATE; ++candidate) {
        const float rate = candidate * CHECK_PART;
        const Vector3 step = MathV::Catmull3FromPreset(rate) - lastAdd;
        if (Vector3::Dot(lastDir, step.Normalized()) < MIN_DOT || step.Length() > longestSampleStepMetres)
            _FillRoad(idx, rate);
    }
}

void TrackBuilder::_FillRoad(int idx, float rate) {
    const Vector3 middle = CENTER(idx, rate);
    const float step = firstCheck ? 0 : Vector3::Distance(lastAdd, middle);
    lastAdd = middle;
    lastDir = DIR(idx, rate);
    total_meter += step;
    center.push_back(middle);
    dirV.push_back(DIR_REAL(idx, rate));
    distance.emplace_back(step, total_meter);

    const Vector3 across = Across(idx, rate);
    const Vector2 width = widthLine.emplace_back(LINE_WIDTH * LEFT(idx, rate), LINE_WIDTH * RIGHT(idx, rate));
    left.push_back(middle - across * width.x);
    right.push_back(middle + across * width.y);
    leftFence.push_back(middle - across * (width.x + L_FENCE(idx, rate)));
    rightFence.push_back(middle + across * (width.y + R_FENCE(idx, rate)));
    camline.push_back((leftFence.back() + rightFence.back()) * 0.5f);
    dirH.push_back((right.back() - left.back()).Normalized());
    dirU.push_back(Vector3::Cross(lastDir, dirH.back()).Normalized());

    const TrackPoint& point = Point(idx);
    // Packs two values into one byte: 3 and 5 become 53. Each has to stay within 0 to 15, or they
    // run into each other.
    jumpRates.push_back(static_cast<uint8_t>(point.jumpRate * 16 + point.jumpRateReverse));
    inAir = IsInRange(inAir, point.airStart, point.airEnd, rate);
    inTunnel = IsInRange(inTunnel, point.tunnelStart, point.tunnelEnd, rate);
    inAirs.push_back(inAir);
    tunnelRates.push_back(inTunnel ? 1 : 0);

    // A nav of -1 is the left fence, 0 the middle and 1 the right fence.
    const auto betweenFences = [this](float nav) {
        return Vector3::LerpUnclamped(leftFence.back(), rightFence.back(), nav * 0.5f + 0.5f);
    };
    best.push_back(betweenFences(navRates.emplace_back(NAV(idx, rate))));
    bestReverse.push_back(betweenFences(navRevRates.emplace_back(NAV_REV(idx, rate))));
}

void TrackBuilder::_FinalizeBuildRoad() {
    // The first sample was stored with no step; its step is the gap that closes the loop, which
    // total_meter leaves out.
    distance[0] = {Vector3::Distance(center.back(), center[0]), 0};
    for (int i = 0; i < Count(); ++i) {
        const bool wasInside = tunnelRates[I(i - 1)] == 1, inside = tunnelRates[i] == 1;
        // Entering fades backwards from the first sample inside, leaving fades forwards from the
        // last one. A loop that is wholly inside or outside gets no fade.
        if (inside && !wasInside) RampTunnelLight(i, -1);
        if (wasInside && !inside) RampTunnelLight(I(i - 1), 1);
    }
}

void TrackBuilder::RampTunnelLight(int anchor, int step) {
    // Below 1, so that a ramp is never taken for the tunnel itself.
    constexpr float faintest = 0.001f, strongest = 0.999f;
    float metres = 0;
    for (int walked = 1; walked < Count(); ++walked) {
        const int sample = I(anchor + step * walked);
        metres += Vector3::Distance(M(sample - step), M(sample));
        if (metres >= TUNNEL_DISTANCE) return;
        const float ramp = MathV::RATE_BNC(Math::Clamp(1 - metres / TUNNEL_DISTANCE, faintest, strongest));
        // The larger value stays, so samples inside a tunnel keep their 1 and two overlapping
        // ramps show the brighter one.
        tunnelRates[sample] = std::max(tunnelRates[sample], ramp);
    }
}

void TrackBuilder::_BuildMesh() {
    // Cloned once and then kept, so later builds go on using the same copy.
    if (!matRoadCloned && matRoad) {
        matRoadCloned = std::make_shared<Material>(matRoad->GetShader());
        matRoadCloned->name = "Road";
        matRoadCloned->CopyProperties(*matRoad);
    }
    MeshData piece;
    // JoinLastSections writes to the first submesh, so it has to exist before sections are joined.
    piece.subMeshes.resize(1);
    float v = 0;
    // Pieces overlap by one section so that no gap opens between them. Were VERTEX_PIECE 5, they
    // would start at samples 0, 4 and 8. The last one runs on to Count(), which stands for the
    // first sample again and closes the loop.
    for (int first = 0; first < Count(); first += VERTEX_PIECE - 1) {
        // Keeps v small without moving the texture's phase: 12.75 goes on as 0.75.
        v -= std::trunc(v);
        AddCrossSection(piece, first, v);
        for (int sample = first + 1; sample <= std::min(first + VERTEX_PIECE - 1, Count()); ++sample) {
            v += Vector3::Distance(C(sample - 1), C(sample)) * V_BY_DISTANCE;
            AddCrossSection(piece, I(sample), v);
            JoinLastSections(piece);
        }
        EmitRoadPiece(piece);
    }
    for (int surplus = cntChildRoad; const Ref<SceneObject> old = trRoad->Find(RoadPieceName(surplus)); ++surplus)
        DestroyImmediate(old);
}

// The inner corners appear twice, because the surface and the edge strips need different u values
// at the same place. The order has to match the pairs that JoinLastSections joins.
void TrackBuilder::AddCrossSection(MeshData& piece, int sample, float v) const {
    const Vector3 innerLeft = left[sample] + dirH[sample] * SIDE_WIDTH;
    const Vector3 innerRight = right[sample] - dirH[sample] * SIDE_WIDTH;
    const std::pair<Vector3, float> corners[verticesPerSection] = {
        {innerLeft, 0.5f - widthLine[sample].x * U_BY_WIDTH + REDUCE_ROAD_U},
        {innerRight, 0.5f + widthLine[sample].y * U_BY_WIDTH - REDUCE_ROAD_U},
        {left[sample], 0},
        {innerLeft, REDUCE_ROAD_U},
        {innerRight, 1 - REDUCE_ROAD_U},
        {right[sample], 1}};
    for (const auto& [position, u] : corners) {
        piece.positions.push_back(position);
        piece.normals.push_back(dirU[sample]);
        piece.uv[0].push_back(position.XZ() * ROAD_DETAIL_UV);
        piece.uv[2].emplace_back(u, v);
    }
}

void TrackBuilder::EmitRoadPiece(MeshData& piece) {
    const std::string name = RoadPieceName(cntChildRoad++);
    Ref<SceneObject> object = trRoad->Find(name);
    if (!object) {
        object = SceneObject::Create(name, trRoad);
        object->SetLayer(roadLayer);
        const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->castShadows = false;
        renderer->SetSharedMaterial(matRoadCloned);
        renderer->SetMesh(std::make_shared<Mesh>(MeshData(), "Road"));
    }
    // Fills the existing mesh in place, so a piece found by name keeps its renderer and material.
    MathV::CalcTangent(object->GetComponent<MeshRenderer>()->SharedMesh()->Edit() = piece);
    cntVertices += std::ssize(piece.positions);
    cntTriangles += std::ssize(piece.subMeshes[0]);
    piece.Clear();
}
