/*
 * Keeps a prop at its height above the ground or the road, and thins out a tree's levels of
 * detail. Drawing the selected prop places it again through Reset, which hands decals to LayOnRoad
 * and moves other props straight up or down. LayOnRoad also leaves the road frame in the static
 * showA to showD, which the drawing reads afterwards, so the frame shown is that of the decal laid
 * last. Placement goes through the owner, so OnDrawSelected looks for one first and gives up
 * without it.
 */
#include "authoring/TrackObject.h"

#include "authoring/Guides.h"
#include "authoring/PolygonRemover.h"
#include "authoring/TrackBuilder.h"
#include "engine/render/DetailGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace {

constexpr float degreesPerPitchStep = 15;
constexpr float frameArmMetres = 2;
constexpr float fineTreeScreenHeight = 0.1f, coarseTreeScreenHeight = 0.01f;

}  // namespace

void TrackObject::Optimize() {
    if (category == Category::SpeedTree) _optimize_speedtree();
}

void TrackObject::_optimize_speedtree() {
    // The version is noted before the checks below, so a tree with no group, or with two levels or
    // fewer, is not examined again.
    if (optimizeVersion >= OPTIMIZE_SPEEDTREE_VERSION) return;
    optimizeVersion = OPTIMIZE_SPEEDTREE_VERSION;
    const Ref<DetailGroup> group = GetComponent<DetailGroup>();
    if (!group || group->Levels().size() <= 2) return;

    const std::vector<DetailGroup::Level> levels = group->Levels();
    group->SetLevels(
        {{fineTreeScreenHeight, levels.front().renderers}, {coarseTreeScreenHeight, levels.back().renderers}});
    // With four levels, 0 and 3 stay in the group, and 1 and 2 lose the object that owns their
    // first living renderer.
    for (const DetailGroup::Level& level : std::span(levels).subspan(1, levels.size() - 2)) {
        const auto alive = std::ranges::find_if(level.renderers, [](Ref<Renderer> renderer) { return bool(renderer); });
        if (alive != level.renderers.end()) DestroyImmediate((*alive)->Owner());
    }
}

void TrackObject::Reset(Ref<TrackBuilder> newOwner, bool keepHeight) {
    if (newOwner) owner = newOwner;
    if (!fromGround) return;
    if (category == Category::Decals) return LayOnRoad();
    const Vector3 place = Owner()->LocalPosition();
    const float ground = owner->GetHeightForEditor(place);
    // With the ground at 10 and the prop at 12.5, this notes 2.5. Without keepHeight, ground at 11
    // then puts the prop at 13.5.
    if (keepHeight)
        height = place.y - ground;
    else
        Owner()->SetLocalPosition(place.WithY(ground + height));
}

void TrackObject::LayOnRoad() {
    const Vector3 place = Owner()->LocalPosition();
    int idx = 0;
    float rate = 0;
    bool isRight = false;
    owner->CalcRateByPos(place.XZ(), idx, rate, isRight);
    const Vector3 middle = owner->C(idx, rate), ahead = owner->V(idx, rate);
    Vector3 across = (owner->RF(idx, rate) - middle).Normalized();
    // Both forms point from left to right. A decal left of the middle takes the left half's slope,
    // so that `up` fits the half it lies on.
    if (Vector3::Dot(place - middle, across) < 0) across = (middle - owner->LF(idx, rate)).Normalized();
    const Vector3 up = Vector3::Cross(ahead, across).Normalized();

    showA = middle;
    showB = middle + ahead * frameArmMetres;
    showC = middle + across * frameArmMetres;
    showD = middle + up * frameArmMetres;
    Owner()->SetLocalPosition(place.WithY(owner->HEIGHT_WORLD_UP(idx, rate, place) + DECAL_OFFSET + height));
    Owner()->SetRotation(Quaternion::LookRotation(ahead, up));
    // Comes after SetRotation, which would overwrite it. A pitch of 2 turns the decal by 30
    // degrees.
    Owner()->Rotate({0, pitch * degreesPerPitchStep, 0});
}

void TrackObject::OnDrawSelected(Guides& guides, bool shiftKey) {
    if (!owner) owner = World::FindFirst<TrackBuilder>();
    if (!owner) return;
    const Ref<PolygonRemover> remover = GetComponent<PolygonRemover>();
    const bool inEditorScene = Scenes::ActiveName().find("Editor") != std::string::npos;
    // The empty Ref keeps the present owner. Shift notes a new height where the prop stands, and
    // nothing is placed while polygons are being edited.
    if (inEditorScene && !(remover && remover->editMode)) Reset({}, shiftKey);

    if (showA != Vector3::Zero) guides.AddIcon(showA, "IconSmallGreenLight");
    if (showB != Vector3::Zero) guides.AddIcon(showB, "IconSmallGreen");
    for (const Vector3 tip : {showB, showC, showD}) {
        if (tip == Vector3::Zero) continue;
        guides.AddLine(showA, tip, Color::Green);
        guides.AddIcon(tip, "IconSmallBlue");
    }
}
