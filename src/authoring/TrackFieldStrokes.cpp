/*
 * Applies brush strokes to the field points around a cursor: raising, lowering, flattening,
 * painting and setting shadow flags. AdjustBrush picks a Draw method by brush type, and that
 * method hands Stroke a function that edits the points in `collects`. Stroke gathers those points,
 * runs the edit, refreshes the touched pieces and takes the former preview off the others. For a
 * simulated stroke the points are backed up before the edit and put back once the meshes show it.
 */
#include "authoring/TrackField.h"

#include <unordered_set>

#include "engine/render/MeshCollider.h"
#include "wire/MathV.h"

// Each pair has to cover what the stroke's edit writes to a point, or a preview would stay behind
// in the points.
struct TrackField::StrokeKind {
    void (FieldPoint::*backUp)();
    void (FieldPoint::*restore)();
    bool showsShadows = false;
};

namespace {

/// How far one stroke moves its centre, in radii.
constexpr float risePerRadius = 0.2f;
/// How much of the way to its neighbours' height one stroke takes a point.
constexpr float flattenShare = 0.25f;

float GroundDistance(const FieldPoint& point, Vector2 centre) { return Vector2::Distance(point.position.XZ(), centre); }

/// The other two share what the painted one leaves, in their old proportion.
void PaintWeight(float& painted, float& first, float& second, float weight) {
    // A lighter stroke never lowers the painted weight. Painting 0.6 over weights 0.2, 0.6 and 0.2
    // gives 0.6, and the others shrink by 0.4 / 0.8 to 0.3 and 0.1.
    painted = std::max(painted, weight);
    const float others = first + second;
    const float scale = others > 0 ? std::max(0.f, 1 - painted) / others : 0;
    first *= scale;
    second *= scale;
}

void Paint(Color& color, const TrackBrush& brush, float weight) {
    switch (brush.brushType) {
        case BrushType::Texture1: return PaintWeight(color.r, color.b, color.g, weight);
        case BrushType::Texture2: return PaintWeight(color.g, color.b, color.r, weight);
        case BrushType::Texture3: return PaintWeight(color.b, color.g, color.r, weight);
        // The remaining brush types paint alpha: with the control key it rises to at least the
        // weight, otherwise it sinks to at most 1 - weight, so 0.7 leaves no more than 0.3.
        default: color.a = brush.controlKey ? std::max(color.a, weight) : std::min(color.a, 1 - weight);
    }
}

}  // namespace

std::vector<Vector3> TrackField::GetCursorPos(const Ray& ray, const TrackBrush& brush) {
    constexpr int outlineStepDegrees = 10;
    constexpr float aboveGroundMetres = 100;
    const auto hit = MeshCollider::RaycastScene(ray);
    if (!hit) return {};
    std::vector<Vector3> cursor(2, hit->point);
    for (int degrees = 0; degrees < 360; degrees += outlineStepDegrees) {
        const Vector3 rim = hit->point + Quaternion::Euler(0, degrees, 0) * Vector3::Forward * brush.brushRadius;
        // Looks straight down from a fixed height of 100, so higher ground is not found. A miss
        // still adds a point, which keeps the length at 2 + 36 = 38.
        const auto ground = MeshCollider::RaycastScene({rim.WithY(aboveGroundMetres), Vector3::Down});
        cursor.push_back(ground ? ground->point : Vector3::Zero);
    }
    return cursor;
}

void TrackField::Collect(Vector2 p, float radius) {
    collects.clear();
    const int middle = P2I(p);
    if (middle < 0) return;
    // Added without a distance check, so the edits test the distance themselves. They also leave
    // out points exactly on the rim, which the rings below accept.
    collects.push_back(middle);
    // Grows square rings until one adds nothing. `before` is the count ahead of the last ring, and
    // the middle point makes the first test pass.
    for (int ring = 1, before = 0; std::exchange(before, std::ssize(collects)) < std::ssize(collects); ++ring) {
        for (int up = -ring; up <= ring; ++up) {
            // The top and bottom rows are walked whole, those between only at their two ends: ring
            // 2 visits 5 + 5 + 3 * 2 = 16 places.
            for (int across = -ring; across <= ring; across += std::abs(up) == ring ? 1 : 2 * ring) {
                const int x = X(middle) + across, y = Y(middle) + up;
                if (VALID(x, y) && GroundDistance(points[I(x, y)], p) <= radius) collects.push_back(I(x, y));
            }
        }
    }
}

void TrackField::AdjustBrush(const TrackBrush& brush, bool simulate) {
    // The Draw methods read cursor.at(0), which throws on an empty cursor.
    if (brush.cursor.empty()) return;
    switch (brush.brushType) {
        case BrushType::Convexly:
        case BrushType::Concavely: return DrawHeight(brush, simulate);
        case BrushType::Flatten: return DrawFlatten(brush, simulate);
        case BrushType::ShadowCast: return DrawShadowCast(brush, simulate);
        case BrushType::Position: return;
        default: return DrawColor(brush, simulate);
    }
}

/// `apply` works on `collects` and says whether it changed a point.
template <class Apply>
void TrackField::Stroke(const StrokeKind& kind, Vector2 centre, float radius, bool simulate, Apply apply) {
    Collect(centre, radius);
    if (simulate)
        for (const int index : collects) (points[index].*kind.backUp)();
    Names shown;
    // The meshes must be built while the points still carry the edit, so this comes before the
    // restore below.
    if (apply()) shown = kind.showsShadows ? RefreshCast() : Refresh();
    kind.showsShadows ? RestoreCast(shown) : RestoreMesh(shown);
    lastSimulated = std::move(shown);
    // Relies on `collects` holding the same points as at the backup; an edit may reorder it, as
    // DrawFlatten does, but not add or remove any.
    if (simulate)
        for (const int index : collects) (points[index].*kind.restore)();
}

void TrackField::RenewNormalsAround(const std::vector<int>& changed) {
    if (changed.empty()) return;
    const auto [left, right] = std::ranges::minmax(changed, {}, [this](int index) { return X(index); });
    // An index grows by row first, so the smallest and largest give the lowest and highest row.
    // The bounds passed on are one point wider on each side and can leave the grid: a change in
    // column 0 gives -1.
    const auto [bottom, top] = std::ranges::minmax(changed);
    _make_normal(X(left) - 1, X(right) + 1, Y(bottom) - 1, Y(top) + 1);
}

void TrackField::DrawHeight(const TrackBrush& brush, bool simulate) {
    const Vector2 centre = brush.cursor.at(0).XZ();
    const float radius = brush.brushRadius;
    const float rise = radius * (brush.brushType == BrushType::Concavely ? -risePerRadius : risePerRadius);
    Stroke({&FieldPoint::BackupHeight, &FieldPoint::RestoreHeight}, centre, radius, simulate, [&] {
        std::vector<int> changed;
        for (const int index : collects) {
            FieldPoint& point = points[index];
            const float metres = GroundDistance(point, centre);
            if (point.magnet || metres >= radius) continue;
            // The fraction is 1 at the centre and nears 0 at the rim. With radius 10 the full rise
            // is 2, scaled by what RATE_BNC makes of the fraction.
            point.MoveHeightTo(point.position.y + rise * MathV::RATE_BNC((radius - metres) / radius));
            changed.push_back(index);
        }
        RenewNormalsAround(changed);
        return !changed.empty();
    });
}

/// Works from the rim inwards, so that each point follows neighbours that have settled.
void TrackField::DrawFlatten(const TrackBrush& brush, bool simulate) {
    const Vector2 centre = brush.cursor.at(0).XZ();
    const auto settledHeightAround = [this](int index, const std::unordered_set<int>& unsettled) {
        float sum = 0;
        int count = 0;
        for (size_t side = 0; side < xNear.size(); ++side) {
            const int x = X(index) + xNear[side], y = Y(index) + yNear[side];
            // Neighbours outside `collects` count as settled from the start, which gives the
            // outermost points something to follow.
            if (!VALID(x, y) || !points[I(x, y)].used || unsettled.contains(I(x, y))) continue;
            sum += points[I(x, y)].position.y;
            ++count;
        }
        return count > 0 ? std::optional(sum / count) : std::nullopt;
    };
    Stroke({&FieldPoint::BackupHeight, &FieldPoint::RestoreHeight}, centre, brush.brushRadius, simulate, [&] {
        std::ranges::stable_sort(collects, std::greater(),
                                 [&](int index) { return GroundDistance(points[index], centre); });
        std::unordered_set<int> remaining(collects.begin(), collects.end());
        std::vector<int> changed;
        for (const int index : collects) {
            FieldPoint& point = points[index];
            if (point.magnet) continue;
            const std::optional<float> average = settledHeightAround(index, remaining);
            remaining.erase(index);
            if (!average || GroundDistance(point, centre) >= brush.brushRadius) continue;
            // A point at height 10 whose settled neighbours average 14 goes to 11.
            point.MoveHeightTo(Math::Lerp(point.position.y, *average, flattenShare));
            changed.push_back(index);
        }
        RenewNormalsAround(changed);
        return !changed.empty();
    });
}

void TrackField::DrawColor(const TrackBrush& brush, bool simulate) {
    const Vector2 centre = brush.cursor.at(0).XZ();
    const float over = TrackBrush::OVER_BY_HARDNESS.at(ToInt(brush.hardness));
    const float radius = (over + 1) * brush.brushRadius;
    Stroke({&FieldPoint::BackupColor, &FieldPoint::RestoreColor}, centre, radius, simulate, [&] {
        bool changed = false;
        for (const int index : collects) {
            const float metres = GroundDistance(points[index], centre);
            if (metres >= radius) continue;
            // Full weight reaches out to brushRadius and falls evenly to 0 at the wider radius.
            // With over 0.5 and brushRadius 10 the radius is 15: a distance of 10 gives 3 * (1 -
            // 10 / 15) = 1, and 12.5 gives 0.5.
            Paint(points[index].color, brush, Math::Clamp01((over + 1) / over * (1 - metres / radius)));
            changed = true;
        }
        return changed;
    });
}

void TrackField::DrawShadowCast(const TrackBrush& brush, bool simulate) {
    const Vector2 centre = brush.cursor.at(0).XZ();
    Stroke({&FieldPoint::BackupCast, &FieldPoint::RestoreCast, true}, centre, brush.brushRadius, simulate, [&] {
        bool changed = false;
        for (const int index : collects) {
            if (GroundDistance(points[index], centre) >= brush.brushRadius) continue;
            points[index].castShadow = !brush.controlKey;
            changed = true;
        }
        return changed;
    });
}
