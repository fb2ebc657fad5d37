/*
 * Edits the loop of control points, applies the track's look, and answers what lies at a point
 * position. Indices wrap through IDX, so the segment after the last point leads back to the first.
 * Across, CENTER and the eased widths give the fence lines, and both the walk by metres and the
 * fence guide follow those. The setters act only when a value differs from the stored one. Some
 * edits rebuild the road at once, while others leave that to the caller.
 */
#include "authoring/TrackBuilder.h"

#include "authoring/Guides.h"
#include "authoring/TrackBrush.h"
#include "authoring/TrackField.h"
#include "engine/platform/Application.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(TrackBuilder, Track);

namespace {

constexpr int editingFrameRate = 60;
constexpr int fewestPoints = 3;
constexpr float tangentRateStep = 0.002f;
constexpr Color cyan{0, 1, 1};

float RacingLine(float here, float half, float next, float rate) {
    const float eased = MathV::RATE_BNC(rate);
    return eased <= 0.5f ? Math::Lerp(here, half, 2 * eased) : Math::Lerp(half, next, 2 * (eased - 0.5f));
}

const char* PreviewShader(TrackBuilder::ShowGround type) {
    switch (type) {
        case TrackBuilder::ShowGround::withShadow: return "Track/GroundTriple";
        case TrackBuilder::ShowGround::withTransparent: return "Track/GroundTriple(Alpha)";
        // RevealType and ShadowType share this shader; they differ in the colours that
        // SetShowGround has the field write to its mesh.
        default: return "Track/GroundTriple(Reveal)";
    }
}

/// Across the track in x and upwards in y.
Bounds GuideBoxOf(const TrackFence& fence) {
    constexpr float marginMetres = 0.1f, plainHeightMetres = 2;
    const auto renderer = fence.middleMesh ? fence.middleMesh->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    const Bounds piece = renderer && renderer->SharedMesh() ? renderer->SharedMesh()->LocalBounds()
                                                            : Bounds{{}, Vector3::Up * plainHeightMetres};
    return {{piece.min.x - marginMetres, 0, 0}, {piece.max.x + marginMetres, piece.max.y, 0}};
}

}  // namespace

void TrackBuilder::OnCreate() {
    Application::SetRunInBackground(true);
    Application::SetTargetFrameRate(editingFrameRate);
}

// While there are fewer than four points, the next one comes from the fixed starting square,
// whatever the cursor. After that the new point goes halfway along the segment that begins at the
// cursor; at the last point this appends it, between the last and the first.
void TrackBuilder::AddPoint(int cursor) {
    if (points.size() < FIRST_POINT.size())
        points.emplace_back(FIRST_POINT[points.size()]);
    else
        points.insert(points.begin() + IDX(cursor) + 1, TrackPoint(CENTER(cursor, 0.5f)));
}

void TrackBuilder::RemovePoint(int cursor) {
    if (PointCount() <= fewestPoints) return;
    points.erase(points.begin() + IDX(cursor));
    BuildRoad();
}

void TrackBuilder::LoadRHMap(std::vector<TrackPoint> new_points) {
    points = std::move(new_points);
    BuildRoad();
}

void TrackBuilder::AdjustHeight(float ratio) {
    for (TrackPoint& point : points) point.center.y *= ratio;
}

Ref<SceneObject> TrackBuilder::_pivot() {
    // A child that was not found is looked for again on the next call.
    if (!pivot) pivot = Owner()->Find("Pivot");
    return pivot;
}

Ref<TrackBrush> TrackBuilder::Brush() const {
    const Ref<SceneObject> child = Owner()->Find("Brush");
    return child ? child->GetComponent<TrackBrush>() : Ref<TrackBrush>();
}

void TrackBuilder::SetSkybox(MaterialPtr material) {
    if (material != sky) Environment::Current().sky = sky = std::move(material);
}

void TrackBuilder::SetAmbientSingle(Color color) {
    // The colour is stored in either mode, but reaches the scene only by day; SetAmbientNight is
    // the counterpart.
    if (std::exchange(ambientSingle, color) != color && !nightMode) Environment::Current().ambient = color;
}

void TrackBuilder::SetAmbientNight(Color color) {
    if (std::exchange(ambientNight, color) != color && nightMode) Environment::Current().ambient = color;
}

void TrackBuilder::SetShiness(float value) {
    if (std::exchange(shiness, value) == value) return;
    if (matRoadCloned) matRoadCloned->SetFloat("_Shininess", value);
    if (const Ref<TrackBrush> brush = Brush()) brush->SetShiness(value);
}

void TrackBuilder::SetShinessColor(Color color) {
    if (std::exchange(shinessColor, color) == color) return;
    if (matRoadCloned) matRoadCloned->SetColor("_SpecColor", color);
    if (const Ref<TrackBrush> brush = Brush()) brush->SetShinessColor(color);
}

void TrackBuilder::SetRoadTexScale(float vByDistance) {
    if (std::exchange(V_BY_DISTANCE, vByDistance) != vByDistance) BuildRoad();
}

bool TrackBuilder::SetShowGround(ShowGround type) {
    if (type == showGroundType) return false;
    if (const Ref<TrackBrush> brush = Owner()->GetComponentInChildren<TrackBrush>()) {
        const Ref<TrackField> field = Owner()->GetComponentInChildren<TrackField>();
        // The two modes differ here, so at most one of these calls runs: the first on leaving the
        // shadow view, the second on entering it.
        if (field && showGroundType == ShowGround::ShadowType) field->ColorToMesh(false);
        if (field && type == ShowGround::ShadowType) field->ColorToMesh(true);
        brush->ChangeShader(PreviewShader(type));
    }
    // Recorded even without a brush, in which case no shader or mesh colour changes.
    showGroundType = type;
    return true;
}

// The points before and after the segment shape its ends, so moving one control point bends the
// two segments on either side of it.
Vector3 TrackBuilder::CENTER(int idx, float rate) const {
    return MathV::Catmull3(CENTER(idx - 1), CENTER(idx), CENTER(idx + 1), CENTER(idx + 2), rate);
}

Vector3 TrackBuilder::DIR(int idx, float rate) const {
    float degrees = 0;
    Vector3 axis;
    Quaternion::FromToRotation(DIR(idx), DIR(idx + 1)).ToAngleAxis(degrees, axis);
    // Turns by a share of the whole angle: between directions 90 degrees apart, a rate of 1/3
    // gives 30 degrees.
    return Quaternion::AngleAxis(degrees * rate, axis) * DIR(idx);
}

// The direction of the centre curve itself, taken from two places close together, where DIR
// follows the directions stored in the points. At the ends of a segment one of the places is
// clamped, so the difference never reaches into the next segment.
Vector3 TrackBuilder::DIR_REAL(int idx, float rate) const {
    return (CENTER(idx, std::min(1.f, rate + tangentRateStep)) - CENTER(idx, std::max(0.f, rate - tangentRateStep)))
        .Normalized();
}

float TrackBuilder::Ease(float from, float to, float rate) {
    return Math::LerpUnclamped(from, to, MathV::RATE_BNC(rate));
}

float TrackBuilder::NAV(int idx, float rate) const {
    return RacingLine(Point(idx).navigator, Point(idx).navigatorHalf, Point(idx + 1).navigator, rate);
}

float TrackBuilder::NAV_REV(int idx, float rate) const {
    return RacingLine(Point(idx).navigatorReverse, Point(idx).navigatorRevHalf, Point(idx + 1).navigatorReverse, rate);
}

Vector3 TrackBuilder::Across(int idx, float rate) const {
    const Vector3 ahead = DIR(idx, rate).WithY(0).Normalized();
    const float bank = ANGLE(idx, rate) * Math::DegToRad;
    // Heading along +z, right is +x. A bank of 30 degrees gives about (0.87, 0.5, 0), so a
    // positive angle lifts the right edge. The heading is flattened first, which keeps the result
    // at length 1 on slopes.
    return Vector3(ahead.z, 0, -ahead.x) * std::cos(bank) + Vector3::Up * std::sin(bank);
}

void TrackBuilder::UtilCenterLeftRight(float rate, Vector3& c, Vector3& l, Vector3& r) const {
    // Truncation equals the floor only from zero up. With 10 points, -0.25 becomes 9.75, which is
    // index 9 and rate 0.75. One lap is added, so a position may lie at most one lap below zero.
    if (rate < 0) rate += PointCount();
    const int idx = Math::TruncateToInt(rate);
    const float within = rate - idx;
    const Vector3 across = Across(idx, within);
    c = CENTER(idx, within);
    l = c - across * (LINE_WIDTH * LEFT(idx, within) + L_FENCE(idx, within));
    r = c + across * (LINE_WIDTH * RIGHT(idx, within) + R_FENCE(idx, within));
}

Vector3 TrackBuilder::FencePoint(float position, bool isRight) const {
    Vector3 middle, onLeft, onRight;
    UtilCenterLeftRight(position, middle, onLeft, onRight);
    return isRight ? onRight : onLeft;
}

// Adds up straight steps between fence points CHECK_PART apart until they exceed `limit`. The
// result is not wrapped, so it can pass the number of points.
float TrackBuilder::UtilRateByMeter(float rate, float limit, bool isRight) const {
    if (limit <= 0) return rate;
    Vector3 previous = FencePoint(rate, isRight);
    for (float sum = 0;; rate += CHECK_PART) {
        const Vector3 next = FencePoint(rate + CHECK_PART, isRight);
        const float step = Vector3::Distance(std::exchange(previous, next), next);
        sum += step;
        // Goes back by the excess within the last step: if a step of 2 m brings the sum to 6 m and
        // the limit is 5 m, half of the step counts.
        if (sum > limit) return rate + CHECK_PART * Math::Clamp01((step - (sum - limit)) / step);
    }
}

void TrackBuilder::OnDrawSelected(Guides& guides) const {
    if (showTrackLine) DrawCenterLine(guides);
    if (workFence && fenceCursor >= 0 && fenceCursor < std::ssize(fences)) DrawFence(guides, fences[fenceCursor]);
}

void TrackBuilder::DrawCenterLine(Guides& guides) const {
    constexpr int ballsPerSegment = 25;
    for (int idx = 0; idx < PointCount(); ++idx) {
        guides.AddBall(CENTER(idx), cyan);
        // These two balls mark the edges of the road, without the fence offset.
        guides.AddBall(CENTER(idx) - Across(idx, 0) * (LINE_WIDTH * LEFT(idx, 0)), cyan);
        guides.AddBall(CENTER(idx) + Across(idx, 0) * (LINE_WIDTH * RIGHT(idx, 0)), cyan);
        for (int ball = 1; ball < ballsPerSegment; ++ball)
            guides.AddBall(CENTER(idx, float(ball) / ballsPerSegment), points[idx].jumpRate ? Color::Blue : Color::Red);
    }
}

void TrackBuilder::DrawFence(Guides& guides, const TrackFence& fence) const {
    constexpr float positionStep = 0.05f, liftMetres = 0.1f;
    using Frame = std::array<Vector3, 4>;
    const Color color = fence.objLock ? Color::Red : Color::Green;
    const Bounds box = GuideBoxOf(fence);
    const auto frameAt = [&](float position) {
        Vector3 middle, onLeft, onRight;
        UtilCenterLeftRight(position, middle, onLeft, onRight);
        const Vector3 base = (fence.rightSide ? onRight : onLeft) + Vector3::Up * (liftMetres + fence.height);
        // Without the height, the frame stays upright, and x in the box counts metres from the
        // fence line towards the centre; a negative x lies outside the line.
        const Vector3 inward = (middle - base).WithY(0).Normalized();
        const Vector3 outer = base + inward * box.min.x, inner = base + inward * box.max.x;
        return Frame{outer, inner, inner + Vector3::Up * box.max.y, outer + Vector3::Up * box.max.y};
    };
    const auto close = [&](const Frame& frame) {
        for (size_t i = 0; i < frame.size(); ++i) guides.AddLine(frame[i], frame[(i + 1) % frame.size()], color);
    };

    // A fence may run across the first point: with 10 points, one from 8 to 2 ends at 12, and the
    // lookups wrap the positions above 10.
    const float end = fence.start > fence.end ? fence.end + PointCount() : fence.end;
    Frame previous = frameAt(fence.start);
    close(previous);
    for (float position = fence.start; position < end;) {
        // The last step is shortened to land on the end exactly, which also stops the loop: a
        // fence from 0 to 0.12 has frames at 0, 0.05, 0.1 and 0.12.
        position = std::min(end, position + positionStep);
        const Frame frame = frameAt(position);
        for (size_t i = 0; i < frame.size(); ++i) guides.AddLine(previous[i], frame[i], color);
        previous = frame;
    }
    close(previous);
}
