/*
 * Paints a show car once when it begins, then poses its body and wheels from fields set from
 * outside. OnUpdate turns heading and drift into the body's rotation, advances the shared wheel
 * angle during play, and applies that angle and the steering to the wheels. Wheels are direct
 * children found by name, and the end of the name tells their side and axle.
 */
#include "race/cinema/CinemaCarSetup.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "race/cinema/CinemaAnimators.h"

namespace {

const std::string WheelPrefix = "Wheel";
const std::string PaintedPrefix = "Gradient";
/// The shine of the body: a dull highlight, and reflections a quarter of the paint over a quarter of grey.
constexpr float BodyShininess = 0.2f;
constexpr float PaintShare = 0.8f;
constexpr float ReflectionShare = 0.25f, ReflectionFloor = 0.25f;
/// Degrees the wheels turn a second at a wheel speed of 1.
constexpr float WheelDegreesPerSecond = 2000;
constexpr float FullTurn = 360;
constexpr float MirroredYaw = 180;

}  // namespace

REGISTER_COMPONENT(CinemaCarSetup, Component);

void CinemaCarSetup::Describe(Type<CinemaCarSetup>& type) {
    type.Field("color", &CinemaCarSetup::color).Field("steering", &CinemaCarSetup::steering);
    type.Field("driftAngle", &CinemaCarSetup::driftAngle).Field("wheelSpeed", &CinemaCarSetup::wheelSpeed);
    type.Field("forward", &CinemaCarSetup::forward).Field("up", &CinemaCarSetup::up);
    type.Field("angleWheel", &CinemaCarSetup::angleWheel).Field("wheels", &CinemaCarSetup::wheels);
}

void CinemaCarSetup::_ImportWheels() {
    for (const Ref<SceneObject> child : Owner()->Children())
        if (child->Name().starts_with(WheelPrefix)) wheels.push_back(child);
}

void CinemaCarSetup::OnBegin() {
    isPlaying = true;
    Paint();
}

// Without a "Body" child or its renderer nothing is painted. A channel of 0.5 gives 0.8 * 0.5 =
// 0.4 in the main colour and 0.25 * 0.5 + 0.25 = 0.375 in the reflection.
void CinemaCarSetup::Paint() const {
    const Ref<SceneObject> body = Owner()->Find("Body");
    const Ref<MeshRenderer> renderer = body ? body->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    if (!renderer) return;
    const Color main{PaintShare * color.r, PaintShare * color.g, PaintShare * color.b, 1};
    const auto reflected = [](float channel) { return ReflectionShare * channel + ReflectionFloor; };
    const Color reflection{reflected(color.r), reflected(color.g), reflected(color.b), 1};
    std::vector<MaterialPtr> materials = renderer->OwnMaterials();
    for (const MaterialPtr& material : materials) {
        if (!material || !material->name.starts_with(PaintedPrefix)) continue;
        material->SetMainColor(main);
        if (material->HasProperty("_SpecColor")) material->SetColor("_SpecColor", Color::White);
        if (material->HasProperty("_Shininess")) material->SetFloat("_Shininess", BodyShininess);
        if (material->HasProperty("_ReflectColor")) material->SetColor("_ReflectColor", reflection);
    }
    // The list goes back with its length and order kept, skipped and empty entries too, so that
    // each material stays in its slot.
    renderer->SetSharedMaterials(std::move(materials));
}

void CinemaCarSetup::OnUpdate() {
    if (!GetComponent<CinemaCarPath>()) return;
    // Drift is the right-hand factor, so it turns the body about the car's own up axis, even where
    // `up` is tilted.
    Owner()->SetLocalRotation(Quaternion::LookRotation(forward, up) * Quaternion::AngleAxis(driftAngle, Vector3::Up));
    if (isPlaying)
        SpinWheels();
    else if (wheels.empty())
        _ImportWheels();
    for (const Ref<SceneObject> wheel : wheels) PoseWheel(*wheel);
}

void CinemaCarSetup::SpinWheels() {
    // At 60 frames a second and a speed of 1, a frame adds about 33.3 degrees: 350 becomes 383.3
    // and wraps to 23.3.
    angleWheel += wheelSpeed * Time::Delta() * WheelDegreesPerSecond;
    if (angleWheel > FullTurn) angleWheel -= FullTurn;
}

void CinemaCarSetup::PoseWheel(SceneObject& wheel) const {
    const std::string& name = wheel.Name();
    const bool isRight = name.ends_with("R");
    const bool isFront = name.ends_with(isRight ? "FR" : "FL");
    // Right wheels are turned half round, so they need the opposite spin to roll the same way.
    // With an angle of 90 and a steering of 20, FL gets (90, 20, 0), FR (-90, 200, 0) and RR (-90,
    // 180, 0).
    const float spin = isRight ? -angleWheel : angleWheel;
    wheel.SetLocalEulerAngles({spin, (isRight ? MirroredYaw : 0) + (isFront ? steering : 0), 0});
}
