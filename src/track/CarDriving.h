#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "track/GhostRecord.h"
#include "wire/VEventBuff.h"

class CarPhysic;
class CarFade;
class CarLook;
class CarVoice;
class CarriedItem;
class HandleInput;
class LensFlare;
class RaceContext;
class Track;
class CarCamera;
enum class DropItemType : int32_t;

/// Drives one car of a race. Its identity says who steers: a finger, the AI, a peer's messages, a recording, the
/// fleeing criminal or traffic. Each frame it runs that driver, then the stages of the car's `CarPhysic`, and keeps
/// the car's place on the track and its laps. `Init` leaves it disabled; the race enables it.
class CarDriving : public Component {
public:
    NESTED_ENUM(Identity, int32_t, Control, AI, FromNet, Ghost, Criminal, Traffic);
    using NetDrive = ::NetDrive;

    /// Every racer's acceleration and top speed until the start signal.
    static constexpr float WARMING_ACCEL = 30;
    static constexpr float WARMING_SPD_KM = 200;
    static constexpr float WARMING_SPD = 55.555553f;
    static constexpr float ACCEL_PENALTY_AUTO_DRIVING = 0.9f;
    static constexpr float HANDLE_PENALTY_AUTO_DRIVING = 0.75f;
    /// The catch-up rule between live players: the share of acceleration lost for 100 m of lead, and its limit.
    static constexpr float ACCEL_PENALTY_PVP_100_METER = 0.35f;
    static constexpr float ACCEL_PENALTY_PVP_MAX = 0.6f;
    static constexpr Vector3 LADEN_POS{0, 2.2f, -1.3f};
    static constexpr float LINE_WIDTH = 4.2f;

    static void Describe(Type<CarDriving>& type);

    /// `forward` is the start place in metres from the start line, negative behind it.
    void Init(RaceContext& race, int16_t carID, const std::string& carName, Identity identity, bool isMyTeam,
              float forward, float height);
    void InitNet(int hostID, bool sendToNet);
    void ControlByAI();
    void ControlBySelf();

    void Tick() override;
    void LateTick() override;

    // Standing

    /// Changes the lap with all that follows from it: lap times, the finish, a tag-out.
    void SetLaps(int value);
    float GetTotalMeter() const;
    /// Negative when this car is further into the lap.
    int CompareTo(const CarDriving& others) const;
    /// Negative when this car leads the race. Two finished cars each claim the lead, so this is no order to sort by.
    int CompareRaceTo(const CarDriving& others) const;
    /// Metres from the centre line, positive to the right.
    float GetLine() const;
    bool IsTraceCar() const;

    // Sight and sound

    /// The windows are sample indices, both exclusive, and may wrap past the start line.
    void CheckVisualSection(int start, int end);
    void CheckSoundSection(int start, int end);
    void OnVisualSection();
    Vector3 CarToViewportPoint() const;
    Vector3 GetViewportPos(Vector3 offset) const;
    void SetTransparent(float alpha);
    /// Behind the loading screen, for a car that may fade in the race.
    void PrepareFade();
    /// Takes the car out of the race within a second.
    void FadeOut();
    void OnDrawEditorView() const;

    // Booster

    void FireBoost(bool isStartBooster);
    void FireStartBoost();
    void SetBoosterVal(float ratio);
    void EndBoost();
    /// Starts the routines that ease a boost out, which then wait for its end: behind the loading screen, so that
    /// ending a boost in a race starts nothing.
    void PrepareBoost();

    // Police chase and traffic

    void InitCriminal();
    /// `middle` weighs the sum of the criminal's fast and slow speeds: 0.5 keeps pace on average.
    void InitPolice(float middle);
    void ProtectCriminal();
    bool IsProtectCriminal() const { return Time::Level() < protectCriminal; }
    void Laden(DropItemType ladenItem);
    void StolenBy(Ref<CarDriving> thief);

    // Live races

    /// Takes a drive state or a roll-over, read from behind the action's id. Drops what is malformed.
    void InterpretFromNet(Tolvenmark::VEventBuff& buff, uint8_t actionId);
    void InterpretFromNet(const NetDrive& net);
    void SendAbalone(const AbaloneInfo& info);
    /// The remote player paused, or came back.
    void Sleep();
    void WakeUp();
    void TagOut();

    // Ghosts

    void PrepareRecord();
    void StartRecord();
    /// Null when the car was not recording.
    std::shared_ptr<Tolvenmark::VEventBuff> EndRecord();
    /// One replayed frame; true while the record lasts.
    bool ReplayUpdate();

    /// A driver for developers, which no identity uses.
    void _update_keyboard();

    Ref<Track> track;
    Ref<RaceContext> race;
    Ref<CarCamera> cam;
    Ref<CarPhysic> physic;
    Ref<CarVoice> sound;
    Ref<CarLook> render;
    Ref<CarFade> transparent;
    Ref<CarriedItem> laden;

    Identity identity = Identity::Control;
    bool isMyTeam = false;
    bool isRacer = false;
    int uid = -1;
    std::string strUid = "-1";
    int16_t carID = -1;

    int idxTrk = 0;
    float rateTrk = 0;
    float meter = 0;
    int laps = 0;                ///< 1 on the first lap, 0 before the start line.
    bool enableNextLap = false;  ///< Armed on the far side of the lap, so that reversing over the line gains nothing.
    int posAll = 0;              ///< Its place among all cars, by metres into the lap, from 0.
    int posRacer = 0;            ///< Its place in the race, from 0.
    bool fixPosRacer = false;    ///< It has finished.
    float finishTime = -1;
    float penaltyRatio = 1;  ///< Scales the top speed of a rival AI as the laps go by.

    bool visualSection = true;
    bool enableCinema = false;
    bool isGhostMode = false;  ///< Other cars pass through it.
    bool physicSimulate = true;
    bool isVirtualDrive = false;  ///< Traffic out of sight slides along its lane.
    bool tagoutBreaking = false;
    Ref<CarDriving> nextTagin;
    float ghostAlpha = 1;

    float boosterVal = 0;  ///< 1 while the booster burns, then down to 0 within a second.
    Ref<LensFlare> flareForBoost;

    float originPower = 0;
    float spdKmCriminalA = 0, spdKmCriminalB = 0;
    float accelCriminalA = 0, accelCriminalB = 0;
    float criminalProofreading = 0;  ///< 0 at the fast end of the criminal's speed wave, 1 at the slow end.

    int hostID = 0;
    bool sendToNet = false;
    bool mustSendLaps = false;
    bool mustSendPosSync = false;
    bool isHitForNet = false;
    bool netSleep = false;
    bool trustNet = true;
    bool netDisconnected = false;
    /// Gets this car's messages, late and with losses, in place of the server: for trying a live race on one device.
    Ref<CarDriving> simulateNetTarget;

    int replayIdx = 0;
    bool isRecording = false;
    bool isPlayingGhost = false;
    GhostRecord ghost;  ///< Being written, or being replayed.

private:
    /// Made with the room that the record takes as the race is prepared, and filled and handed out at its end.
    std::shared_ptr<Tolvenmark::VEventBuff> recordRoom;

    using UpdateDriving = void (CarDriving::*)();
    using SharedState = std::shared_ptr<NetDrive>;
    static constexpr float PROOFREADING_EULER_TIME = 0.25f;
    static constexpr float SEND_GAP = 0.1f;

    void OnCreate() override;
    void OnBegin() override;

    SceneObject& Car() const { return *Owner(); }
    void SetIdentity(Identity value);
    void SetDriverAbility(float handlingAbility, float accelAbility);
    void PlaceOnGrid(float forward, float height);
    void RunStages();
    void LocateOnTrack();
    void PlaceShadow();
    void CountLaps(int previousIdx);
    Routine _FadeOut();

    void _update_ai();
    bool IsHoldingBack() const;
    bool WantsBooster() const;
    void AimAtBestLine();
    void AvoidCars();
    bool _found_predict_hit(const CarPhysic& opp);
    void _trace();

    void _update_control();
    void _trace_by_handle();
    void ShowBoostOnCamera(bool isStartBooster);
    void CheckExtremeAccel();
    /// Each frame, as long as the car is active: the booster's hold on the drift eases from 1 to 0 over a second, and
    /// the lava of the last boost fades, each from the end of a boost on.
    Routine RecoverDriftVal();
    Routine EndMagmaEffect();
    void StepDriftRecovery();
    void StepMagmaFade();

    void _update_criminal();
    void PushCriminalAhead();
    Routine TwinkleCriminal();
    void _update_traffic();
    void FeelMagnet();
    void ScheduleLineChange();
    void ChooseLine(float leftWidth, float rightWidth);
    void StartVirtualDrive();
    void OnVirtualDrive();
    void EndVirtualDrive();

    void _SendToNet();
    void FillState();
    Routine _SendToSimulateNetTarget(NetDrive net);
    Routine _SendToSimulateNetTarget(AbaloneInfo info);
    bool IsPlausible(const NetDrive& net) const;
    void SyncPosition(const NetDrive& net);
    void Enqueue(const NetDrive& net);
    void _refresh_net();
    Vector3 NetVelocity(float now) const;
    void _update_from_net();
    void FollowStates(float now);
    void FollowBooster(float now);

    void _recording();
    void _load_from_buff();
    void _update_ghost();
    void _update_ghost_alpha();
    void ReplayEvents(float elapsed);
    void ReplayToggle(uint8_t change);
    void ReplayPosition(float elapsed);
    void ReplayHeading(float elapsed);
    void ReplayDriftAngle();

    void DropIn(CarDriving& next) const;
    void AnnounceTagIn(CarDriving& next) const;
    Routine _OnTagOut();

    UpdateDriving _update = nullptr;
    float elapsedGhost = 0;

    float zigzagBeforeGo = 0;
    bool aiAccel = true;
    Vector2 posThis;
    float timeConflict = std::numeric_limits<float>::max();
    Vector2 shunConflict, shunLast;
    Vector3 traceTarget;
    float steeringRate = 0;

    Ref<HandleInput> handle;
    Vector3 handle_center, handle_right, handle_wanted, handle_offset;
    bool createdBoostEffect = false;
    RoutineHandle recoveryRoutine, magmaFadeRoutine;
    /// Where the easing is: at 0 when there is none. The step of the frame that ends a boost is taken at once.
    float recoveryRatio = 0;
    int64_t recoveryFrame = -1;
    bool isMagmaFading = false;
    float magmaFaded = 0, magmaBurnt = 0;
    int64_t magmaFrame = -1;

    float timeCriminal = 0;
    float protectCriminal = 0;
    float targetLine = LINE_WIDTH / 2;
    float nowLine = LINE_WIDTH / 2;
    float timeToChangeLine = 0;

    float timeSend = 0;
    NetDrive _net;
    Tolvenmark::VEventBuff sendBuff;
    std::vector<SharedState> _netWaiting;  ///< By rising time.
    SharedState _netPrev, _netRecent;
    float _netGap = SEND_GAP;
    float timeRecent = 0;
    Vector3 _posNow, _posCorrect;

    size_t idxToggles = 0, idxBooster = 0, idxAbalone = 0, idxBoosterItem = 0;
    bool firstRecvGhostPos = true;
    float lastEulerY = 0;
    float savedEulerY = 0;
    float timeDriftChanged = PROOFREADING_EULER_TIME;
    bool toggleContact = false, toggleDrift = false, toggleBoost = false, toggleAbalone = false;
};
