/*
 * Export strips the editing scene down to finished groups at the scene root, copies the builder's
 * data into a new Track object and then destroys the builder. The order matters: the groups have
 * to leave Owner, and the Track has to be filled from this builder, before Owner goes. Static
 * flags are set by a recursive walk that stops at things that move. The last two functions serve
 * editing instead: they map a ground position onto the sampled centre line and read a height
 * there.
 */
#include "authoring/TrackBuilder.h"

#include "authoring/TrackField.h"
#include "authoring/TrackObject.h"
#include "engine/effects/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshCollider.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "fx/Billboard.h"
#include "fx/StaticBatching.h"
#include "fx/TrackEvent.h"
#include "race/Minimap.h"

namespace {

// The downward ray starts at this world height, so a surface above it is not found.
constexpr float skyHighMetres = 400;

void MarkForBatching(Ref<SceneObject> group) {
    TrackBuilder::SetStatic(group);
    group->AddComponent<StaticBatching>();
}

// Placing a group at 0 pushes down those placed before it. Export therefore ends with _Track,
// _Light, _Road, the fences by rising number and then _Field.
void MakeRoot(Ref<SceneObject> group, std::string name, int place) {
    group->SetName(std::move(name));
    group->SetParent({}, true);
    group->SetSiblingIndex(place);
}

void ExportSceneryGroups() {
    for (const std::string name : {"SpeedTree", "Decals", "Events", "Etc", "LightProbeGroup"}) {
        const Ref<SceneObject> group = SceneObject::FindInScenes(name);
        if (!group) continue;
        group->SetName("_" + name);
        group->SetAsLastSibling();
        // Light probes become static without a batching component; Events are only renamed and
        // moved.
        if (name == "LightProbeGroup")
            TrackBuilder::SetStatic(group);
        else if (name != "Events")
            MarkForBatching(group);
    }
}

}  // namespace

void TrackBuilder::Export() {
    DeleteObj();
    if (const Ref<Camera> camera = Camera::Main()) DestroyImmediate(camera->Owner());
    const Ref<TrackField> field = Owner()->GetComponentInChildren<TrackField>();
    if (field) field->Export();
    if (const Ref<TrackEventMgr> events = World::FindFirst<TrackEventMgr>()) events->Prepare();
    ExportSceneryGroups();
    ExportOwnGroups();
    DestroyImmediate(field);
    if (const Ref<SceneObject> light = SceneObject::FindInScenes("Light")) {
        MakeRoot(light, "_Light", 0);
        SetStatic(light);
    }
    ExportTrack();
    // Must stay last, because it destroys the object that carries this builder.
    DestroyImmediate(Owner());
}

void TrackBuilder::ExportOwnGroups() {
    if (const Ref<SceneObject> field = Owner()->Find("FieldEditor")) {
        MakeRoot(field, "_Field", 0);
        MarkForBatching(field);
    }
    // A fence without a middle piece has no group, so the numbers may have gaps.
    for (int number = 0, place = 0; number < std::ssize(fences) || Owner()->Find(FenceName(number)); ++number) {
        // With Fence01 absent, Fence00 gets place 0 and Fence02 place 1. Groups numbered on
        // directly past the end of the list are exported as well.
        const Ref<SceneObject> group = Owner()->Find(FenceName(number));
        if (!group) continue;
        MakeRoot(group, "_" + group->Name(), place++);
        MarkForBatching(group);
    }
    // Needs a Road child, which BuildRoad creates.
    const Ref<SceneObject> road = Owner()->Find("Road");
    MakeRoot(road, "_Road", 0);
    for (const Ref<MeshCollider> collider : road->GetComponentsInChildren<MeshCollider>()) DestroyImmediate(collider);
    MarkForBatching(road);
}

void TrackBuilder::ExportTrack() const {
    const Ref<SceneObject> object = SceneObject::Create("_Track");
    object->SetAsFirstSibling();
    const Ref<Track> track = object->AddComponent<Track>();
    track->CopyFromBuilder(*this);
    track->BuildGrid();
    const Ref<MinimapMaker> maker = object->AddComponent<MinimapMaker>();
    maker->Create();
    DestroyImmediate(maker);
}

void TrackBuilder::DeleteObj() {
    for (const Ref<SceneObject> root : Scenes::ActiveRoots()) DeleteObj(root);
}

void TrackBuilder::DeleteObj(Ref<SceneObject> root) {
    if (root->Name() == "[Delete]") return DestroyImmediate(root);
    // Backwards, so that destroying a child does not shift the ones still to be visited.
    for (int child = root->ChildCount() - 1; child >= 0; --child) DeleteObj(root->Child(child));
}

void TrackBuilder::SetStatic(Ref<SceneObject> root) {
    const bool moves =
        root->GetComponent<Billboard>() || root->GetComponent<LineRenderer>() || root->Name() == "(Dynamic)";
    root->SetStatic(!moves);
    // Nothing below a moving object is visited, so its children keep the flags they had.
    if (moves) return;
    for (const Ref<SceneObject> child : root->Children()) SetStatic(child);
}

// Takes the sample nearest on the ground, then tries CHECK_RATE steps on the segments before and
// after it. The step from which the point lies most nearly square to the track wins: 0.98 beats
// 0.7, and the sign gives the side. When sample 0 is nearest, idx can come out as -1.
void TrackBuilder::CalcRateByPos(Vector2 pPlane, int& idx, float& rate, bool& isRight) const {
    idx = 0;
    rate = 0;
    isRight = false;
    const auto sqrDistance = [pPlane](Vector3 sample) { return (sample.XZ() - pPlane).SqrLength(); };
    const int nearest = std::ranges::min_element(center, {}, sqrDistance) - center.begin();
    float squarest = -1;
    for (const int sample : {nearest - 1, nearest}) {
        for (int candidate = 0; candidate < CHECK_RATE; ++candidate) {
            const float within = candidate * CHECK_PART;
            const float across = Vector2::Dot(H(sample, within).XZ(), (pPlane - C(sample, within).XZ()).Normalized());
            if (std::abs(across) <= squarest) continue;
            squarest = std::abs(across);
            idx = sample;
            rate = within;
            isRight = across > 0;
        }
    }
}

float TrackBuilder::GetHeightForEditor(Vector3 pos) const {
    int idx = 0;
    float rate = 0;
    bool isRight = false;
    CalcRateByPos(pos.XZ(), idx, rate, isRight);
    const Vector3 middle = C(idx, rate);
    const Vector3 fence = isRight ? RF(idx, rate) : LF(idx, rate);
    const float toPoint = Vector2::Distance(middle.XZ(), pos.XZ());
    const float toFence = Vector2::Distance(middle.XZ(), fence.XZ());
    if (toPoint <= toFence) {
        TrackObject::showA = middle;
        TrackObject::showB = fence;
        TrackObject::showC = Vector3::Zero;
        // Blends by ground distance: 2 m out of 8 m, between heights 10 and 14, gives 11.
        return Math::Lerp(middle.y, fence.y, Math::InverseLerp(0, toFence, toPoint));
    }
    // Beyond the fence line only colliders count, and 0 stands for no hit.
    const auto hit = MeshCollider::RaycastScene({pos.WithY(skyHighMetres), Vector3::Down});
    return hit ? hit->point.y : 0;
}
