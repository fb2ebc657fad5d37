/*
 * Fences are built by walking along a fence line and placing numbered pieces in a group per fence,
 * either bent to follow the line or set as blocks at even spacing. Both walks return how many
 * pieces they placed, and BuildFence uses that count to remove leftovers of a longer earlier
 * build. Pieces are found again by name, so a build without the rebuild flag updates those already
 * there. The rest adds or removes mesh colliders under a root and fills the light probe group from
 * the track's cross-sections.
 */
#include "authoring/TrackBuilder.h"

#include <map>

#include "data/STR.h"
#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "wire/MathV.h"

namespace {

/// Anything shorter would never get to the end of its fence.
constexpr float shortestPieceMetres = 0.01f;

const Mesh& MeshOf(Ref<SceneObject> model) {
    const Ref<MeshRenderer> renderer = model->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh())
        throw std::invalid_argument("the fence piece " + model->Name() + " has no mesh");
    return *renderer->SharedMesh();
}

Ref<SceneObject> CopyPiece(const TrackFence& fence, Ref<SceneObject> model, const std::string& name,
                           Ref<SceneObject> group) {
    const Ref<SceneObject> piece = Instantiate(model, group);
    piece->SetName(name);
    piece->SetLayer(TrackBuilder::fenceLayer);
    // TwoSided and ShadowsOnly count as casting, just like On.
    if (const auto renderer = piece->GetComponent<MeshRenderer>())
        renderer->castShadows = fence.shadowCasting != ShadowCasting::Off;
    return piece;
}

// A piece that exists is returned as it is, even if the fence now names another model or shadow
// setting. Such changes show up only after a rebuild, which destroys the group first.
Ref<SceneObject> FindOrCopyPiece(const TrackFence& fence, int number, Ref<SceneObject> group) {
    const Ref<SceneObject> found = group->Find(FenceName(number));
    return found ? found : CopyPiece(fence, fence.GetMiddleMesh(number), FenceName(number), group);
}

void TurnInsideOut(MeshData& data) {
    for (std::vector<uint32_t>& triangles : data.subMeshes) TrackBuilder::SwapTriangle(triangles);
}

// Negating one axis turns the faces inside out, so the winding is swapped back before the normals
// are recalculated from it. The model's own mesh stays untouched, as the work is done on a copy.
MeshPtr MirroredAlongZ(const Mesh& mesh) {
    MeshData data = mesh.Data();
    for (Vector3& position : data.positions) position.z = -position.z;
    TurnInsideOut(data);
    data.RecalculateNormals();
    return std::make_shared<Mesh>(std::move(data), mesh.name);
}

bool IsNamedLike(const std::string& name, std::string_view part) { return name.find(part) != name.npos; }

}  // namespace

std::string FenceName(int number) { return fmt::format("Fence{:02}", number); }

void TrackBuilder::SwapTriangle(std::span<uint32_t> tri) {
    // Turns 0, 1, 2 into 1, 0, 2, which reverses the winding. An incomplete triple at the end is
    // left alone.
    for (size_t first = 0; first + 2 < tri.size(); first += 3) std::swap(tri[first], tri[first + 1]);
}

void TrackBuilder::BuildFence(bool rebuild) {
    for (int idx = 0; idx < std::ssize(fences); ++idx) BuildFence(idx, rebuild);
}

void TrackBuilder::BuildFence(int idx, bool rebuild) {
    const TrackFence& fence = fences.at(idx);
    // A locked fence keeps its pieces even when a rebuild is asked for.
    if (fence.objLock || !fence.middleMesh) return;
    Ref<SceneObject> group = Owner()->Find(FenceName(idx));
    if (rebuild) DestroyImmediate(group);
    // Relies on the Ref testing as empty once its object is destroyed, so that a rebuild takes
    // this branch too.
    if (!group) {
        group = SceneObject::Create(FenceName(idx), Owner());
        group->SetLayer(fenceLayer);
    }
    group->SetLocalPosition(Vector3::Up * fence.height);
    // The count is also the first number not used. If ten pieces stood here and seven are needed
    // now, Fence07 to Fence09 are destroyed, and the search ends at the first number that is
    // missing. The caps have names without numbers and are not touched.
    int count = fence.continuous ? _BuildFenceContinuous(fence, group) : _BuildFenceBlock(fence, group);
    while (const Ref<SceneObject> surplus = group->Find(FenceName(count++))) DestroyImmediate(surplus);
}

/// A piece's x points at the road on both sides, so on the right its z runs against the track.
Quaternion TrackBuilder::PieceOrientation(float position, bool isRight) const {
    constexpr float reach = 0.002f;
    const Vector3 along = (FencePoint(position + reach, isRight) - FencePoint(position - reach, isRight)).Normalized();
    const float pitch = std::asin(along.y) * Math::RadToDeg;
    const float yaw = std::atan2(along.x, along.z) * Math::RadToDeg;
    // On the right the piece faces backwards, so the same climb needs the opposite pitch: at 10
    // degrees uphill the left side gets -10 and the right side +10 with the yaw turned by 180.
    return isRight ? Quaternion::Euler(pitch, yaw + 180, 0) : Quaternion::Euler(-pitch, yaw, 0);
}

// Reads a vertex's z as metres along the fence, counted from the given position, and carries its x
// and y over into the frame found there. The result is relative to the fence point at that
// position, which is why the caller places the piece there without rotation.
MeshPtr TrackBuilder::BendAlongFence(const Mesh& straight, float from, bool isRight) const {
    // Many vertices share their z, and each walk along the line is long.
    std::map<float, Matrix4> frames;
    const Vector3 origin = FencePoint(from, isRight);
    MeshData data = straight.Data();
    for (Vector3& vertex : data.positions) {
        const auto [frame, isNew] = frames.try_emplace(vertex.z);
        if (isNew) {
            const float position = UtilRateByMeter(from, vertex.z, isRight);
            frame->second = Matrix4::Compose(FencePoint(position, isRight) - origin,
                                             PieceOrientation(position, isRight), Vector3::One);
        }
        vertex = frame->second.TransformPoint({vertex.x, vertex.y, 0});
    }
    // On the right the frames face backwards while z still advances along the track. That mirrors
    // the shape, so the winding has to be reversed before the normals are recalculated.
    if (isRight) TurnInsideOut(data);
    data.RecalculateNormals();
    return std::make_shared<Mesh>(std::move(data));
}

int TrackBuilder::_BuildFenceContinuous(const TrackFence& f, Ref<SceneObject> group) const {
    float reached = f.start;
    int count = 0;
    for (; reached < f.end; ++count) {
        const Mesh& straight = MeshOf(f.GetMiddleMesh(count));
        const float length = straight.LocalBounds().Size().z;
        if (length < shortestPieceMetres) throw std::invalid_argument("a continuous fence needs pieces with a length");
        const float next = UtilRateByMeter(reached, length, f.rightSide);
        // A piece that would reach the end or pass it is not placed, and the end cap goes where
        // the last whole piece stopped. On a run of 20 m, pieces of 3 m give six pieces and a cap
        // at 18 m.
        if (next >= f.end) break;

        const Ref<SceneObject> piece = FindOrCopyPiece(f, count, group);
        piece->SetLocalPosition(FencePoint(reached, f.rightSide));
        piece->SetLocalRotation(Quaternion::Identity);
        piece->SetLocalScale(Vector3::One);
        // Bent again on each build, also for a piece found by name, since the line may have moved.
        const MeshPtr bent = BendAlongFence(straight, reached, f.rightSide);
        bent->name = piece->Name();
        piece->GetComponent<MeshRenderer>()->SetMesh(bent);
        reached = next;
    }
    PlaceCap(f, group, f.startMesh, "FenceStart", f.start);
    PlaceCap(f, group, f.endMesh, "FenceEnd", reached);
    return count;
}

void TrackBuilder::PlaceCap(const TrackFence& f, Ref<SceneObject> group, Ref<SceneObject> model,
                            const std::string& name, float position) const {
    if (!model) return;
    Ref<SceneObject> cap = group->Find(name);
    if (!cap) {
        cap = CopyPiece(f, model, name, group);
        // On the right a cap is turned to face backwards. Mirroring its mesh makes it extend the
        // same way along the track as the bent pieces do.
        if (f.rightSide) cap->GetComponent<MeshRenderer>()->SetMesh(MirroredAlongZ(MeshOf(model)));
    }
    cap->SetLocalPosition(FencePoint(position, f.rightSide));
    cap->SetLocalRotation(PieceOrientation(position, f.rightSide));
    cap->SetLocalScale(Vector3::One);
}

int TrackBuilder::_BuildFenceBlock(const TrackFence& f, Ref<SceneObject> group) const {
    if (f.block < shortestPieceMetres) throw std::invalid_argument("a block fence needs a spacing");
    // Starts with part of the spacing already covered, so that the first block's middle lies half
    // a piece past the start. With a spacing of 2 m and a piece 1 m long, 1.5 m count as covered
    // and the first block comes after 0.5 m.
    float owed = f.block - MeshOf(f.middleMesh).LocalBounds().Size().z / 2;
    Vector3 previous = FencePoint(f.start, f.rightSide);
    int count = 0;
    for (float position = f.start + CHECK_PART; position < f.end; position += CHECK_PART) {
        const Vector3 next = FencePoint(position, f.rightSide);
        const float step = Vector3::Distance(previous, next);
        // Places a block each time the metres walked add up to the spacing, and carries the rest
        // over. With 1.8 m owed, a spacing of 2 and a step of 0.5 m, owed becomes 2.3 and share
        // 0.4, which is 0.2 m into the step. A step without length is skipped, as share divides by
        // it.
        for (owed += step; owed >= f.block && step > 0; owed -= f.block) {
            const float share = (step - (owed - f.block)) / step;
            const Quaternion orientation = PieceOrientation(position - CHECK_PART * (1 - share), f.rightSide);
            const Ref<SceneObject> piece = FindOrCopyPiece(f, count++, group);
            piece->SetLocalRotation(orientation);
            piece->SetLocalPosition(Vector3::LerpUnclamped(previous, next, share) -
                                    orientation * Vector3::Right * f.far);
        }
        previous = next;
    }
    return count;
}

void TrackBuilder::BuildCollider() { BuildCollider(trRoad = Owner()->Find("Road"), ""); }

void TrackBuilder::ClearCollider() { ClearCollider(trRoad = Owner()->Find("Road"), ""); }

Ref<SceneObject> TrackBuilder::GetCheckTarget(Ref<SceneObject> root, std::string_view includeName) {
    if (!root) return {};
    for (const Ref<SceneObject> child : root->Children())
        if (IsNamedLike(child->Name(), includeName)) return child;
    return {};
}

void TrackBuilder::BuildCollider(Ref<SceneObject> root, std::string_view includeName) {
    // The first matching direct child speaks for the whole root. If it has a collider already,
    // nothing is added, so pieces added later get theirs only after ClearCollider has run.
    const Ref<SceneObject> first = GetCheckTarget(root, includeName);
    if (!first || first->GetComponent<MeshCollider>()) return;
    for (const Ref<MeshRenderer> renderer : root->GetComponentsInChildren<MeshRenderer>())
        if (IsNamedLike(renderer->Name(), includeName))
            renderer->Owner()->AddComponent<MeshCollider>()->mesh = renderer->SharedMesh();
}

void TrackBuilder::ClearCollider(Ref<SceneObject> root, std::string_view includeName) {
    const Ref<SceneObject> first = GetCheckTarget(root, includeName);
    if (!first || !first->GetComponent<MeshCollider>()) return;
    for (const Ref<MeshCollider> collider : root->GetComponentsInChildren<MeshCollider>())
        if (IsNamedLike(collider->Name(), includeName)) DestroyImmediate(collider);
}

void TrackBuilder::BuildLightProbeGroup(bool justClear) const {
    constexpr int stationsPerSegment = 7;
    constexpr float middleRow = (LIGHT_PROBE_UP + LIGHT_PROBE_DOWN) / 2;
    // The scene must already hold an object of this name; only the component is added when absent.
    const Ref<SceneObject> object = SceneObject::FindInScenes("LightProbeGroup");
    std::vector<Vector3>& positions = object->GetOrAddComponent<LightProbeGroup>()->positions;
    positions.clear();
    if (justClear) return Log::Info("Clear LightProbeGroup");

    // Nine probes per station, three across at three heights, so ten control points give 630.
    // Station 10 lies at position 10 / 7, about 1.43.
    for (int station = 0; station < PointCount() * stationsPerSegment; ++station) {
        Vector3 middle, onLeft, onRight;
        UtilCenterLeftRight(float(station) / stationsPerSegment, middle, onLeft, onRight);
        // The outer probes stand one metre beyond the edge points.
        std::array row{onRight + (onRight - middle).Normalized(), middle, onLeft + (onLeft - middle).Normalized()};
        for (const float height : {LIGHT_PROBE_DOWN, middleRow, LIGHT_PROBE_UP}) {
            for (const Vector3 place : row) positions.push_back(place + Vector3::Up * height);
            // Each height runs back the other way, so that successive probes stay neighbours.
            std::ranges::reverse(row);
        }
    }
    Log::Info("Complete build LightProbeGroup ({} points)", STR::YELLOW(std::to_string(positions.size())));
}
