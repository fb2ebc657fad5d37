/*
 * Places the race camera in every late tick. The weights are taken from the car's speed and place,
 * the presets are mixed by them, and the mix is solved into a follow pose; the shake and a
 * scripted shot then work on that pose. The weather volume and the blur come last, as they depend
 * on where the camera ended up. The setters for tuning rerun the follow pose alone, with the
 * weights and offsets that are stored.
 */
#include "race/TrackCamera.h"

#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/ImageEffects.h"
#include "engine/scene/Reflection.h"
#include "fx/TrackEmmitor.h"
#include "race/Race.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "ui/Damp.h"
#include "ui/UICamera.h"
#include "wire/MathV.h"

namespace {

/// Its late tick comes before those of the markers and labels that project through it.
constexpr int OrderKey = -100;

constexpr float HighSpeedKm = 180;
/// With the fence this near, the view gives way to the car's offset least.
constexpr float NarrowRoadMetres = 9;
// At full narrowness the view loses a fifth of the car's offset, and the look point a further
// quarter.
constexpr float NarrowOffsetCut = 0.2f;
constexpr float NarrowLookCut = 0.25f;

constexpr float BLUR_CENTER_DISTANCE = 32;
constexpr float BlurStrength = 2;
constexpr float QUAKE_MINIMUM = 0.1f;
/// Slow motion slows the shake's beat only so far.
constexpr float SlowestQuakeBeat = 0.4f;

constexpr float MAX_DIST_SUB_TRACE = 8;
constexpr float SubTraceSmoothSeconds = 0.5f;

/// Where the weather hangs, and how large, while the camera looks back along the track.
constexpr Vector3 BackwardEmmitorOffset{0, 20, 10};
constexpr float BackwardEmmitorSize = 20;
constexpr float FullEmmitorReachKm = 100;

bool BoosterEffectsAreOff() { return AccountData::Option() && AccountData::Option()->isBoosterOff(); }

}  // namespace

REGISTER_COMPONENT(CoolMotionBlur, RadialBlur);
REGISTER_COMPONENT(TrackCamera, CarCamera);

float CoolMotionBlur::SampleDistance() const {
    const Ref<TrackCamera> camera = GetComponent<TrackCamera>();
    // The blur reaches its full distance at a `spdRate` of 0.5; at 0.2 it has 40 percent of it.
    return camera ? distance * std::min(1.f, 2 * camera->spdRate) : distance;
}

void TrackCamera::Describe(Type<TrackCamera>& type) {
    type.Order(OrderKey)
        .Field("states", &TrackCamera::states)
        .Field("timeScaleCinemas", &TrackCamera::timeScaleCinemas)
        .Field("localCinemaLookAt", &TrackCamera::localCinemaLookAt)
        .Field("localCinemaCam", &TrackCamera::localCinemaCam)
        .Field("localCinemaFlare", &TrackCamera::localCinemaFlare)
        .Field("coolMotionBlur", &TrackCamera::coolMotionBlur)
        .Field("bloom", &TrackCamera::bloom)
        .Field("cameraEmpty", &TrackCamera::cameraEmpty)
        .Field("emmitorTemplates", &TrackCamera::emmitorTemplates)
        .Operation("SetHorRate", &TrackCamera::SetHorRate)
        .Operation("SetSpdRate", &TrackCamera::SetSpdRate)
        .Operation("SetLowRate", &TrackCamera::SetLowRate)
        .Operation("SetBoostRate", &TrackCamera::SetBoostRate)
        .Operation("SetBoostingRate", &TrackCamera::SetBoostingRate);
}

void TrackCamera::OnBegin() {
    if (!cam) cam = GetComponent<Camera>();
    if (!track) track = Track::single;
    race = Race::single;
    if (bloom && AccountData::Option() && AccountData::Option()->isUseBloom()) bloom->SetEnabled(true);
}

void TrackCamera::LateTick() {
    idxTrk = traceCar->idxTrk;
    rateTrk = traceCar->rateTrk;
    // Comes before TakeFollowPose, which adds the `scroll` worked out here.
    if (subTraceCar && race->isGo) FrameSecondCar();
    // Must come before the pose, which uses the offset, the narrowness and the weights set here.
    WeighView();
    TakeFollowPose();
    PublishRanges();
    // Adds to the position that the pose has just set. The next frame's pose overwrites it, so
    // shakes do not pile up.
    if (quakeSize > 0 && Time::Scale() > 0) Shake();
    if (blendedWhole) (this->*blendedWhole)();
    if (emmitor && emmitor->CheckPlaying()) PlaceEmmitor();

    if (std::exchange(firstUpdate, false))
        if (const Ref<AudioListener> ears = GetComponent<AudioListener>()) ears->SetEnabled(true);
    if (coolMotionBlur && coolMotionBlur->Enabled())
        coolMotionBlur->center = cam->WorldToViewport(LineAhead(BLUR_CENTER_DISTANCE) + Vector3::Up).XY();
}

TrackCamera::TrackPlace TrackCamera::Ahead(float metres) const {
    TrackPlace place{traceCar->idxTrk, traceCar->rateTrk};
    // F moves the place on through its arguments. The start is read from the car itself, so the
    // result does not depend on when `idxTrk` was last copied.
    track->F(place.idx, place.rate, metres);
    return place;
}

Vector3 TrackCamera::LineAhead(float metres) const {
    const auto [idx, rate] = Ahead(metres);
    return track->M(idx, rate);
}

// Draws the camera back so that a second car behind the traced one comes into view. When that car
// is not behind, the target stays zero and the camera glides back.
void TrackCamera::FrameSecondCar() {
    Vector3 target;
    if (traceCar->meter > track->MeterNear(subTraceCar->meter, traceCar->meter)) {
        const Vector3 gap = subTraceCar->Owner()->LocalPosition() - traceCar->Owner()->LocalPosition();
        const Vector3 along = MathV::ALIVE(MathV::PLANE3(Eye().Forward()).Normalized(), gap);
        // The further back the second car is, the more of its sideways gap counts: a quarter at 4
        // metres, half from 8 metres on.
        const float sideShare = 0.5f * std::min(1.f, along.Length() / MAX_DIST_SUB_TRACE);
        target = (along + (gap - along) * sideShare).ClampedTo(MAX_DIST_SUB_TRACE);
    }
    scroll = Vector3::SmoothDamp(scroll, target, scrVelocity, SubTraceSmoothSeconds, Time::Delta());
    // The scroll may only draw the camera back, never push it forward along the view.
    if (Vector3::Dot(Eye().Forward(), scroll) > 0) scroll = Vector3::Zero;
}

void TrackCamera::WeighView() {
    const Vector3 line = track->M(idxTrk, rateTrk);
    const Vector3 offset = traceCar->Owner()->LocalPosition() - line;
    const Vector3 across = MathV::ALIVE(track->H(idxTrk, rateTrk), offset);

    const Vector3 toRightFence = track->RF(idxTrk, rateTrk) - line;
    // The side is chosen by the last frame's offset, so `last_hor` must be read here before it is
    // rewritten below.
    const Vector3 toFence =
        Vector3::Dot(last_hor, toRightFence) >= 0 ? toRightFence : track->LF(idxTrk, rateTrk) - line;
    // A fence 18 metres away gives 0.5 and leaves 90 percent of the offset; at 9 metres or nearer
    // it is 1 and leaves 80 percent.
    last_width_factor = std::min(1.f, NarrowRoadMetres / toFence.Length());
    last_hor = (across + (offset - across) * 0.5f) * (1 - NarrowOffsetCut * last_width_factor);

    spdRate = MathV::RATE_DEC(Math::Clamp01(traceCar->physic->spdKm / HighSpeedKm));

    // A shot takes the camera too far from the car for the grid's quick lookup; the car's own place serves then.
    TrackPlace own{idxTrk, rateTrk};
    // In the first update the car's place serves too, as no late tick has placed the camera yet.
    if (!IsBlending() && !firstUpdate)
        track->Locate(track->TD(idxTrk, rateTrk), Eye().LocalPosition(), own.idx, own.rate);
    lowRate = track->TN(own.idx, own.rate);
}

void TrackCamera::MixPresets() {
    // Each layer pulls the result of the ones before it towards its own preset, so the order
    // counts: speed, then low height, then the booster. At a `boostRate` of 1 nothing of the first
    // two is left.
    blended.Lerp(S(ViewState::LowSpeed), S(ViewState::HighSpeed), spdRate);
    if (lowRate > 0) blended.Lerp(S(ViewState::LowHeight), lowRate);
    if (boostRate <= 0) return;
    cached.Lerp(S(ViewState::BoostStart), S(ViewState::Boosting), boostingRate);
    blended.Lerp(cached, boostRate);
}

void TrackCamera::TakeFollowPose() {
    MixPresets();
    cam->fieldOfView = blended.FOV;

    const Vector3 line = track->M(idxTrk, rateTrk);
    last_tar = LineAhead(blended.FORWARD_F);
    const Vector3 ahead = last_tar - line;
    const Vector3 heading = MathV::PLANE3(ahead).Normalized();
    // Positive uphill and negative downhill, in degrees.
    const float climb = Math::Sign(ahead.y) * Vector3::Angle(heading, ahead);

    // Camera, car and look point make a triangle, of which the preset gives two sides and the angle at the camera.
    const float atCamera = blended.FOV * (0.5f - blended.RATE_FROM_BOTTOM_SCREEN) * Math::DegToRad;
    // By the law of sines. A preset must keep `DISTANCE_FROM_CAR` times the sine within
    // `FORWARD_LOOK`, or asin has no result. With 6 and 10 metres and 15 degrees at the camera,
    // this angle is about 8.9 degrees.
    const float atLookPoint = std::asin(blended.DISTANCE_FROM_CAR * std::sin(atCamera) / blended.FORWARD_LOOK);
    // The side from camera to look point is the sum of what the other two cast on it: about 5.8 +
    // 9.9 = 15.7 metres in that example.
    const float reach = blended.DISTANCE_FROM_CAR * std::cos(atCamera) + blended.FORWARD_LOOK * std::cos(atLookPoint);
    // The preset sets how much of the slope counts: at 0 the camera ignores it, at 1 the whole
    // climb comes off the pitch.
    const float pitch = atLookPoint * Math::RadToDeg - climb * blended.ADJUST_HEIGHT_ANGLE;
    const float yaw = std::atan2(heading.x, heading.z) * Math::RadToDeg;

    last_look = line + heading * blended.FORWARD_LOOK;
    Vector3 position = last_look - Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward * reach + last_hor;
    // The camera takes the whole offset, but near a fence the look point takes only part of it,
    // which turns the view a little towards the line.
    last_look += last_hor * (1 - NarrowLookCut * last_width_factor);
    const Quaternion rotation = Quaternion::LookRotation(last_look - position);

    // `cameraEmpty` gets the plain follow pose, so this must stay ahead of the scroll.
    if (subTraceCar || IsBlending()) {
        cameraEmpty->fieldOfView = blended.FOV;
        cameraEmpty->Owner()->SetPosition(position);
        cameraEmpty->Owner()->SetRotation(rotation);
    }
    if (subTraceCar) {
        // Camera and look point move by the same amount, so the rotation found above still holds.
        position += scroll;
        last_look += scroll;
    }
    Eye().SetLocalPosition(position);
    Eye().SetLocalRotation(rotation);
}

void TrackCamera::PublishRanges() {
    // The arrest shot stays with its car while the player's drives on, and what it looks at must be drawn.
    const CarDriving& viewed = IsBlending("arrest") ? ArrestSubject() : *traceCar;
    const int sample = track->I(viewed.idxTrk);
    // The drawn stretch is long on the side the camera faces and short behind it, so it is swapped
    // when the view looks back. The heard stretch is the same either way.
    const bool looksAhead = Vector3::Dot(track->V(viewed.idxTrk, viewed.rateTrk), Eye().Forward()) > 0;
    startListenable = track->back100m[sample];
    endListenable = track->forward100m[sample];
    startVisible = looksAhead ? track->back30m[sample] : startListenable;
    endVisible = looksAhead ? endListenable : track->forward30m[sample];
}

void TrackCamera::Quake(Vector3 dir) {
    // A weaker quake does not shrink one that is running, but its direction is still taken.
    quakeSize = std::max(dir.Length(), quakeSize);
    quakeDir = dir.Normalized();
}

void TrackCamera::Shake() {
    // At full speed each frame completes a beat. At a time scale of 0.4 or less the rate goes 0.4,
    // 0.8, 1.2, so the direction changes in every third frame or so, and the rest of 0.2 carries
    // over.
    quakeRate += std::max(SlowestQuakeBeat, Time::Scale());
    Eye().SetLocalPosition(Eye().LocalPosition() + quakeDir * (quakeSize * std::min(1.f, quakeRate)));
    Damp::ingQuake.Worldtime(quakeSize);

    if (quakeRate >= 1) {
        quakeRate -= 1;
        const Vector3 previous = quakeDir;
        // Drawn again until it points at least a right angle away from the last one, so the camera
        // swings back and not on. These vectors are of any length up to 1, so later beats vary in
        // size.
        do quakeDir = Random::Stream().InsideUnitSphere();
        while (Vector3::Dot(quakeDir, previous) > 0);
    }
    // Zero ends the shake, as LateTick calls this only for a size above 0.
    if (quakeSize < QUAKE_MINIMUM) quakeSize = 0;
}

void TrackCamera::StartMotionBlur(float distance) {
    if (!coolMotionBlur || BoosterEffectsAreOff()) return;
    coolMotionBlur->SetEnabled(true);
    coolMotionBlur->strength = BlurStrength;
    coolMotionBlur->distance = distance;
    // Called after the blur has been switched, here as in EndMotionBlur.
    UICamera::RefreshClearFlag();
}

void TrackCamera::SetBlurDistance(float distance) {
    if (coolMotionBlur) coolMotionBlur->distance = distance;
}

void TrackCamera::EndMotionBlur() {
    if (!coolMotionBlur || BoosterEffectsAreOff()) return;
    coolMotionBlur->SetEnabled(false);
    UICamera::RefreshClearFlag();
}

void TrackCamera::StartEmmitor(const std::string& nameEmmitor) {
    const auto found = std::ranges::find(emmitorTemplates, nameEmmitor, [](auto source) { return source->Name(); });
    // A running volume is kept whatever name is asked for, and an unknown name makes none.
    if (emmitor || found == emmitorTemplates.end()) return;
    const Ref<SceneObject> volume = Instantiate(*found, Owner());
    volume->SetName(fmt::format("Emmitor({})", nameEmmitor));
    volume->SetActive(true);
    emmitor = volume->GetComponent<TrackEmmitor>();
}

void TrackCamera::PlaceEmmitor() const {
    SceneObject& volume = *emmitor->Owner();
    const Vector3 eye = Eye().Position();
    // Looking back, the volume simply hangs at a fixed offset from the camera. Otherwise it is
    // fitted between the ground and a top edge, at a point ahead on the track.
    if (Vector3::Dot(Eye().Forward(), track->V(idxTrk, rateTrk)) < 0) {
        volume.SetPosition(eye + Eye().TransformDirection(BackwardEmmitorOffset));
        volume.SetLocalScale({BackwardEmmitorSize, BackwardEmmitorSize, emmitor->depth});
        return;
    }

    // A volume that goes by speed moves out with the car: half its distance at 50 km/h, all of it
    // from 100.
    const float reach = emmitor->meterBySpd ? std::min(1.f, traceCar->physic->spdKm / FullEmmitorReachKm) : 1;
    const auto [idx, rate] = Ahead(emmitor->meterForward * reach);
    const Vector3 line = track->M(idx, rate);
    const Vector3 bottom = line.WithY(track->HEIGHT_BY_GRID(track->TD(idx, rate), line) + emmitor->bottomFromBottom);
    // Only the part along the view counts, since the height of the picture depends on that depth.
    const Vector3 depth = MathV::ALIVE(Eye().Forward(), bottom - eye);
    const float viewHeight = cam->ViewHeight(depth.Length());
    // A positive `topFromBottom` measures the top from the track line; otherwise it hangs down
    // from the upper edge of the picture.
    const Vector3 top = emmitor->topFromBottom > 0
                            ? line + Vector3::Up * emmitor->topFromBottom
                            : eye + depth + Eye().Up() * (viewHeight / 2) + Vector3::Down * emmitor->topFromTop;

    volume.SetPosition((top + bottom) / 2);
    volume.SetLocalScale(
        {viewHeight * cam->Aspect() * emmitor->widthRate, Vector3::Distance(bottom, top), emmitor->depth});
}

void TrackCamera::Tune(float& weight, float rate) {
    // An unchanged value costs nothing. LateTick works out `spdRate` and `lowRate` anew, so values
    // tuned for those two last only until its next run.
    if (std::exchange(weight, rate) != rate) TakeFollowPose();
}

void TrackCamera::SetHorRate(float rate) {
    constexpr float FenceMarginMetres = 2, Share = 0.9f;
    if (std::exchange(horizonRate, rate) == rate) return;
    const Vector3 fence = rate < 0 ? track->LF(idxTrk, rateTrk) : track->RF(idxTrk, rateTrk);
    const Vector3 toFence = fence - track->M(idxTrk, rateTrk);
    // With the left fence 12 metres away, a rate of -0.5 gives (12 - 2) * 0.5 * 0.9 = 4.5 metres
    // to the left. The next WeighView replaces it with the car's own offset.
    last_hor = toFence.Normalized() * ((toFence.Length() - FenceMarginMetres) * std::abs(rate) * Share);
    TakeFollowPose();
}
