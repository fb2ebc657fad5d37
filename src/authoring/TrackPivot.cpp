/*
 * Moves an edit cursor over the builder's control points and writes edits into the selected one.
 * This object's position and the point's centre are kept alike in both directions: RefreshCursor
 * moves the object to the point, and OnDrawSelected copies the object's position back. That copy
 * goes through Set, so drawing rebuilds the road only after a move. The owner must be set before
 * these methods run.
 */
#include "authoring/TrackPivot.h"

#include "authoring/Guides.h"
#include "authoring/TrackBuilder.h"
#include "engine/render/Camera.h"

TrackPoint& TrackPivot::Selected() const { return owner->points.at(cursor); }

void TrackPivot::Rebuild() const { owner->BuildRoad(); }

void TrackPivot::RefreshCursor() {
    cursor = Math::Clamp(cursor, 0, owner->PointCount() - 1);
    Owner()->SetLocalPosition(Selected().center);
}

void TrackPivot::SetCursor(int c) {
    if (c == cursor) return;
    // With 5 points, -1 becomes 4 and 5 becomes 0. A larger overshoot also lands on the far end
    // rather than counting on round the loop.
    cursor = c < 0 ? owner->PointCount() - 1 : c < owner->PointCount() ? c : 0;
    RefreshCursor();
}

void TrackPivot::SetCursorByMousePos(Vector2 pos, const Camera& camera) {
    if (owner->points.empty()) return;
    // Turns a distance from the top into one from the foot: in a view 600 pixels high, 100 becomes
    // 500.
    const Vector2 pointer(pos.x, camera.ViewportToScreen({1, 1, 0}).y - pos.y);
    const auto nearest = std::ranges::min_element(owner->points, {}, [&](const TrackPoint& point) {
        return (camera.WorldToScreen(point.center).XY() - pointer).SqrLength();
    });
    SetCursor(nearest - owner->points.begin());
}

void TrackPivot::SetNavigator(float nav, bool half, bool reverse) {
    if (reverse)
        Set(half ? &TrackPoint::navigatorRevHalf : &TrackPoint::navigatorReverse, nav);
    else
        Set(half ? &TrackPoint::navigatorHalf : &TrackPoint::navigator, nav);
}

void TrackPivot::OnDrawSelected(Guides& guides) {
    const bool hasSelection = cursor >= 0 && cursor < owner->PointCount();
    if (hasSelection) Set(&TrackPoint::center, Owner()->LocalPosition());
    for (int idx = 0; idx < owner->PointCount(); ++idx)
        guides.AddIcon(owner->CENTER(idx), idx == cursor ? "IconSpherePurple" : "IconSphereBlue");
    if (hasSelection) {
        DrawMarker(guides, Selected().tunnelStart, "IconTunnelIn");
        DrawMarker(guides, Selected().tunnelEnd, "IconTunnelOut");
        DrawMarker(guides, Selected().airStart, "IconFloorUp");
        DrawMarker(guides, Selected().airEnd, "IconFloorDown");
    }
    if (editNav == EditNav::None) return;
    constexpr size_t samplesPerIcon = 6;
    const std::vector<Vector3>& line = editNav == EditNav::Forward ? owner->best : owner->bestReverse;
    for (size_t sample = 0; sample < line.size(); sample += samplesPerIcon)
        guides.AddIcon(line[sample], "IconSphereGreen");
}

void TrackPivot::DrawMarker(Guides& guides, float rate, std::string_view icon) const {
    constexpr float liftMetres = 0.65f, firstMetres = 0.5f, gapMetres = 3.2f;
    if (rate <= 0) return;
    Vector3 middle, onLeft, onRight;
    // The rate counts segments from the cursor: at point 3, a rate of 1.5 means 4.5, halfway along
    // the next segment.
    owner->UtilCenterLeftRight(cursor + rate, middle, onLeft, onRight);
    const Vector3 across = onRight - onLeft;
    // A road 8 metres wide gets icons at 0.5, 3.7 and 6.9. The maximum lets a road narrower than
    // 0.5 still get one.
    for (float metres = firstMetres; metres <= std::max(across.Length(), firstMetres); metres += gapMetres)
        guides.AddIcon(onLeft + Vector3::Up * liftMetres + across.Normalized() * metres, icon);
}
