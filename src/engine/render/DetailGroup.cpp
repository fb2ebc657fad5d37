#include "engine/render/DetailGroup.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace {

/// Changes whenever any group's levels or size change.
uint32_t levelsRevision = 0;
/// How often renderers are shown by more than one group. While none is, a group that chooses the level it chose last
/// can leave its renderers alone, since nothing else has touched them.
int sharedListings = 0;

constexpr int unknownLevel = -2, noLevel = -1;

const OnWorldReset forget([] { sharedListings = 0; });

}  // namespace

/// The same sums as `Camera::ViewHeight`, with the tangent taken once rather than for every group.
struct DetailGroup::View {
    explicit View(const Camera& camera)
        : eye(camera.Owner()->Position()),
          orthographic(camera.orthographic),
          orthographicSize(camera.orthographicSize),
          halfAngleTangent(std::tan(camera.fieldOfView / 2 * Math::DegToRad)) {}

    float HeightAt(float distance) const { return 2 * (orthographic ? orthographicSize : distance * halfAngleTangent); }

    Vector3 eye;
    bool orthographic;
    float orthographicSize;
    float halfAngleTangent;
};

/// A static group's place, size and levels stay as they were until a static object moves or any group changes.
struct DetailGroup::Kept {
    static constexpr size_t mostLevels = 4;

    bool IsCurrent() const { return fixed && staticRevision == SceneObject::StaticRevision(); }

    void Take(const DetailGroup& group) {
        const SceneObject& object = *group.Owner();
        const Vector3 scale = object.WorldScale();
        position = object.Position();
        worldSize = group.size * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        levelCount = group.levels.size() <= mostLevels ? static_cast<int>(group.levels.size()) : -1;
        for (int i = 0; i < levelCount; ++i) heights[i] = group.levels[i].screenHeight;
        fixed = object.IsStatic() && levelCount >= 0;
        staticRevision = SceneObject::StaticRevision();
    }

    /// The finest level that the group fills enough of the view for.
    int Choose(const DetailGroup& group, float viewHeight) const {
        const auto fills = [&](float screenHeight) { return worldSize >= screenHeight * viewHeight; };
        if (levelCount < 0) {
            const auto chosen = std::ranges::find_if(group.levels, fills, &Level::screenHeight);
            return chosen == group.levels.end() ? noLevel : static_cast<int>(chosen - group.levels.begin());
        }
        for (int i = 0; i < levelCount; ++i)
            if (fills(heights[i])) return i;
        return noLevel;
    }

    Vector3 position;
    float worldSize = 0;
    std::array<float, mostLevels> heights{};
    int levelCount = 0;  ///< -1 when there are too many to keep
    bool fixed = false;
    uint32_t staticRevision = 0;
    uint32_t levelsRevision = 0;
    int shown = unknownLevel;
};

REGISTER_COMPONENT(DetailGroup, Component);

void DetailGroup::Level::Describe(Type<Level>& type) {
    type.Field("screenHeight", &Level::screenHeight).Field("renderers", &Level::renderers);
}

void DetailGroup::Describe(Type<DetailGroup>& type) {
    type.Field("levels", &DetailGroup::levels).Field("size", &DetailGroup::size);
}

ByLayer<DetailGroup, DetailGroup::Kept>& DetailGroup::EnabledGroups() {
    static ByLayer<DetailGroup, Kept> groups;
    return groups;
}

void DetailGroup::OnActivate() {
    EnabledGroups().Add(this);
    List(true);
}

void DetailGroup::OnDeactivate() {
    EnabledGroups().Remove(this);
    List(false);
    HideAll(false);
}

void DetailGroup::SetLevels(std::vector<Level> value) {
    const bool wasListed = listed;
    List(false);
    HideAll(false);
    levels = std::move(value);
    ++levelsRevision;
    if (wasListed) List(true);
}

void DetailGroup::SetSize(float value) {
    size = value;
    ++levelsRevision;
}

void DetailGroup::List(bool on) {
    if (std::exchange(listed, on) == on) return;
    for (int place = 0; place < std::ssize(levels); ++place)
        for (const Ref<Renderer> renderer : levels[place].renderers) {
            if (!renderer) continue;
            if (on) renderer->detailLevel = place;
            if (on) sharedListings += renderer->detailListings++ > 0;
            if (!on) sharedListings -= --renderer->detailListings > 0;
        }
}

void DetailGroup::SelectAllFor(const Camera& camera) {
    const View view(camera);
    EnabledGroups().ForEachIn(camera.cullingMask,
                              [&](DetailGroup* group, Kept& kept) { SelectFor(*group, kept, view); });
}

void DetailGroup::SelectFor(DetailGroup& group, Kept& kept, const View& view) {
    if (kept.levelsRevision != levelsRevision) kept = {.levelsRevision = levelsRevision};
    if (!kept.IsCurrent()) kept.Take(group);
    const int chosen = kept.Choose(group, view.HeightAt(Vector3::Distance(kept.position, view.eye)));
    if (chosen == kept.shown && sharedListings == 0) return;
    kept.shown = chosen;
    group.HideAll(true);
    if (chosen != noLevel) Hide(group.levels[chosen], false);
}

void DetailGroup::HideAll(bool hidden) {
    for (const Level& level : levels) Hide(level, hidden);
}

void DetailGroup::Hide(const Level& level, bool hidden) {
    for (const Ref<Renderer> renderer : level.renderers)
        if (renderer) renderer->hiddenByDetail = hidden;
}
