/*
 * Moves the lobby's competition icons from one clock, elapsed. Tick keeps it below zero while the
 * icon waits, then hands each frame to Animate; the clock stands still while a scene changes or a
 * page is open. IconWGP runs IconCGP's steps first and then moves its feather pieces by the same
 * clock. OnBegin has to come before the first Animate, because it reads the feathers' template
 * places, which Animate then overwrites.
 */
#include "ui/widgets/CompetitionIcons.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/MeshEffects.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "ui/PageMgr.h"
#include "ui/SceneHooks.h"
#include "wire/MathV.h"

REGISTER_COMPONENT(IconCB, Component);
REGISTER_COMPONENT(IconCGP, Component);
REGISTER_COMPONENT(IconWGP, IconCGP);

namespace {

/// An icon waits a second for each slot between its holder and the left.
constexpr float SlotWidth = 90;

constexpr float OrbitRadius = 22, OrbitTilt = 45;
constexpr float BehindScale = 0.65f, FrontScale = 1.5f;
constexpr float GlobeTurnsPerSecond = 0.25f;

constexpr float GAP = 0.15f, FEATHER_GAP = 0.3f, SHOW_TIME = 1.3f, SWING_TIME = 2.4f;
constexpr float START_ANGLE_POS = -180, START_ANGLE_FEATHER = 200, START_RADIUS = 20, START_SCALE = 0.4f;
// Each rate and its inverse add up to 1, so a sway starts at 1, where the flight ends, and falls
// to 0.88 - 0.12 = 0.76, or to 0.6 for the feather's own turn.
constexpr float SWING_RATE = 0.12f, SWING_INV_RATE = 1 - SWING_RATE;
constexpr float SWING_RATE_FEATHER = 0.2f, SWING_INV_RATE_FEATHER = 1 - SWING_RATE_FEATHER;
constexpr Vector2 ShadowOffset{2, -2};

Vector2 Turned(Vector2 vector, float degrees) { return (Quaternion::Euler(0, 0, degrees) * Vector3(vector)).XY(); }

void Pose(RawImage& image, Vector2 position, float scale, float alpha) {
    image.GetRect()->SetAnchoredPosition(position);
    image.Owner()->SetLocalScale({scale, scale, 1});
    image.SetColor(Color::White.WithAlpha(alpha));
}

void PoseEmblem(RawImage& emblem, Vector2 offset, float scale) {
    Pose(emblem, offset * scale, scale, (scale - BehindScale) / (FrontScale - BehindScale));
}

/// How far a feather is on its way: rising to 1 during the flight, and swaying below that afterwards.
float FlightThenSway(float seconds, float swing, float rest) {
    if (seconds < SHOW_TIME) return MathV::RATE_BNC(seconds / SHOW_TIME);
    return swing * std::cos((seconds - SHOW_TIME) / SWING_TIME * 2 * Math::Pi) + rest;
}

}  // namespace

void CompetitionIcon::Tick() {
    if (SceneChange::Changing() || PageMgr::GetPageCount() > 0) return;
    elapsed += Time::UnscaledDelta();
    if (elapsed >= 0) return Animate(Time::UnscaledDelta());
    const float holderX = Owner()->Parent()->GetRect()->AnchoredPosition().x;
    // Holder x 45 gives -1 and x 135 gives -2, the seconds still to wait. Taking the larger value
    // can only shorten the wait, so a holder that moves left meanwhile starts its icon sooner, and
    // 3 seconds is the longest.
    elapsed = std::max((holderX - SlotWidth / 2) / -SlotWidth - 1, elapsed);
}

void IconCB::Describe(Type<IconCB>& type) {
    type.Field("cg", &IconCB::cg).Field("imgRed", &IconCB::imgRed).Field("imgBlue", &IconCB::imgBlue);
}

// Runs at the end of a half turn, when the emblems stand on opposite sides at about equal size.
// The one that passed behind now comes back in front, so it must be drawn last.
void IconCB::SwapSides() {
    rotateElapsed -= DURATION;
    (isRed2Right ? imgRed : imgBlue)->Owner()->SetAsLastSibling();
    (isRed2Right ? imgBlue : imgRed)->Owner()->SetAsFirstSibling();
    isRed2Right = !isRed2Right;
}

void IconCB::Animate(float deltaSeconds) {
    cg->SetAlpha(cg->Alpha() + deltaSeconds);
    rotateElapsed += deltaSeconds;
    if (rotateElapsed > DURATION) SwapSides();
    angleElpased = std::fmod(angleElpased + deltaSeconds, ANGLE_DURATION);

    const float rate = rotateElapsed / DURATION;
    const float orbit = (rate + MathV::RATE_BNC(rate)) * Math::Pi / 2;
    const float tilt = std::sin(angleElpased / ANGLE_DURATION * 2 * Math::Pi) * OrbitTilt;
    const Vector2 offset = Turned({-OrbitRadius * std::cos(orbit), 0}, tilt);
    // A quarter turn in, depth is 1 and both offsets are 0: the front emblem is opaque at scale
    // 1.5, the rear one wholly faded at 0.65.
    const float depth = std::abs(std::sin(orbit));
    PoseEmblem(*(isRed2Right ? imgRed : imgBlue), offset, Math::LerpUnclamped(1, BehindScale, depth));
    PoseEmblem(*(isRed2Right ? imgBlue : imgRed), -offset, Math::LerpUnclamped(1, FrontScale, depth));
}

void IconCGP::Describe(Type<IconCGP>& type) {
    type.Field("globe", &IconCGP::globe).Field("activate", &IconCGP::activate);
}

void IconCGP::OnBegin() {
    // The icon takes its own copy, so that _Scroll does not turn other pictures that use the same
    // material.
    globe->SetMaterial(globe->GetMaterial()->Copy());
    globe->GetMaterial()->name = "ui-globe";
}

void IconCGP::Animate(float deltaSeconds) {
    const float shown = std::min(elapsed, 1.f);
    // Comes before the flag is set, so the frame that reaches 1 still poses the globe at full
    // alpha.
    if (!showGlobe) Pose(*globe, globe->GetRect()->AnchoredPosition(), 2 - MathV::RATE_BNC(shown), shown);
    if (shown == 1 && !std::exchange(showGlobe, true) && activate) activate->SetActive(true);
    scroll += deltaSeconds * GlobeTurnsPerSecond;
    if (scroll > 1) scroll -= 1;
    globe->GetMaterial()->SetFloat("_Scroll", scroll);
}

void IconWGPPiece::Describe(Type<IconWGPPiece>& type) {
    type.Field("leftImage", &IconWGPPiece::leftImage).Field("rightImage", &IconWGPPiece::rightImage);
    type.Field("leftShadow", &IconWGPPiece::leftShadow).Field("rightShadow", &IconWGPPiece::rightShadow);
}

void IconWGPPiece::Init() {
    const Vector2 position = rightImage->GetRect()->AnchoredPosition();
    featherAngle = rightImage->Owner()->LocalEulerAngles().z;
    placeAngle = MathV::DirDegree(position);
    lastRadius = position.Length();
    lastScale = rightImage->Owner()->LocalScale().x;
}

void IconWGPPiece::UpdateMain(float seconds) {
    const float flown = std::min(seconds / SHOW_TIME, 1.f), grown = MathV::RATE_DEC(flown);
    // With placeAngle -60 the piece swings from -180, straight below the centre, to -60, then
    // sways between -60 and -88.8.
    const float angle =
        Math::LerpUnclamped(START_ANGLE_POS, placeAngle, FlightThenSway(seconds, SWING_RATE, SWING_INV_RATE));
    const Vector2 position = Turned({0, Math::LerpUnclamped(START_RADIUS, lastRadius, grown)}, angle);
    const float scale = Math::LerpUnclamped(START_SCALE, lastScale, grown), alpha = std::min(1.f, 2 * flown);
    Pose(*rightImage, position, scale, alpha);
    Pose(*leftImage, {-position.x, position.y}, scale, alpha);
}

void IconWGPPiece::UpdateFeather(float seconds) {
    const float angle = Math::LerpUnclamped(START_ANGLE_FEATHER, featherAngle,
                                            FlightThenSway(seconds, SWING_RATE_FEATHER, SWING_INV_RATE_FEATHER));
    rightImage->Owner()->SetLocalEulerAngles({0, 0, angle});
    leftImage->Owner()->SetLocalEulerAngles({0, 0, -angle});
    // Turned against the image's own rotation, so that the two cancel out and both shadows keep
    // falling toward (2, -2).
    rightShadow->SetDistance(Turned(ShadowOffset, -angle));
    leftShadow->SetDistance(Turned(ShadowOffset, angle));
}

void IconWGP::Describe(Type<IconWGP>& type) { type.Field("pieces", &IconWGP::pieces); }

void IconWGP::OnBegin() {
    IconCGP::OnBegin();
    for (IconWGPPiece& piece : pieces) piece.Init();
}

void IconWGP::Animate(float deltaSeconds) {
    IconCGP::Animate(deltaSeconds);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Held at 0, a piece whose turn has not come stays at its start with alpha 0. The third
        // piece sets off at 0.3 seconds and begins its feather turn at 0.6.
        const float seconds = std::max(0.f, elapsed - GAP * i);
        pieces[i].UpdateMain(seconds);
        pieces[i].UpdateFeather(std::max(0.f, seconds - FEATHER_GAP));
    }
}
