// What the race shows around the driving: lap boards, rival markers, the menu button and lens flares.
#include <numeric>

#include "account/AccountDataDaily.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/effects/LensFlare.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fx/TitleMsg.h"
#include "fx/TrackMsg.h"
#include "race/Headup.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/TrackCamera.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "track/Track.h"
#include "ui/Art.h"
#include "ui/PageMgr.h"
#include "ui/widgets/UIButton.h"

namespace {

constexpr int OpaqueQueue = 2000, TransparentQueue = 3000;
constexpr float LapBoardMetres = 150;

/// Metres from the camera. A marker that is up stays over a wider range than it appears in.
constexpr float SHOW_RIVAL_DISTANCE = 60, ShowRivalBeyond = 16;
constexpr float HIDE_RIVAL_DISTANCE = 80, HideRivalWithin = 8;
/// A car that is further along the lap than this is on another stretch of road, however near.
constexpr float RivalLapMetres = 200;

constexpr float FLARE_ANGLE_GAP = 36;
constexpr float FLARE_MIN_TIME = 0.02f, FLARE_MAX_TIME = 0.2f;
constexpr float NIGHT_FLARE_RANGE = 0.4f, NIGHT_FLARE_ANGLE_RATE = 0.01f, NIGHT_FLARE_OVER_RATE = 0.4f;
constexpr float NightFlareDriftPerSecond = 0.2f;

std::vector<Ref<MeshRenderer>> RenderersUnder(std::string_view name) {
    // A missing root gives an empty list, so callers loop over nothing on a track without that
    // object.
    const Ref<SceneObject> root = SceneObject::FindInScenes(name);
    return root ? root->GetComponentsInChildren<MeshRenderer>() : std::vector<Ref<MeshRenderer>>();
}

/// The system took the finger away, as when the game loses the focus: the player never let go over the button.
bool PointerTakenAway() {
    // Looks at the first finger alone; without a touch the answer is false.
    const Touch* pointer = Input::FindTouch(0);
    return pointer && pointer->phase == TouchPhase::Canceled;
}

/// The flare stays on for shorter the further `fading` has gone from 0 to 1.
void Twinkle(LensFlare& flare, float& timer, float fading) {
    // The dark phase lasts 0.02 s whatever the fading, while the lit phase shrinks from 0.2 s at 0
    // through 0.11 s at 0.5 to 0.02 s at 1. The caller owns the timer, so each flare keeps its own
    // rhythm.
    timer += Time::Delta();
    const float seconds =
        flare.Enabled() ? Math::LerpUnclamped(FLARE_MAX_TIME, FLARE_MIN_TIME, fading) : FLARE_MIN_TIME;
    if (timer <= seconds) return;
    flare.SetEnabled(!flare.Enabled());
    timer = 0;
}

float Heading(const SceneObject& object) {
    // Zero along +z and 90 along +x, within -180 to 180. Two headings must therefore be compared
    // through DeltaAngle: from 170 to -170 is a turn of 20, not of 340.
    const Vector3 forward = object.Forward();
    return std::atan2(forward.x, forward.z) * Math::RadToDeg;
}

}  // namespace

bool Race::NeedsClearedDepth() const {
    // A title that was never set counts as not showing.
    const auto isShowing = [](Ref<TitleMsg> title) { return title && title->Owner()->ActiveSelf(); };
    return isShowing(titleTiny) || isShowing(titleHuge) ||
           (cam && cam->coolMotionBlur && cam->coolMotionBlur->Enabled());
}

void Race::SetIntroduce() {
    if (!curRaceInfo) return;
    if (const Tolvenmark::VDictTrackDiffInfo* weather = Data::Track().GetTrackDiffInfo(curRaceInfo->difficulty))
        trackDiffIcon->SetTexture(Art::Texture("Icon" + weather->m_strIcon));
    trackName->SetText(Data::GetTrackName(curRaceInfo->trackInfo, curRaceInfo->difficulty));
}

/// The ground is drawn after what stands on it, which spares the pixels that are hidden.
void Race::SetQueue_Debug() {
    // Lower queues are drawn first, so 2001 puts the road after everything opaque at 2000.
    for (const Ref<MeshRenderer> renderer : RenderersUnder("_Road"))
        for (const MaterialPtr& material : renderer->SharedMaterials()) material->SetQueue(OpaqueQueue + 1);
    // Moves 2000 to 2001 and 3000 to 3001 and leaves other queues alone. Several renderers may
    // share one material; meeting it again changes nothing, since 2001 and 3001 no longer match.
    for (const Ref<MeshRenderer> renderer : RenderersUnder("_Field"))
        for (const MaterialPtr& material : renderer->SharedMaterials())
            if (const int queue = material->Queue(); queue == OpaqueQueue || queue == TransparentQueue)
                material->SetQueue(queue + 1);
}

void Race::ShadowOff_Debug() {
    for (const char* root : {"_Road", "_Field"})
        for (const Ref<MeshRenderer> renderer : RenderersUnder(root))
            renderer->castShadows = renderer->receiveShadows = false;
}

void Race::_OnCheckMsg() {
    const CarDriving& car = *traceCar;
    // lastLapShowLaptime is the next lap that is due a board, and -1 once the boards are used up.
    if (lastLapShowLaptime == -1 || !car.enableNextLap || car.laps < lastLapShowLaptime) return;
    // On a 4000 m lap the board comes up from 3850 m on.
    if (car.meter < track->total_distance - LapBoardMetres) return;

    // Moving on before the board is shown keeps the next frame from showing it twice. In a race of
    // 3 laps, the board of lap 3 raises the value to 4 and so ends the series.
    if (++lastLapShowLaptime > curRaceInfo->maxLaps) lastLapShowLaptime = -1;
    // The board made during set-up is reused while it is hidden; if it is still up, a new one is
    // created beside it.
    const Ref<TrackMsg> board = lapBoard && !lapBoard->Owner()->ActiveSelf()
                                    ? lapBoard
                                    : SceneObject::Create("MsgLapTime")->AddComponent<TrackMsg>();
    board->StartLapTime(0, 0, TimeToBeat(car.laps));
}

/// A relay's best times are those of single legs; every other race's are readings of the clock.
float Race::TimeToBeat(int lap) const {
    const std::vector<float>& best = curRaceInfo->bestLapTime;
    // Fewer stored times than laps means that there is nothing to beat, which is given as 0.
    if (std::ssize(best) < lap) return 0;
    if (curRaceInfo->type != Tolvenmark::ERaceType::WorldGrandPrix) return best[lap - 1];
    // Legs of 60, 61 and 62 s give 121 for lap 2, the sum of the first two. In other races the
    // stored second value would itself be 121.
    return AccountData::IsWGPRaceWithAllMyCars() ? 0 : std::accumulate(best.begin(), best.begin() + lap, 0.f);
}

void Race::_CheckRival() {
    if (isPoliceSupport) return HideRival();

    const Ref<CarDriving> ahead = CarByRacerOrder(traceCar->posRacer - 1);
    if (ahead == traceCar || ahead->netDisconnected) return;

    const float metres = Vector3::Distance(cam->Owner()->Position(), ahead->Owner()->Position());
    if (rivalFocus) {
        // The wider limits stop flicker at the edge: at 70 m a marker that is up stays, but a new
        // one would not appear. A change of the car ahead also hides it, and the new car gets its
        // marker in a later call.
        if (rivalFocus->focused != ahead || metres < HideRivalWithin || metres > HIDE_RIVAL_DISTANCE) HideRival();
        return;
    }

    // The metres restart with each lap. A rival 20 m past the line, seen from 3990 m, has a lead
    // of -3970 and gets no marker until the traced car has crossed as well.
    const float lead = ahead->meter - traceCar->meter;
    if (lead <= 0 || lead >= RivalLapMetres || metres <= ShowRivalBeyond || metres >= SHOW_RIVAL_DISTANCE) return;
    // Two markers let one come up while the other is still leaving. With both active the focus
    // stays null, and the next call tries again.
    rivalFocus = !rivalA->Owner()->ActiveSelf() ? rivalA : !rivalB->Owner()->ActiveSelf() ? rivalB : nullptr;
    if (rivalFocus) rivalFocus->Show(ahead);
}

void Race::HideRival() {
    // The focus is cleared as the marker is told to hide, so a second call does nothing.
    if (rivalFocus) std::exchange(rivalFocus, nullptr)->Hide();
}

void Race::_OnMenuButton() {
    const bool isInside = menuRect.Contains(Input::PointerPosition());
    const bool isCovered = PageMgr::GetPageCount() > 0 || !btnMenu->ActiveSelf();
    if (!uiButton->IsDown()) {
        // A press has to begin inside the area; a finger that slides in from elsewhere does not
        // push the button.
        if (isCovered || !isInside || !Input::PointerPressed()) return;
        uiButton->OnPointerEnter({});
        uiButton->OnPointerDown();
    } else if (isCovered || !isInside || PointerTakenAway()) {
        // Leaving the area, a page opening on top or a cancelled touch lets the button up without
        // opening the box. This is tested before the release, so that letting go outside does not
        // count as a tap.
        uiButton->OnPointerExit({});
        uiButton->OnPointerUp();
    } else if (Input::PointerReleased()) {
        uiButton->OnPointerUp();
        Page::ShowMsgBox_ExitRace(/*doNotShadowCloser*/ false);
    }
}

/// The sun's glint on the car's nose, while the car faces the right way.
void Race::_OnFlare() {
    if (customFlare || !objFlare) return;

    const CarPhysic& car = *traceCar->physic;
    const bool isShowing = objFlare->ActiveSelf();
    // The parent differs once another car is traced. The flare is hidden for this call and
    // attached to the new car by a later one.
    if (isShowing && (car.isBooster || objFlare->Parent() != car.driftPivot)) return objFlare->SetActive(false);

    const Vector2 forward = traceCar->Owner()->Forward().XZ();
    // 0 is straight at the glint and 1 is 36 degrees off it; 18 degrees give 0.5.
    const float offAxis = Vector2::Angle(forward, bestFlareDir) / FLARE_ANGLE_GAP;
    if (isShowing && offAxis > 1) return objFlare->SetActive(false);
    if (!isShowing) {
        if (offAxis >= 1 || car.isBooster) return;
        objFlare->SetParent(car.driftPivot);
        objFlare->SetActive(true);
    }

    const Vector3 half = car.bounds.Extents();
    // The sign of the cross product tells on which side of the nose the glint lies. The flare
    // moves from the middle of the front at 0 to the edge of the bounds at 1, so at 0.5 it sits
    // halfway out.
    const float side = forward.x * bestFlareDir.y - forward.y * bestFlareDir.x > 0 ? half.x : -half.x;
    objFlare->SetLocalPosition({side * offAxis, car.bounds.Center().y, half.z});
    Twinkle(*lensFlare, timeFlareTwinkle, offAxis);
}

/// A light just off the picture, which comes now and then and slides away as the view turns.
void Race::_OnFlareNight() {
    if (!objFlareNight) return;

    const float heading = Heading(*cam->Owner());
    if (!objFlareNight->ActiveSelf()) {
        // Zero means that no appearance is planned yet; one is then drawn 2 to 15 s ahead.
        if (timeFlareNight == 0) timeFlareNight = Time::Level() + Random::Range(2.f, 15.f);
        if (Time::Level() <= timeFlareNight) return;

        stdFlareNight = Random::Range(-0.1f, 0.6f);
        // Turning is measured from the heading at which the light appeared.
        angleFlareNight = heading;
        isFlareNightRight = Random::Range(0, 2) == 0;
        timeFlareNightTwinkle = naturalOverRate = 0;
        objFlareNight->SetActive(true);
        lensFlareNight->SetEnabled(true);
    }

    const Camera& view = *cam->cam;
    // Half the height of the view at a depth of 1, which is the depth where the flare is placed.
    const float halfHeight = std::tan(view.fieldOfView / 2 * Math::DegToRad);
    const float turn = Math::DeltaAngle(angleFlareNight, heading) * NIGHT_FLARE_ANGLE_RATE;
    // The light is spent at 1. A steady view takes 5 s to get there at 0.2 per second; a turn of
    // 20 degrees adds 0.5 and leaves half of that, and one of 40 degrees ends it at once.
    const float over = std::abs(turn / NIGHT_FLARE_RANGE) + naturalOverRate;
    const float side = isFlareNightRight ? 1 : -1;
    naturalOverRate += NightFlareDriftPerSecond * Time::Delta();
    // Starts exactly on the side edge of the view and ends 40% of the half width beyond it.
    objFlareNight->SetLocalPosition({side * halfHeight * view.Aspect() * (1 + NIGHT_FLARE_OVER_RATE * over),
                                     halfHeight * (stdFlareNight - side * turn), 1});
    Twinkle(*lensFlareNight, timeFlareNightTwinkle, over);

    if (over > 1) {
        objFlareNight->SetActive(false);
        // Back to zero, so that the next call plans a new appearance.
        timeFlareNight = 0;
    }
}
