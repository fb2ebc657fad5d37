/*
 * Runs the scripted camera shots of a race: the warm-up flights, the slow-motion cinema shots, the
 * change of cars, the finish and the arrest. Each starter goes through BeginShot, which stores a
 * step method in blendedWhole and the start time, and the step then works out the whole picture
 * from the seconds gone by. Steps that hand the view back treat the pose they find in Eye() as the
 * one to blend into, and end the shot by clearing blendedWhole. The finish and arrest steps never
 * clear it, so they hold their last picture. The cinema shot also borrows the race's time scale
 * and lens flare, which EndCinema must give back.
 */
#include "engine/effects/LensFlare.h"
#include "race/Race.h"
#include "race/RaceGauges.h"
#include "race/TrackCamera.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "wire/MathV.h"

// Times are seconds, lengths metres and angles degrees.
namespace {

/// The shot's name, and the reason of its request for slow motion.
constexpr const char* Cinema = "cinema";
// Shared by the flight, the pass from above and the replay orbit, so a check by this name cannot
// tell them apart.
constexpr const char* WarmUp = "warmingup";

constexpr float CinemaRestSeconds = 30;
// These must agree: the fade-in ends at 0.25, the full view lasts CINEMA_MAX = 0.95 up to 1.2, and
// the fade-out of 0.4 ends at CINEMA_LENGTH = 1.6.
constexpr float CINEMA_LENGTH = 1.6f, CINEMA_FADEIN = 0.25f, CINEMA_FADEOUT = 0.4f;
constexpr float CINEMA_FADEOUT_START = 1.2f, CINEMA_MAX = 0.95f;
constexpr float CinemaFov = 60, RivalCinemaFov = 90;
constexpr float FLARE_MIN_TIME = 0.02f, FLARE_MAX_TIME = 0.2f;
constexpr float EDGE_DISTANCE_S = -0.5f, EDGE_DISTANCE_E = -3;

constexpr float FINISH_S_METER = 50, FINISH_S_Y = 2, FINISH_TOTAL_TIME = 1.5f;
constexpr Vector3 FINISH_LOOK_POS{-1, 0.2f, 0};
/// From the car's half height and half length.
constexpr Vector3 FinishClearance{1, 0.6f, 1};
constexpr float FinishRoll = -25, FinishFov = 100;

constexpr float ARREST_FADE_TIME = 3.5f, ARREST_TOTAL_TIME = 20, ARREST_LOW = 3.5f, ARREST_HIGH = 16;
constexpr float ArrestBehind = 3, ArrestFov = 60;
/// The car may still be rolling on: the view turns onto it quicker than it moves.
constexpr float ArrestAimSeconds = 0.6f;

// TAG_LENGTH has to stay the sum of the two halves, since StepTag ends the shot by it and paces
// the sideways move with it.
constexpr float TAGOUT_LENGTH = 0.6f, TAGIN_LENGTH = 0.6f, TAG_LENGTH = 1.2f;
constexpr float TAG_POS_V = -4, TAG_POS_U = 4, TAG_LOOK_V = 4, TAG_LOOK_U = 0.1f;
constexpr float TagBoosterDelay = 1.5f;

constexpr float WARMINGUP_FOV = 100, WARMINGUP_TOTAL_TIME = 5;
// The position is back at 3.7 + 2 = 5.7 seconds, later than WARMINGUP_TOTAL_TIME, and the view has
// turned round by 4.4. The shot ends with the position.
constexpr float WARMINGUP_POS_TIME = 3.7f, WARMINGUP_POS_LENGTH = 2, WARMINGUP_ROT_TIME = 4,
                WARMINGUP_ROT_LENGTH = 0.4f;
// The start is measured from the leading car, the end from the followed car, and the look point
// from the camera itself.
constexpr float WARMINGUP_START_METER = 40, WARMINGUP_END_METER = -30, WARMINGUP_LOOK_METER = -24;
constexpr float WarmUpHeight = 1.5f, WarmUpBlur = 0.3f;

constexpr float WARMINGLOTS_FOV = 60, WARMINGLOTS_TOTAL_TIME = 5;
constexpr float WARMINGLOTS_FADE_START = 3.5f, WARMINGLOTS_FADE_LENGTH = 1.5f;
constexpr float WARMINGLOTS_FAR = 240, WARMINGLOTS_NEAR = -80;
constexpr float LotsStartHeight = 18, LotsEndHeight = 6, LotsBlur = 0.1f;
/// The picture's up, from across the track (0) to along it (1), at the start and the end of the pass.
constexpr float LotsStartTurn = -1, LotsEndTurn = 1.3f;

constexpr float REPLAY_FOV = 100, REPLAY_TOTAL_TIME = 4, REPLAY_BLEND_TIME = 1, REPLAY_BLEND_START = 3;
// From 180 down to -240 the camera goes 420 degrees round the car, a full circle and a sixth,
// starting behind it.
constexpr float REPLAY_S_ANGLE = 180, REPLAY_E_ANGLE = -240;
constexpr Vector3 REPLAY_S_POS{0, 1.5f, 3}, REPLAY_E_POS{0, 2, 8};

// Held to 0 before the start and to 1 after the end, so 4.7 seconds into a stretch from 3.7 of
// length 2 gives 0.5. The length must not be 0.
float Progress(float seconds, float start, float length) { return Math::Clamp01((seconds - start) / length); }

/// Carries on round the circle beyond both ends.
Vector3 SlerpUnclamped(Vector3 from, Vector3 to, float rate) {
    // With 90 degrees between the two, a rate of 1.3 turns 117 degrees and a rate of -1 turns 90
    // the other way. The two must not be parallel, as their cross product would then give no axis.
    return Quaternion::AngleAxis(Vector3::Angle(from, to) * rate, Vector3::Cross(from, to)) * from;
}

// Turns the offset with the car and adds its position, but applies no scale, so offsets stay in
// metres.
Vector3 InSceneFrame(const SceneObject& car, Vector3 offset) {
    return car.LocalPosition() + car.LocalRotation() * offset;
}

/// Gives the race back the speed and the flare that a cinema shot took over.
void EndCinema(Race& race) {
    race.customFlare = false;
    race.RemoveTimer(Cinema);
}

}  // namespace

void TrackCamera::BeginShot(std::string_view name, BlendWhole step) {
    race = Race::single;  // the race begins its warm-up before this component has begun
    // Has to come before the name is overwritten: a cinema shot that is cut short never reaches
    // the end of StepCinema, and the race would keep its slow motion and custom flare.
    if (IsBlending(Cinema)) EndCinema(*race);
    nameBlendWhole = name;
    blendedWhole = step;
    timeBlendWhole = Time::Level();
}

// A weight of 0 shows the shot's own position and field of view, and 1 leaves the camera as it was
// found. The rotation is not touched, so callers can still read the follow rotation from Eye()
// afterwards and blend it at their own pace.
void TrackCamera::ReturnToFollow(Vector3 position, float fieldOfView, float weight) {
    Eye().SetLocalPosition(Vector3::Lerp(position, Eye().LocalPosition(), weight));
    cam->fieldOfView = Math::Lerp(fieldOfView, cam->fieldOfView, weight);
}

bool TrackCamera::IsEnableCinema() const {
    return !IsBlending() && Time::Level() > timeToLastCinema + CinemaRestSeconds;
}

bool TrackCamera::TryCinema(CinemaState cinemaState, bool isRight, Ref<SceneObject> trRival) {
    // Any running shot wins over a new cinema shot. The rest between two of them is not checked
    // here but in IsEnableCinema.
    if (IsBlending()) return false;
    constexpr ByCinema<GetPosesCinema> Poses{&TrackCamera::PoseBackWheel, &TrackCamera::PoseBackEdge,
                                             &TrackCamera::PoseWithinRival};
    // The same number indexes the pose methods, time scales, flare places and camera offsets, so
    // these must all keep the order of CinemaState.
    const int kind = ToInt(cinemaState);
    const bool hasRival = cinemaState == CinemaState::WithinRival;
    _get_poses_cinema = Poses.at(kind);
    BeginShot(Cinema, &TrackCamera::StepCinema);
    // Replaces the level time set by BeginShot, because this shot slows the race and StepCinema
    // measures it in real time. The rest until the next shot still counts in level time.
    timeBlendWhole = Time::Real();
    timeToLastCinema = Time::Level();
    isCinemaRight = isRight;
    trRivalCar = trRival;
    timeFlareTwinkle = cinemaRate = 0;
    mustCinemaTimer = true;
    timeScaleCinema = timeScaleCinemas[kind];
    cinemaFov = hasRival ? RivalCinemaFov : CinemaFov;
    // Beside a rival the race slows at once. The other kinds hold it at 0 during the fade-in,
    // until WeighCinema sets the slow-motion scale.
    race->AddTimer(hasRival ? timeScaleCinema : 0, Cinema);

    race->customFlare = true;
    if (const Ref<SceneObject> flare = race->objFlare) {
        flare->SetActive(true);
        race->lensFlare->SetEnabled(true);
        flare->SetParent(traceCar->Owner());
        // Mirrored reads isCinemaRight, which therefore has to be set before this.
        flare->SetLocalPosition(Mirrored(localCinemaFlare[kind]));
    }
    return true;
}

void TrackCamera::StepCinema() {
    const float seconds = Time::Real() - timeBlendWhole;
    // Comes before the pose is worked out, since it moves cinemaRate on and PoseBackEdge slides
    // the camera by it.
    const float weight = WeighCinema(seconds);
    (this->*_get_poses_cinema)();
    Eye().SetLocalPosition(Vector3::Lerp(Eye().LocalPosition(), posCinemaCam, weight));
    Eye().SetLocalRotation(Quaternion::Lerp(Eye().LocalRotation(), Quaternion::LookRotation(dirCinemaLookAt), weight));
    cam->fieldOfView = Math::Lerp(cam->fieldOfView, cinemaFov, weight);

    if (seconds >= CINEMA_LENGTH) {
        blendedWhole = nullptr;
        EndCinema(*race);
    } else if (seconds > CINEMA_FADEOUT) {
        // At full weight this repeats the slow-motion scale. As the weight falls in the fade-out,
        // the race speeds up again towards 1 together with the returning view.
        race->ChangeTimer(Math::Lerp(1, timeScaleCinema, weight), Cinema);
    }
    TwinkleFlare(weight);
}

// Gives the share of the cinema picture against the follow view. Between the fades it also runs
// cinemaRate from 0 to 1: at 0.725 seconds it is (0.725 - 0.25) / 0.95 = 0.5. During the fade-out
// cinemaRate keeps its last value.
float TrackCamera::WeighCinema(float seconds) {
    if (seconds < CINEMA_FADEIN) return MathV::RATE_DEC(seconds / CINEMA_FADEIN);
    if (seconds > CINEMA_FADEOUT_START)
        return MathV::RATE_BNC(std::max(0.f, (CINEMA_LENGTH - seconds) / CINEMA_FADEOUT));
    cinemaRate = (seconds - CINEMA_FADEIN) / CINEMA_MAX;
    // The flag lets this through just once per shot, on the first step after the fade-in.
    if (std::exchange(mustCinemaTimer, false)) race->ChangeTimer(timeScaleCinema, Cinema);
    return 1;
}

void TrackCamera::TwinkleFlare(float weight) {
    if (!race->lensFlare) return;
    // Unscaled time keeps the flicker going while the race is slowed or stopped.
    timeFlareTwinkle += Time::UnscaledDelta();
    const bool isLit = race->lensFlare->Enabled();
    // A dark phase lasts 0.02 seconds, while a lit one shortens with the weight: 0.2 at weight 0,
    // 0.11 at 0.5 and 0.02 at 1.
    if (timeFlareTwinkle <= (isLit ? Math::Lerp(FLARE_MAX_TIME, FLARE_MIN_TIME, weight) : FLARE_MIN_TIME)) return;
    race->lensFlare->SetEnabled(!isLit);
    timeFlareTwinkle = 0;
}

// Offsets are written for the left side of the car, and the right side flips their x.
Vector3 TrackCamera::Mirrored(Vector3 offset) const {
    return {isCinemaRight ? -offset.x : offset.x, offset.y, offset.z};
}

void TrackCamera::PoseBackWheel() {
    constexpr int Kind = ToInt(CinemaState::BackWheel), RearLeft = 2, RearRight = 3;
    const SceneObject& car = *traceCar->Owner();
    const Vector3 hub = traceCar->physic->wheels[isCinemaRight ? RearRight : RearLeft].originLocal;
    posCinemaCam = InSceneFrame(car, hub + Mirrored(localCinemaCam[Kind]));
    // The difference of two offsets is a direction, so it is turned with the car but gets no
    // position added.
    dirCinemaLookAt = car.LocalRotation() * Mirrored(localCinemaLookAt[Kind] - localCinemaCam[Kind]);
}

void TrackCamera::PoseBackEdge() {
    constexpr int Kind = ToInt(CinemaState::BackEdge);
    const SceneObject& car = *traceCar->Owner();
    const Bounds& bounds = traceCar->physic->bounds;
    // The left corner is given here and Mirrored swaps it to the right when needed.
    const Vector3 rearCorner = InSceneFrame(car, Mirrored({-bounds.Extents().x, 0, -bounds.Extents().z}));

    TrackPlace place{};
    track->Locate(traceCar->meter, rearCorner, place.idx, place.rate);
    // Moves the place along the track as the shot goes on, from 0.5 metres behind the corner to 3,
    // with 1.75 at half time.
    track->F(place.idx, place.rate, Math::Lerp(EDGE_DISTANCE_S, EDGE_DISTANCE_E, cinemaRate));
    const Vector3 fence = isCinemaRight ? track->RF(place.idx, place.rate) : track->LF(place.idx, place.rate);
    const Quaternion along = Quaternion::LookRotation(MathV::PLANE3(track->V(place.idx, place.rate)));

    // Takes the higher of fence and car, so that a fence below the car does not pull the camera
    // down.
    const float height = std::max(fence.y, car.LocalPosition().y) + bounds.Center().y;
    posCinemaCam = fence.WithY(height) + along * Mirrored(localCinemaCam[Kind]);
    dirCinemaLookAt = along * Mirrored(localCinemaLookAt[Kind] - localCinemaCam[Kind]);
}

void TrackCamera::PoseWithinRival() {
    constexpr int Kind = ToInt(CinemaState::WithinRival);
    const Vector3 car = traceCar->Owner()->LocalPosition();
    // The rival may be gone before the shot ends, and the shot then centres on the player's car
    // alone.
    const Vector3 between = trRivalCar ? (car + trRivalCar->LocalPosition()) / 2 : car;
    const Quaternion along = Quaternion::LookRotation(track->V(idxTrk, rateTrk));
    posCinemaCam = between + along * localCinemaCam[Kind];
    dirCinemaLookAt = along * (localCinemaLookAt[Kind] - localCinemaCam[Kind]);
}

void TrackCamera::Finish() {
    BeginShot("finish", &TrackCamera::StepFinish);
    const Vector3 extents = traceCar->physic->bounds.Extents();
    // With a half height of 0.5 and a half length of 2 this gives (1, 1.1, 3) in the car's frame,
    // so longer or taller cars push the camera further out.
    FINISH_CAM_POS = FinishClearance + Vector3(0, extents.y, extents.z);
}

// Flies from 50 metres down the road to the spot beside the car in 1.5 seconds. After that the
// rate stays at 1 and the camera keeps its place relative to the car.
void TrackCamera::StepFinish() {
    const float rate = Progress(ShotSeconds(), 0, FINISH_TOTAL_TIME);
    const SceneObject& car = *traceCar->Owner();
    const Vector3 downTheRoad = LineAhead(FINISH_S_METER) + Vector3::Up * FINISH_S_Y;
    const Vector3 position = Vector3::Lerp(downTheRoad, InSceneFrame(car, FINISH_CAM_POS), rate);
    Eye().SetLocalPosition(position);
    // The look point slides from the car's origin to FINISH_LOOK_POS with the rate, which moves
    // the car off the centre of the picture.
    Eye().SetLocalRotation(Quaternion::LookRotation(InSceneFrame(car, FINISH_LOOK_POS * rate) - position));
    // The roll goes on top of the look rotation, so it has to follow the line that sets it.
    Eye().Rotate({0, 0, FinishRoll * rate});
    cam->fieldOfView = Math::Lerp(cam->fieldOfView, FinishFov, rate);
}

void TrackCamera::Arrest() {
    BeginShot("arrest", &TrackCamera::StepArrest);
    // The player's car drives on, or coasts, under the shot. Blending from its follow pose would leave the arrested car
    // behind the camera halfway, so the shot sets out from where the camera was, and its aim slides onto the car from
    // the point that the camera was looking at, as far off as the car.
    lastArrestPos = Eye().LocalPosition();
    lastArrestUp = Eye().LocalRotation() * Vector3::Up;
    lastArrestLook =
        lastArrestPos + Eye().LocalRotation() * Vector3::Forward * Vector3::Distance(ArrestAim(), lastArrestPos);
    lastArrestFov = cam->fieldOfView;
}

// Three paces run together: the aim reaches the car in 0.6 seconds, the position, up and field of
// view blend over 3.5, and the climb with its slow turn takes 20. Halfway through the climb the
// height is 9.75 metres.
void TrackCamera::StepArrest() {
    const float weight = Progress(ShotSeconds(), 0, ARREST_FADE_TIME);
    const float rise = Progress(ShotSeconds(), 0, ARREST_TOTAL_TIME);
    const CarDriving& subject = ArrestSubject();
    // Copies, because F moves the place it is given and the car's own must stay.
    int idx = subject.idxTrk;
    float rate = subject.rateTrk;
    // Measured at the car's place, before the step back. A car 4 metres off the middle puts the
    // camera 2 metres off.
    const Vector3 halfOffset = (subject.Owner()->LocalPosition() - track->M(idx, rate)) / 2;
    track->F(idx, rate, -ArrestBehind);
    const Vector3 spot = track->M(idx, rate) + halfOffset;

    const Vector3 above = spot + Vector3::Up * Math::Lerp(ARREST_LOW, ARREST_HIGH, rise);
    const Vector3 position = Vector3::Lerp(lastArrestPos, above, weight);
    const Vector3 turned = Vector3::Slerp(track->V(idx, rate), track->H(idx, rate), rise).Normalized();
    // The view ends up steep, where world up alone would lie nearly along it and leave the roll
    // unsteady. Mixing in a track direction keeps the roll defined, and turning that direction
    // from V to H slowly spins the picture.
    const Vector3 up = Vector3::Slerp(lastArrestUp, Vector3::Slerp(Vector3::Up, turned, 0.5f), weight);
    // Straight down on the spot behind it, the car would lie off the narrow picture whenever it stops off the middle
    // of the road, so the camera looks at the car itself.
    const Vector3 aim =
        Vector3::Lerp(lastArrestLook, ArrestAim(), MathV::RATE_DEC(Progress(ShotSeconds(), 0, ArrestAimSeconds)));
    Eye().SetLocalPosition(position);
    Eye().SetLocalRotation(Quaternion::LookRotation(aim - position, up));
    cam->fieldOfView = Math::Lerp(lastArrestFov, ArrestFov, weight);
}

const CarDriving& TrackCamera::ArrestSubject() const {
    // An escape car that got away is out of sight, and the straight way to it crosses the scenery: the shot of a chase
    // that ran out of time stays with the player's own car.
    return race->arrested && race->criminalCar ? *race->criminalCar : *traceCar;
}

Vector3 TrackCamera::ArrestAim() const {
    const CarDriving& subject = ArrestSubject();
    return InSceneFrame(*subject.Owner(), subject.physic->bounds.Center());
}

void TrackCamera::Tag(Ref<CarDriving> next) {
    BeginShot("Tag", &TrackCamera::StepTag);
    // The leaving car and the present view are saved before the race is told to change cars, as
    // the shot sets out from both.
    tagout = traceCar;
    tagin = next;
    lastTagPos = Eye().LocalPosition();
    lastTagQ = Eye().LocalRotation();

    race->ChangeTraceCar(next);
    if (race->booster) {
        race->booster->Owner()->SetActive(false);
        race->booster->SetPreview(0);
        // The delay is longer than the 1.2 seconds of the shot, so the booster display stays away
        // until the new car is in view.
        race->booster->Show(TagBoosterDelay);
    }
    if (race->position) race->position->SetNumber(next->posRacer);
}

void TrackCamera::StepTag() {
    const float seconds = ShotSeconds();
    // The leaving car fades out, and may be gone before the shot is over.
    const CarDriving& leaving = tagout ? *tagout : *tagin;
    const Vector3 forward = track->V(leaving.idxTrk, leaving.rateTrk), up = track->U(leaving.idxTrk, leaving.rateTrk);
    const Vector3 from = leaving.Owner()->LocalPosition();
    // Once the leaving car is gone, both ends are the same car and their offset is zero, so the
    // shot simply stays over the new one.
    const Vector3 across =
        MathV::ALIVE(track->H(leaving.idxTrk, leaving.rateTrk), tagin->Owner()->LocalPosition() - from);
    const Vector3 spot = from + across * (seconds / TAG_LENGTH);
    const Vector3 position = spot + forward * TAG_POS_V + up * TAG_POS_U;
    // The camera is 4 metres behind and 4 above the spot, and its target is 8 metres further on
    // and 3.9 lower.
    const Quaternion rotation = Quaternion::LookRotation(spot + forward * TAG_LOOK_V + up * TAG_LOOK_U - position, up);

    // The first half blends from the saved view into the shot, and the second from the shot into
    // the follow view of the new car.
    if (seconds < TAGOUT_LENGTH) {
        const float weight = MathV::RATE_DEC(seconds / TAGOUT_LENGTH);
        Eye().SetLocalPosition(Vector3::Lerp(lastTagPos, position, weight));
        Eye().SetLocalRotation(Quaternion::Slerp(lastTagQ, rotation, weight));
        return;
    }
    const float weight = MathV::RATE_BNC(Progress(seconds, TAGOUT_LENGTH, TAGIN_LENGTH));
    // Passing the present field of view blends it with itself, so this shot leaves it unchanged.
    ReturnToFollow(position, cam->fieldOfView, weight);
    Eye().SetLocalRotation(Quaternion::Slerp(rotation, Eye().LocalRotation(), weight));
    if (seconds >= TAG_LENGTH) blendedWhole = nullptr;
}

void TrackCamera::BlurWarmUp(float distance, bool isOver) {
    // While the car boosts, neither the blur's distance nor its end is touched here.
    if (traceCar->physic->isBooster) return;
    SetBlurDistance(distance);
    if (isOver) EndMotionBlur();
}

void TrackCamera::WarmingUp() {
    BeginShot(WarmUp, &TrackCamera::StepWarmingUp);
    StartMotionBlur(WarmUpBlur);
}

// Sets the opening picture without starting a shot. At 0 seconds the return has not begun, so
// blendedWhole is left alone.
void TrackCamera::WarmingUpOneTime() {
    OnBegin();
    PoseWarmingUp(0);
}

void TrackCamera::PoseWarmingUp(float seconds) {
    float lead = race->sortedRacer.at(0)->meter - traceCar->meter;
    // The leader may be past the lap line already: 10 against 990 on a 1000 metre track gives
    // -980, and adding the track length makes it 20 ahead.
    if (lead < 0) lead += track->total_distance;
    const float rate = Progress(seconds, 0, WARMINGUP_TOTAL_TIME);
    const float eased = MathV::RATE_INC(rate);
    // With a lead of 20 the camera flies from 60 metres ahead of the followed car to 30 behind it.
    const float ahead = Math::Lerp(lead + WARMINGUP_START_METER, WARMINGUP_END_METER, eased);
    BlurWarmUp(Math::Lerp(WarmUpBlur, 0, eased), rate >= 1);

    const float returned = Progress(seconds, WARMINGUP_POS_TIME, WARMINGUP_POS_LENGTH);
    ReturnToFollow(LineAhead(ahead) + Vector3::Up * WarmUpHeight, WARMINGUP_FOV, MathV::RATE_BNC(returned));
    if (returned >= 1) blendedWhole = nullptr;

    // The point lies behind the camera along the track, so it flies looking backwards until the
    // short turn into the follow view.
    const Vector3 lookPoint = LineAhead(ahead + WARMINGUP_LOOK_METER) + Vector3::Down;
    const float turned = MathV::RATE_DEC(Progress(seconds, WARMINGUP_ROT_TIME, WARMINGUP_ROT_LENGTH));
    // Runs after ReturnToFollow, so the look direction starts from the blended position while
    // Eye() still holds the follow rotation.
    Eye().SetLocalRotation(
        Quaternion::Slerp(Quaternion::LookRotation(lookPoint - Eye().LocalPosition()), Eye().LocalRotation(), turned));
}

void TrackCamera::WarmingLots() {
    BeginShot(WarmUp, &TrackCamera::StepWarmingLots);
    StartMotionBlur(LotsBlur);
}

void TrackCamera::StepWarmingLots() {
    const float rate = Progress(ShotSeconds(), 0, WARMINGLOTS_TOTAL_TIME);
    const auto [idx, along] = Ahead(Math::Lerp(WARMINGLOTS_FAR, WARMINGLOTS_NEAR, MathV::RATE_INC(rate)));
    const Vector3 line = track->M(idx, along);
    // Carries the car's distance from the middle line over to the camera, which then passes above
    // the car rather than the middle of the road.
    const Vector3 carOffset = traceCar->Owner()->LocalPosition() - track->M(idxTrk, rateTrk);
    const float height = Math::Lerp(LotsStartHeight, LotsEndHeight, MathV::RATE_DEC(rate));
    // Looking straight down, this alone decides how the picture is turned. With the two directions
    // square to each other it goes from -90 to 117 degrees.
    const Vector3 screenUp = SlerpUnclamped((track->R(idx, along) - line).Normalized(), track->V(idx, along),
                                            Math::Lerp(LotsStartTurn, LotsEndTurn, rate));
    // The sine gives no blur at both ends and the full LotsBlur halfway. The blur and the return
    // both finish at 5 seconds, so it is ended before the shot is.
    BlurWarmUp(Math::Lerp(0, LotsBlur, std::sin(rate * Math::Pi)), rate >= 1);

    const float returned = Progress(ShotSeconds(), WARMINGLOTS_FADE_START, WARMINGLOTS_FADE_LENGTH);
    const float weight = MathV::RATE_BNC(returned);
    ReturnToFollow(line + track->U(idx, along) * height + carOffset, WARMINGLOTS_FOV, weight);
    Eye().SetLocalRotation(
        Quaternion::Slerp(Quaternion::LookRotation(Vector3::Down, screenUp), Eye().LocalRotation(), weight));
    if (returned >= 1) blendedWhole = nullptr;
}

void TrackCamera::WarmingReplay() { BeginShot(WarmUp, &TrackCamera::StepWarmingReplay); }

void TrackCamera::StepWarmingReplay() {
    const float rate = Progress(ShotSeconds(), 0, REPLAY_TOTAL_TIME);
    const SceneObject& car = *traceCar->Owner();
    // Built on the car's heading, so the orbit turns along with the car. At 2 seconds the angle is
    // -30 degrees.
    const Quaternion orbit = Quaternion::AngleAxis(Math::Lerp(REPLAY_S_ANGLE, REPLAY_E_ANGLE, rate), Vector3::Up) *
                             Quaternion::LookRotation(MathV::PLANE3(car.Forward()));
    const Vector3 offset = Vector3::Lerp(REPLAY_S_POS, REPLAY_E_POS, MathV::RATE_INC(rate));

    const float returned = Progress(ShotSeconds(), REPLAY_BLEND_START, REPLAY_BLEND_TIME);
    ReturnToFollow(car.LocalPosition() + orbit * offset, REPLAY_FOV, MathV::RATE_BNC(returned));
    // Taken from the blended position, so the car stays centred while the camera already moves
    // back.
    const Quaternion atCar = Quaternion::LookRotation(car.LocalPosition() - Eye().LocalPosition());
    Eye().SetLocalRotation(Quaternion::Slerp(atCar, Eye().LocalRotation(), MathV::RATE_DEC(returned)));
    if (returned >= 1) blendedWhole = nullptr;
}
