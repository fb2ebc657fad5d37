/*
 * Four small components that move or draw things by elapsed time or by a given rate. The tile and
 * spin components each run a routine from a draw callback, and the routine's loop lasts while a
 * flag stands; leaving sight or being deactivated clears that flag. The wave measures its age on
 * the level clock in its late tick and ends by destroying its object. The curve has no clock: it
 * is redrawn when a rate is set, and its object is then moved to the tip.
 */
#include "fx/SmallMotions.h"

#include "engine/core/Random.h"
#include "engine/effects/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(TileAnimation, Component);
REGISTER_COMPONENT(Rotater, Component);
REGISTER_COMPONENT(WaveExplosion, Component);
REGISTER_COMPONENT(CurvedLine, Component);

namespace {

const PropertyId tintId = "_TintColor";
/// A wave falls behind by this many times the way that its parent has gone.
constexpr float waveLag = 3;

}  // namespace

void TileAnimation::Describe(Type<TileAnimation>& type) {
    type.Field("speed", &TileAnimation::speed).Field("numX", &TileAnimation::numX).Field("numY", &TileAnimation::numY);
}

void TileAnimation::OnVisible() {
    if (!isTiling) Start(_Tiling());
}

// Counts below 1 are raised to 1 before they divide here and serve as a modulus in the routine. A
// sheet of 4 by 2 tiles gives an offset of (0.25, 0.5), which is also the texture scale that shows
// one tile.
void TileAnimation::_get_material() {
    if (material) return;
    numX = std::max(1, numX);
    numY = std::max(1, numY);
    material = GetComponent<Renderer>()->OwnMaterial();
    offset = {1.f / numX, 1.f / numY};
    material->SetTextureScale(Material::MainTextureId(), offset);
}

Routine TileAnimation::_Tiling() {
    isTiling = true;
    _get_material();
    const int count = numX * numY;
    int index = Random::Range(0, count);
    // A negative speed would never bring the elapsed share past 1.
    speed = std::abs(speed);
    for (float elapsed = 0; isTiling; co_await NextFrame()) {
        elapsed += Time::Delta() * speed;
        if (elapsed <= 1) continue;
        // The remainder carries over, so the rate holds although frames do not end on tile
        // borders.
        elapsed -= 1;
        index = (index + 1) % count;
        const int column = index % numX, row = index / numX;
        // Row 0 is the top one, while the texture's v runs from the bottom. With 4 by 2 tiles,
        // index 5 is column 1 of row 1, at (0.25, 0).
        material->SetTextureOffset(Material::MainTextureId(), {column * offset.x, 1 - (row + 1) * offset.y});
    }
}

void Rotater::Describe(Type<Rotater>& type) { type.Field("axis", &Rotater::axis).Field("speed", &Rotater::speed); }

void Rotater::OnVisible() {
    if (!isRotate) Start(_Rotating());
}

Routine Rotater::_Rotating() {
    isRotate = true;
    speed = std::abs(speed);
    // Read once: past a quarter turn of pitch, the same rotation reads back with the other two angles flipped.
    Vector3 angles = Owner()->LocalEulerAngles();
    // A reference into the copy read above, so that the other two angles are written back as they
    // were. The random start replaces the angle that the object had on this axis.
    float& angle = angles[ToInt(axis)] = Random::Range(0.f, 180.f);
    for (; isRotate; co_await NextFrame()) {
        angle += Time::Delta() * speed;
        if (angle > 360) angle -= 360;
        Owner()->SetLocalEulerAngles(angles);
    }
}

void WaveExplosion::Describe(Type<WaveExplosion>& type) {
    type.Field("lastScale", &WaveExplosion::lastScale).Field("lifeTime", &WaveExplosion::lifeTime);
    type.Field("delay", &WaveExplosion::delay);
}

void WaveExplosion::OnBegin() {
    startScale = Owner()->LocalScale();
    startLocalPos = Owner()->LocalPosition();
    line = GetComponent<LineRenderer>();
}

void WaveExplosion::LateTick() {
    const float seconds = Time::Level() - timeStart;
    // Negative until the delay has passed.
    if (seconds < 0) return;
    SceneObject& ring = *Owner();
    // The line must begin disabled: its first enabling is the moment at which the starting place
    // is recorded.
    if (!line->Enabled()) {
        line->SetEnabled(true);
        startPos = ring.Position();
    }
    // A life of zero takes the second branch, so nothing is divided by zero.
    const float rate = seconds < lifeTime ? seconds / lifeTime : 1;
    line->OwnMaterial()->SetColor(tintId, Color::White * (1 - rate));
    ring.SetLocalScale(Vector3::Lerp(startScale, lastScale, MathV::RATE_DEC(rate)));
    const Vector3 carried = ring.Parent() ? ring.Parent()->TransformPoint(startLocalPos) : startLocalPos;
    // Unclamped, as a clamped blend would stop at the starting place. With a factor of 3 and a
    // parent 10 m further on, the ring lies 30 m behind its carried place.
    ring.SetPosition(Vector3::LerpUnclamped(carried, startPos, waveLag * MathV::RATE_INC(rate)));
    if (rate == 1) Destroy(Owner());
}

void CurvedLine::Describe(Type<CurvedLine>& type) {
    type.Field("points", &CurvedLine::points).Field("numLine", &CurvedLine::numLine).Field("rate", &CurvedLine::rate);
    type.Field("tweenRate", &CurvedLine::tweenRate).Field("texcoordByLength", &CurvedLine::texcoordByLength);
    type.Field("line", &CurvedLine::line);
    type.Operation("SetRate", &CurvedLine::SetRate).Operation("SetAlpha", &CurvedLine::SetAlpha);
}

void CurvedLine::SetRate(float rateTo) {
    rate = Math::Lerp(tweenRate.x, tweenRate.y, rateTo);
    const Catmull3 curve = MathV::CreateCatmull3(points[0], points[1], points[2], points[3]);
    std::vector<Vector3>& drawn = line->points;
    drawn.assign(1, curve.Get(std::min(rate, 0.f)));
    float length = 0, reached = 0;
    // The last segment is cut at the rate. With 100 segments and a rate of 0.255, segment 26
    // reaches 0.26 but its point is taken at 0.255. A rate of 0 or less leaves the single first
    // point.
    for (int segment = 1; segment <= numLine && reached < rate; ++segment) {
        reached = static_cast<float>(segment) / numLine;
        const Vector3 point = curve.Get(std::min(rate, reached));
        length += Vector3::Distance(drawn.back(), point);
        drawn.push_back(point);
    }
    Owner()->SetPosition(line->worldSpace ? drawn.back() : line->Owner()->TransformPoint(drawn.back()));
    // The scale follows the drawn length, so the picture repeats at a steady size instead of
    // stretching as the curve grows.
    if (const MaterialPtr material = line->SharedMaterial())
        material->SetTextureScale(Material::MainTextureId(), {length * texcoordByLength, 1});
}

void CurvedLine::SetAlpha(float alpha) { line->startColor = line->endColor = Color::White.WithAlpha(alpha); }
