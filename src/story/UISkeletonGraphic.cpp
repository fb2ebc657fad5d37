/*
 * Swaps the skeleton that a graphic shows and keeps rectangle, root scale and pivot in step with
 * it. `SetImage` takes the asset from the shared cache and starts `SwitchSkeleton`, which builds
 * the pose, places it and fades it in. Each size change goes through `SetSizeDelta`, which scales
 * the root first and then sets the pivot from the last built mesh. `InitPosByNpc` works from the
 * stored `height`, not from the rectangle, which it resizes itself.
 */
#include "story/UISkeletonGraphic.h"

#include "data/Data.h"
#include "data/DictNpc.h"
#include "data/TextTools.h"
#include "engine/scene/Reflection.h"
#include "story/UIPortraitSkeletonCreator.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(UISkeletonGraphic, SkeletonGraphic);

namespace {

constexpr float SwitchFadeSeconds = 0.1f;
constexpr std::string_view NpcPrefix = "Npc";

// Removes each occurrence of the part, wherever it stands; the part must not be empty, or the loop
// would never end.
std::string Without(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != text.npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

}  // namespace

void UISkeletonGraphic::Describe(Type<UISkeletonGraphic>& type) {
    type.Field("addPosition", &UISkeletonGraphic::addPosition)
        .Field("useNativeScaleRatio", &UISkeletonGraphic::useNativeScaleRatio);
}

void UISkeletonGraphic::OnCreate() {
    SkeletonGraphic::OnCreate();
    // Read before `InitPosByNpc` can move the rectangle, since this is the place that the
    // unmatched position goes back to.
    orgAnchoredPosition = GetRect()->AnchoredPosition();
    if (!skeletonDataAsset()) return;
    Initialize(false);
    height = GetRect()->Height();
    InitPosByNpc(true);
    Rebuild();
}

void UISkeletonGraphic::LateTick() {
    // Frozen still shows a pose: one that has never been built is built once, or it would never be drawn.
    if (freeze && !LastGeneratedMesh().IsEmpty()) return;
    UpdateMesh();
    // The pose may have changed the mesh's bounds, so the pivot is taken anew. Repeating this with
    // the same height gives the same width, so nothing drifts from frame to frame.
    SetSizeDelta(GetRect()->Size());
}

bool UISkeletonGraphic::SetImage(const std::string& name, bool matchPortraitPos, const std::string& animationName) {
    if (!UIPortraitSkeletonCreator::ContainsSkeleton(name)) UIPortraitSkeletonCreator::AddCreatedSkeleton(name);
    std::shared_ptr<SkeletonData> data = UIPortraitSkeletonCreator::GetCreatedSkeleton(name);
    if (data == skeletonDataAsset()) return true;

    // Invisible from here until the fade at the end of `SwitchSkeleton`, so the unplaced pose is
    // not seen.
    SetColor(Color::White.WithAlpha(0));
    SetSkeletonDataAsset(data);
    Clear();
    SetEnabled(false);
    if (!data) return false;

    // A switch still waiting for its frame's end is dropped, so it cannot build after this one.
    routineSetSkeleton.Stop();
    routineSetSkeleton = Start(SwitchSkeleton(animationName, matchPortraitPos));
    return true;
}

/// Waits for the frame's end, so that of several switches in one frame only the last is built.
Routine UISkeletonGraphic::SwitchSkeleton(std::string animationName, bool matchPortraitPos) {
    SetEnabled(true);
    unscaledTime = true;  // portraits breathe on under a paused or slowed race
    if (!animationName.empty()) {
        startingAnimation = animationName;
        startingLoop = true;
    }
    co_await EndOfFrame();
    Initialize(true);
    Rebuild();
    // Comes after the build, because matching the table resizes the graphic, and `SetSizeDelta`
    // needs a mesh to find the pivot.
    InitPosByNpc(matchPortraitPos);
    UITweenAlpha::Start(Owner(), 0, 1, TWParam::New(SwitchFadeSeconds));
}

void UISkeletonGraphic::SetHeight(float value, bool matchPortraitPos) {
    if (!useNativeScaleRatio) return;
    height = value;
    // The square is only a start: with a skeleton set, `updateScaleBySize` replaces the width by
    // the one that fits its proportions.
    SetSizeDelta(value, value);
    InitPosByNpc(matchPortraitPos);
}

void UISkeletonGraphic::SetSizeDelta(float width, float heightTo) {
    GetRect()->SetWidth(width);
    GetRect()->SetHeight(heightTo);
    updateScaleBySize();
    if (LastGeneratedMesh().IsEmpty()) return;
    boundGeneratedMesh = LastGeneratedMesh().Bounds();
    setPivotByMesh();
}

void UISkeletonGraphic::SetNativeSize() {
    if (const auto& data = skeletonDataAsset()) SetSizeDelta(data->width, data->height);
}

Vector2 UISkeletonGraphic::getScaleBySize(Vector2 size) const {
    const auto& data = skeletonDataAsset();
    if (!data) return Vector2::One;
    const float importRatio = data->importScale / SkeletonData::DefaultImportScale;
    if (importRatio == 0) return Vector2::Zero;
    const float sy = importRatio * size.y / data->height;
    // For a skeleton of 200 by 400 with an import ratio of 1 and a rectangle 100 high, sy is 0.25
    // and the native sx is 0.5 * 0.25 = 0.125. That sx serves only as a proportion for
    // `updateScaleBySize`.
    const float sx = useNativeScaleRatio ? importRatio * (data->width / data->height) * sy : size.x / data->width;
    return {sx, sy};
}

/// With the skeleton's own proportions, the rectangle takes the width that the skeleton is drawn at.
void UISkeletonGraphic::updateScaleBySize() {
    Vector2 scale = getScaleBySize(GetRect()->Size());
    if (useNativeScaleRatio && skeletonDataAsset() && scale.y != 0) {
        // Continuing that example, the width becomes 100 * 0.125 / 0.25 = 50, and the root then
        // scales by 0.25 both ways, which draws the 200 units 50 wide. A zero sy is kept out
        // because it divides here.
        GetRect()->SetWidth(GetRect()->Height() * scale.x / scale.y);
        scale.x = scale.y;
    }
    if (SkeletonGraphic::BonePose* root = RootBone()) root->scale = scale;
}

void UISkeletonGraphic::setPivotByMesh() {
    const Rect bounds = boundGeneratedMesh;
    if ((bounds.width == 0 && bounds.height == 0) || !skeletonDataAsset()) return;
    // A mesh flat in one direction would divide by zero below.
    if (bounds.width == 0 || bounds.height == 0) return GetRect()->SetPivot(Vector2::Zero);
    const Vector2 root = RootSetupPosition();
    // The pivot is the root's share of the bounds: a root at x 0 in bounds from -50 with width 200
    // gives 0.25. A root outside the bounds is held to the nearest edge.
    GetRect()->SetPivot(
        {Math::Clamp01((root.x - bounds.x) / bounds.width), Math::Clamp01((root.y - bounds.y) / bounds.height)});
}

void UISkeletonGraphic::InitPosByNpc(bool forceUpdate) {
    if (!forceUpdate) return GetRect()->SetAnchoredPosition(orgAnchoredPosition + addPosition);
    const auto& data = skeletonDataAsset();
    if (!data || data->name.find(NpcPrefix) == std::string::npos || !Data::single || !Data::loadFinish) return;
    // "Npc12_SkeletonData" gives 12; a name that leaves no number finds no character, and the
    // graphic stays where it is.
    const auto id = TextTools::ToNumber<int16_t>(Without(Without(data->name, DataSuffix), NpcPrefix));
    const Tolvenmark::VDictNpcInfo* npc = id ? Data::Npcs().GetNpc(*id) : nullptr;
    if (!npc) return;
    // With `height` 800 and a table height of 1.25 the side is 1000, and an m_fSkeletonX of 0.1
    // then moves it by 100. Taking the side from the rectangle instead would enlarge it again on
    // each call.
    const float side = height * npc->m_fSkeletonHeight;
    SetSizeDelta(side, side);
    GetRect()->SetAnchoredPosition(Vector2(side * npc->m_fSkeletonX, side * npc->m_fSkeletonY) + addPosition);
    if (callback.ListenerCount() > 0) callback.Raise(side);
}
