/*
 * Puts words of ready-made letter meshes into the race, either as a lap board standing on the
 * track or as a pair of words sliding past the camera. StartLapTime and StartSide each lay out
 * their message and raise flags, and LateTick then runs the steps whose flags are up until one of
 * them calls End. A lap board first copies the race clock, is then pushed ahead of the traced car,
 * and at last stands still until the car has left it behind. Side messages are pooled in
 * sideMessages, where being inactive marks one as free for ShowSide.
 */
#include "fx/TrackMsg.h"

#include "data/Parse.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "fx/TitleMsg.h"
#include "track/CarCamera.h"
#include "track/CarDriving.h"
#include "track/CarEffects.h"
#include "track/RaceContext.h"
#include "track/RaceRules.h"
#include "track/Track.h"
#include "wire/MathV.h"

namespace {

// Seconds for which the board is pushed, and the distance it is held ahead of the car. The same
// distance behind the car ends it.
constexpr float PUSH_TIME = 2.5f, PUSH_METER = 12;
constexpr Vector3 SCALE{1.5f, 1.5f, 2}, MINI_SCALE{1, 1, 2}, TINY_SCALE{0.2f, 0.2f, 0.2f};
constexpr Vector2 POS_BEST{-3.82f, 3}, POS_LAP{-3.69f, 1.5f};
constexpr float LapGlyphShift = -0.3f, MiniGlyphDrop = 0.2f;
// The minutes have a single glyph, so longer times stay at 9 there while their seconds run on: 605
// seconds shows as 9:05.00.
constexpr int MaxMinutes = 9;
/// Units between a lap board's word and its time: a longer word of some language is shrunk to keep it.
constexpr float WordToTimeGap = 0.4f;
/// The board is laid out to fill the view of a screen of this shape; a narrower one would cut its ends off.
constexpr float LaidOutAspect = 720.f / 1280;
// Above 1, so the scale falls faster than the aspect does.
constexpr float NarrowingPower = 1.5f;

/// One glyph of a time on the board.
struct Glyph {
    const char* name;
    float x;
    bool isMini;
    const char* mark;  ///< Null for a digit.
};
// The order is shared with GlyphRow and Digits: seven entries fill its glyphs, and the five
// without a mark fill its digits from minutes to hundredths. Adding or moving an entry means
// changing those arrays, Show and MirrorClock too.
constexpr Glyph TimeGlyphs[] = {{"Min", 1, false},      {":", 1.6f, false, ":"},    {"Sec10", 2.4f, false},
                                {"Sec01", 3.5f, false}, {"Sec.", 4.05f, true, "."}, {"Mil10", 4.6f, true},
                                {"Mil01", 5.4f, true}};

// A side message's poses in the camera's frame: the ordinary one, and that for overtaking.
constexpr Vector3 ANI_EA_POS{-0.1f, 0.14f, 1.12f}, ANI_EA_ROT{0, 58, 0};
// StartSide mirrors these poses for the other side by negating x of the position and y and z of
// the rotation.
constexpr Vector3 ANI_OT_POS{-0.029f, 0.137f, 0.8f}, ANI_OT_ROT{2.59f, -19.5f, 13.4f};
/// A pickup's message hangs this share of the way to a point so many metres above the car.
constexpr float ChargeShare = 0.3f, ChargeHeight = 2;

constexpr float ANI_X = 10, ANI_Y = 0.08f;
// ANI_OUT_TIME plus ANI_BOUNCE_TIME equals ANI_TIME, so the way out finishes just as the message
// ends.
constexpr float ANI_TIME = 1.6f, ANI_BOUNCE_TIME = 0.3f, ANI_OUT_TIME = 1.3f;
// The two shares add up to 1, so that the eased part and the steady drift together cover the whole
// path.
constexpr float ANI_BOUNCE_RATE = 0.98f, ANI_LINEAR_RATE = 0.02f;

/// The race's side messages, which come back for the next when they are over.
std::vector<Ref<TrackMsg>> sideMessages;

}  // namespace

REGISTER_COMPONENT(TrackMsg, Component);

void TrackMsg::OnCreate() {
    // The track is read just this once, so Track::single has to be set by then. The car is read
    // again by StartSide and Push.
    trk = Track::single;
    car = RaceContext::Running()->traceCar;
}

void TrackMsg::LateTick() {
    // The clock is copied before Push, which clears timeAnimation on its first move. The board
    // thus takes the digits of that frame and then keeps them.
    if (timeAnimation) MirrorClock();
    if (pushTrack) Push();
    if (posAnimation) Slide();
}

Ref<SceneObject> TrackMsg::AddWord(std::string name, std::string_view key, Vector2 position, Vector3 scale) {
    const Ref<SceneObject> word = TextMeshPresets::single->InstantiateFromPreset(std::move(name), key);
    word->SetParent(Owner());
    word->SetLocalPosition(Vector3(position));
    word->SetLocalScale(scale);
    return word;
}

void TrackMsg::KeepLapBoard() {
    if (!TextMeshPresets::single) return;
    // Set only once the letter presets are known to exist. It is what makes End hide the board
    // instead of destroying it.
    isKept = true;
    // The best row is built whether or not it will be needed, since StartLapTime can hide it but
    // does not add it to a board that already has its lap row.
    BuildLapBoard(/*withBest*/ true);
    Owner()->SetActive(false);
}

void TrackMsg::BuildLapBoard(bool withBest) {
    if (withBest) {
        bestWord = AddWord("BestTime", "BEST TIME", POS_BEST, SCALE);
        bestTime = AddTime("Best", {0, POS_BEST.y});
    }
    lapWord = AddWord("LapTime", "LAP TIME", POS_LAP, SCALE);
    lapTime = AddTime("Lap", {LapGlyphShift, POS_LAP.y});
}

// Restarts all the state of a run, so a kept board can be used again. The order matters: rows must
// exist before they are shown or moved, and the times must be in place before the words are fitted
// against them.
void TrackMsg::StartLapTime(int idx, float rate, float best) {
    if (!TextMeshPresets::single) return End();
    timeAnimation = pushTrack = true;
    timePush = 0;
    idxTrk = idx;
    rateTrk = rate;
    StandOnTrack();

    if (!lapWord) BuildLapBoard(best > 0);
    if (bestWord) {
        bestWord->SetActive(best > 0);
        for (const Ref<SceneObject> glyph : bestTime.glyphs) glyph->SetActive(best > 0);
    }
    if (best > 0) {
        // A best of 83.5 gives 83 seconds and 50 hundredths, so the digits are 1, 2, 3, 5 and 0.
        const int seconds = Math::FloorToInt(best), hundredths = Math::FloorToInt(best * 100) % 100;
        Show(bestTime,
             {std::min(MaxMinutes, seconds / 60), seconds % 60 / 10, seconds % 10, hundredths / 10, hundredths % 10});
    }
    // With no best time the lap row moves halfway between the two places, to a height of 2.25, so
    // that the single row stays centred.
    const Vector2 line = best > 0 ? POS_LAP : (POS_BEST + POS_LAP) / 2;
    lapWord->SetLocalPosition(Vector3(line));
    Place(lapTime, {LapGlyphShift, line.y});
    if (bestWord) FitBeforeTime(*bestWord, bestTime);
    FitBeforeTime(*lapWord, lapTime);
    // The saved digits and the glyphs are both set to zero, because MirrorClock replaces a glyph
    // only where the clock differs from the saved digit.
    savedDigit = {};
    Show(lapTime, savedDigit);
    FitToView();
    Owner()->SetActive(true);
}

/// The word stands centred on its place, left of its time.
void TrackMsg::FitBeforeTime(SceneObject& word, const GlyphRow& time) {
    const MeshPtr& letters = word.GetComponent<MeshRenderer>()->SharedMesh();
    const MeshPtr& first = time.glyphs.front()->GetComponent<MeshRenderer>()->SharedMesh();
    // An empty mesh has no width to measure or divide by, so the word keeps the scale it has.
    if (!letters || !first || letters->LocalBounds().IsEmpty() || first->LocalBounds().IsEmpty()) return;
    const SceneObject& glyph = *time.glyphs.front();
    const float timeStarts = glyph.LocalPosition().x + first->LocalBounds().min.x * glyph.LocalScale().x;
    // The word grows to both sides of its centre, so the free distance to one side counts twice.
    // With the time starting at 0.25 and the word at -3.69, that is 2 * (0.25 - 0.4 + 3.69) = 7.08
    // units.
    const float room = 2 * (timeStarts - WordToTimeGap - word.LocalPosition().x);
    // Measured at the full SCALE and not at the word's present one, so that fitting a kept board
    // again does not shrink it further.
    const float width = letters->LocalBounds().Size().x * SCALE.x;
    // The clamp keeps a short word from being enlarged and turns negative room into a scale of 0.
    word.SetLocalScale(SCALE * std::clamp(room / width, 0.f, 1.f));
}

void TrackMsg::End() {
    if (isKept)
        Owner()->SetActive(false);
    else
        Destroy(Owner());
}

/// The board stands on the centre line and the car seldom does, so one end comes nearer the edge of the view than the
/// narrowing alone would say: it shrinks by more than the screen narrows.
void TrackMsg::FitToView() {
    const Ref<Camera> view = Camera::Main();
    // An aspect of 0.5 against the laid-out 0.5625 gives 0.889, and a scale of about 0.84. A wider
    // view, or no camera, leaves the board at full size.
    const float narrowing = std::min(1.f, (view ? view->Aspect() : LaidOutAspect) / LaidOutAspect);
    Owner()->SetLocalScale(Vector3::One * std::pow(narrowing, NarrowingPower));
}

TrackMsg::GlyphRow TrackMsg::AddTime(const std::string& prefix, Vector2 shift) {
    GlyphRow time;
    for (size_t place = 0, index = 0; const Glyph& glyph : TimeGlyphs) {
        const std::string key = glyph.mark ? glyph.mark : Parse::Digit(0);
        // The glyphs start at the origin, and Place below moves them all at once. Digits start as
        // 0 and get their meshes later, while the marks stay as made.
        const Ref<SceneObject> object = AddWord(prefix + glyph.name, key, {}, glyph.isMini ? MINI_SCALE : SCALE);
        time.glyphs[index++] = object;
        if (!glyph.mark) time.digits[place++] = object->GetComponent<MeshRenderer>();
    }
    Place(time, shift);
    return time;
}

void TrackMsg::Place(const GlyphRow& time, Vector2 shift) {
    for (size_t index = 0; const Glyph& glyph : TimeGlyphs)
        time.glyphs[index++]->SetLocalPosition(Vector3(shift + Vector2(glyph.x, glyph.isMini ? -MiniGlyphDrop : 0)));
}

void TrackMsg::Show(const GlyphRow& time, const Digits& digits) {
    for (size_t place = 0; place < digits.size(); ++place)
        time.digits[place]->SetMesh(TextMeshPresets::single->GetPreset(Parse::Digit(digits[place])));
}

void TrackMsg::StandOnTrack() {
    // The meter is refreshed together with the pose, since Push compares it with the car's to
    // decide how far to move.
    meter = trk->TD(idxTrk, rateTrk);
    Owner()->SetPosition(trk->C(idxTrk, rateTrk));
    Owner()->SetRotation(Quaternion::LookRotation(trk->V(idxTrk, rateTrk), trk->U(idxTrk, rateTrk)));
}

void TrackMsg::MirrorClock() {
    const ClockDigits& clock = RaceContext::Running()->ShownClock();
    // The minutes are capped here just as for the best time, to stay within one glyph.
    const Digits digits{std::min<int>(MaxMinutes, clock.lastMin), clock.lastSec10, clock.lastSec01, clock.lastMil10,
                        clock.lastMil01};
    // The exchange stores the new digit and returns the old one, so a mesh is swapped only where
    // the digit has changed.
    for (size_t place = 0; place < digits.size(); ++place)
        if (std::exchange(savedDigit[place], digits[place]) != digits[place])
            lapTime.digits[place]->SetMesh(TextMeshPresets::single->GetPreset(std::to_string(digits[place])));
}

// Each frame either waits, pushes or checks for the end. The car is read again every time, and
// without one the message is over.
void TrackMsg::Push() {
    // A relay hands over at the line, just as the board is being pushed.
    car = RaceContext::Running()->traceCar;
    if (!car) return End();

    if (timePush >= PUSH_TIME) {
        // The board no longer moves here, and it goes once the car is more than PUSH_METER beyond
        // it. A board left at 112 lasts until the car passes 124, if MeterNear leaves these values
        // as they are. A car that has been switched off ends it at once.
        if (meter < trk->MeterNear(car->meter - PUSH_METER, meter) || !car->Owner()->ActiveSelf()) End();
        return;
    }
    const float target = trk->MeterNear(car->meter + PUSH_METER, meter);
    // The car is still too far behind, so the board waits and timePush does not count. A board at
    // 100 waits while the car is at 80, as 92 is short of it, and is moved by 2 once the car
    // reaches 90.
    if (meter > target) return;
    // Past the last lap the board is dropped rather than pushed on.
    if (car->laps > RaceContext::Running()->Rules().maxLaps) return End();

    // From the first push on, the lap time stands still on the board.
    timeAnimation = false;
    trk->F(idxTrk, rateTrk, target - meter);
    StandOnTrack();
    // Unscaled time keeps the length of the push the same when the game's time is slowed.
    timePush += Time::UnscaledDelta();
}

void TrackMsg::Reword(SceneObject& word, std::string_view key, Vector2 position, Vector3 scale) {
    word.GetComponent<MeshRenderer>()->SetMesh(TextMeshPresets::single->GetPreset(key));
    word.SetLocalPosition(Vector3(position));
    word.SetLocalScale(scale);
}

void TrackMsg::StartSide(const std::string& msgA, const std::string& msgB, bool isRight) {
    if (!TextMeshPresets::single) return End();
    posAnimation = true;
    timeAni = 0;
    car = RaceContext::Running()->traceCar;
    const Ref<SceneObject> camera = RaceContext::Running()->RaceCamera()->Owner();
    // The parent comes first, because the local pose set below is meant in the camera's frame.
    Owner()->SetParent(camera);

    const bool isCharge = msgA == "CHARGE";
    const bool isTilted = isCharge || msgB == "TAKING";
    // The tilted messages pick a side at random and ignore isRight.
    const float side = (isTilted ? Random::Range(0, 2) == 1 : isRight) ? -1 : 1;
    Owner()->SetLocalPosition(Vector3::Scale(isTilted ? ANI_OT_POS : ANI_EA_POS, {side, 1, 1}));
    Owner()->SetLocalEulerAngles(Vector3::Scale(isTilted ? ANI_OT_ROT : ANI_EA_ROT, {1, side, side}));
    if (isCharge) {
        // A charge needs a traced car. Its point starts from the middle between the car and a
        // place on the track, and the world position set here replaces the local one from above,
        // while the rotation stays.
        const Vector3 nearCar = (car->Owner()->Position() + trk->C(car->idxTrk, car->rateTrk)) / 2;
        Owner()->SetPosition(Vector3::Lerp(camera->Position(), nearCar + Vector3::Up * ChargeHeight, ChargeShare));
    }
    // A message used before keeps its two word objects and only swaps their meshes.
    if (trMsgA && trMsgB) {
        Reword(*trMsgA, msgA, {-ANI_X, ANI_Y}, TINY_SCALE);
        Reword(*trMsgB, msgB, {ANI_X, -ANI_Y}, TINY_SCALE);
    } else {
        trMsgA = AddWord("MsgA", msgA, {-ANI_X, ANI_Y}, TINY_SCALE);
        trMsgB = AddWord("MsgB", msgB, {ANI_X, -ANI_Y}, TINY_SCALE);
    }
    Owner()->SetActive(true);
}

void TrackMsg::KeepSideMessages(int count) {
    // The list outlives the messages in it, so entries whose message is gone are dropped before
    // more are added.
    std::erase_if(sideMessages, [](const Ref<TrackMsg>& message) { return !message; });
    if (!TextMeshPresets::single) return;
    sideMessages.reserve(sideMessages.size() + count);
    for (int made = 0; made < count; ++made) {
        const Ref<TrackMsg> message = SceneObject::Create("MsgTest")->AddComponent<TrackMsg>();
        message->isKept = true;
        // The words are made without their text, which StartSide fills in through Reword.
        message->trMsgA = message->AddWord("MsgA", {}, {-ANI_X, ANI_Y}, TINY_SCALE);
        message->trMsgB = message->AddWord("MsgB", {}, {ANI_X, -ANI_Y}, TINY_SCALE);
        // Held by the race's camera already, which then has room for it.
        if (const Ref<CarCamera> camera = RaceContext::Running()->RaceCamera())
            message->Owner()->SetParent(camera->Owner());
        message->Owner()->SetActive(false);
        sideMessages.push_back(message);
    }
}

void TrackMsg::ShowSide(const char* upper, const char* lower, bool isRight) {
    // The pool has no other record of use: StartSide activates a message and End deactivates it.
    const auto free = std::ranges::find_if(
        sideMessages, [](const Ref<TrackMsg>& message) { return message && !message->Owner()->ActiveSelf(); });
    if (free != sideMessages.end()) return (*free)->StartSide(upper, lower, isRight);
    const Ref<TrackMsg> message = SceneObject::Create("MsgTest")->AddComponent<TrackMsg>();
    // Set before StartSide, which may call End at once. The new message then stays in the pool,
    // hidden, instead of being destroyed.
    message->isKept = true;
    std::erase_if(sideMessages, [](const Ref<TrackMsg>& kept) { return !kept; });
    sideMessages.push_back(message);
    message->StartSide(upper, lower, isRight);
}

void TrackMsg::Slide() {
    timeAni += Time::UnscaledDelta();
    if (timeAni >= ANI_TIME) return End();

    const auto eased = [this](float start) {
        return MathV::RATE_DEC(Math::Clamp01((timeAni - start) / ANI_BOUNCE_TIME));
    };
    // Each easing covers half of the way, one at the start and one from ANI_OUT_TIME. If RATE_DEC
    // runs from 0 to 1, the rate is 0.494 at 0.3 seconds and 0.506 at 1.3, so between them the
    // word only creeps from x 0.125 to -0.125.
    const float rate = (eased(0) + eased(ANI_OUT_TIME)) / 2 * ANI_BOUNCE_RATE + timeAni / ANI_TIME * ANI_LINEAR_RATE;
    const Vector3 position(Math::Lerp(ANI_X, -ANI_X, rate), ANI_Y, 0);
    trMsgA->SetLocalPosition(position);
    // The second word takes the negated position, so the two cross in the middle, one above the
    // other.
    trMsgB->SetLocalPosition(-position);
}

namespace {

// The comma expression sets the hook while the program's globals are initialised, and the flag
// exists only to give that assignment a place to run.
const bool hooked = (carEffectHooks.sideMessage = &TrackMsg::ShowSide, true);

}  // namespace
