#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/TableEnums.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"
#include "track/CarEffects.h"
#include "wire/Forward.h"
#include "wire/TimeStamp.h"

class CarDriving;
class CarVoice;
class RaceContext;
class SkidMark;
class Track;
struct AbaloneInfo;

/// One of a car's four wheels. Its object's scale is its radius.
struct Wheel {
    static void Describe(Type<Wheel>& type);

    void Prepare(int index);
    /// The point of the tyre that lies in that direction from the hub.
    Vector3 CalcSurfacePos(Vector3 carVerDown) const { return transform->Position() + carVerDown * radius; }

    Ref<SceneObject> transform;
    bool steering = false;
    bool isRight = false;
    Vector3 originLocal;
    Vector3 dirPlaneFromCenter;
    float radius = 1;

    TimeStamp timeToContact{true};  ///< Since it came down from a long flight.
    bool isContact = false;
    bool isContactEffect = false;  ///< Its next touch counts as a landing.
    Ref<SkidMark> skidmark;
    Vector3 cachedPosition;
};

/// The motion model of one car. It is kinematic: the car keeps its own velocity, and each frame `CarDriving` runs the
/// stages that integrate it against the track. "Abalone" is the game's word for a roll-over.
///
/// The car's object points where the car steers; below it "DriftPivot" turns body and wheels by the drift angle.
/// Metres, seconds and degrees throughout, but for names with "Km", which are km/h.
class CarPhysic : public Component {
public:
    using StatList = Tolvenmark::Dictionary<Tolvenmark::ECarFinalStatType, float>;

    static constexpr float MeterSec2KMeterHour = 3.6f;
    static constexpr float KMeterHour2MeterSec = 0.2777778f;
    static constexpr float GRAVITY = 11;
    static constexpr Vector3 GRAVITY_VECTOR{0, -GRAVITY, 0};
    static constexpr float MAX_STEERING = 8;
    static constexpr float DRIFT_VISUAL_ANGLE = 70;
    static constexpr float FORWARD_FRICTION = 0.0067f;
    static constexpr float FENCE_FRICTION = 0.01f;
    static constexpr float SIDE_FRICTION_BOOSTING_RATIO = 1.5f;
    /// Side speeds that start and end a drift: x without the booster, y with it.
    static constexpr Vector2 START_DRIFT{0.5f, 1};
    static constexpr Vector2 END_DRIFT{3, 2};

    static constexpr float HIT_SOUND_SPD = 8;
    static constexpr float HIT_SOUND_SPD_INVERT = 0.125f;
    static constexpr float HIT_SOUND_SPD_POLICE = 4;
    static constexpr float HIT_SOUND_SPD_INVERT_POLICE = 0.25f;

    static constexpr float SPD_FOR_ABALONE = 36;
    /// A fence hit and a car hit this close together multiply the impact.
    static constexpr float STRONG_HIT_TIME_FOR_ABALONE = 0.25f;
    static constexpr float STRONG_FOR_ABALONE = 6;
    static constexpr float STRONG_FOR_ABALONE_ESCAPE_CAR = 12;
    static constexpr int MAX_LV_ABALONE = 6;
    static inline int lvAbalonePreset = MAX_LV_ABALONE;

    static void Describe(Type<CarPhysic>& type);

    // Stats and placing

    void SetStat(const StatList& statList);
    void SetStat(Tolvenmark::ECarFinalStatType type, float value);
    /// `partList` and `dicAffinityLv` may be null.
    void SetAbility(const Tolvenmark::VCarInfo& carInfo,
                    const Tolvenmark::RecordList<Tolvenmark::VPartBaseInfo>* partList,
                    const Tolvenmark::Dictionary<int16_t, int16_t>* dicAffinityLv, int16_t accountLv);
    /// A `speedRatio` or `anotherRatio` of 0 scales nothing.
    void SetAbilityAI(float ratio, float speedRatio, float anotherRatio);
    void SetAbilityTraffic(float trackRatio, float levelRatio);
    void SetPos(Vector3 position);
    void Reset();

    // The driver's input, besides `steering`, for this frame only

    void Accel();
    void Break();

    // The stages, in a frame's order

    void OnSimulate();
    void OnFence();
    void OnCheckHit();
    void OnContact();
    void OnBooster();
    void OnSuspension();
    void OnWheel();
    void OnFinalize();

    // Ground events, which a ghost replays

    void OnWheelContact(Wheel& wheel);
    void OnAirEvent();
    void OnHitGround();

    /// The share of a hit that a car of the first power takes.
    static float CalcDmgRate(float power, float oppPower);

    // Roll-over

    static int GetAbaloneLv(float dot);
    /// Plans a roll-over of so many turns, and hands it to the ghost or the peers.
    void StartAbalone(int lvAbalone, bool isTraceCarHit);
    /// Replays one, unless it is old or another is running.
    void StartAbalone(const AbaloneInfo& info);
    /// Runs in place of the stages while `isAbalone`.
    void OnAbalone();

    // Booster

    void BeforeStartBooster();
    void SetBoosterTimeByLifeTime(float lifeTime);
    /// The seconds left while the booster burns, else 0.
    float BoosterTime2LifeTime() const { return isBooster ? BoosterSeconds() : 0; }
    void HitBoosterCar(bool replay);

    /// Shows the effect above every wheel, with options counted up from the given one.
    void SmokeWheels(const CarEffect& smoke, int firstOption = 0) const;
    /// Has the car's look bring the wheels' rain spray in line with contact and booster.
    void RefreshSpray(bool forceRemove) const;

    // The car model

    Ref<SceneObject> body;
    std::array<Wheel, 4> wheels;  ///< Front left, front right, rear left, rear right.
    Bounds bounds;
    int idxMaterialBackLight = 0;
    int idxMaterialBackLightSD = 0;
    Vector3 headLight{0.75f, 0.7f, 2.04f};
    Vector3 backLight{0.67f, 0.82f, -2.23f};
    Vector3 sirenPos;
    float max_suspension = 0.2f;

    Vector3 centerWheels;
    float radiusAbout = 0;
    float scalar2Angle = 0;  ///< Degrees of wheel spin a metre.
    float hHalfWithWheels = 0;
    float vHalfWithWheels = 0;

    // Stats

    float accelAbility = 1;
    float handlingAbility = 1;
    float maxSpdKm = 240;
    float accel = 25;
    float handling = 1;
    float power = 0;
    float sideFrictionNoBoosting = 0.03f;
    float maxScalarForSteering = 34;
    float boosterSec = 5;
    float boosterExtraSec = 1;
    float maxSpdKmBoost = 100;
    float accelBoost = 10;
    float startBoosterSec = 2;

    // Motion

    float steering = 0;
    Vector3 spd;
    Vector3 prevSpd;
    float spdKm = 0;
    float prevSpdKm = 0;
    float scalarForward = 0;
    bool isAccelate = false;
    float moveY = 0;
    Vector3 upGround;

    int numContact = 0;
    bool isContact = false;
    uint8_t recentJumpRate = 0;
    TimeStamp timeToAir{true};

    bool isDrift = false;
    bool contact2Drift = false;  ///< The next landing starts a drift.
    float driftRate = 0;         ///< Side speed over forward speed; negative when sliding to the right.
    float driftAngle = 0;
    float prevScalarSide = 0;
    float curSideFriction = 0;
    float startDrift = START_DRIFT.x;
    float endDrift = END_DRIFT.x;

    /// The body's top is a mass on springs: where it is, its own velocity, and the one it shares with the car.
    Vector3 freeTop, inertiaTop, forwardTop;
    std::array<float, 4> additionalSuspension{};
    float angleWheel = 0;
    bool exclusiveGhost = false;  ///< A ghost that is watched alone smokes and skids like a racer.

    // Hits

    float sizeBounds = 1;  ///< Scales the hit shape, which grows in when the car comes into view.
    float hitSoundSpd = HIT_SOUND_SPD;
    float hitInvSoundSpd = HIT_SOUND_SPD_INVERT;
    Vector3 pushByFence;  ///< The outward normal of the fence that the nose presses on.
    TimeStamp timeToHitFence{true};
    TimeStamp timeToHitCar{true};  ///< Since it took more than half of a hit.
    TimeStamp timeToHitTraceCar{true};

    bool enableAbalone = true;
    bool isAbalone = false;
    float enableAbaloneTime = -100;
    int idAbalone = -1;
    std::vector<Vector3> scenarioAbalone;  ///< For each hop: start in level time, duration, height.
    std::vector<Vector3> endPosAbalone;

    // Booster

    bool isBooster = false;
    bool isStartBooster = false;
    float boosterFilled = 0;      ///< The gauge, from 0 to 1 of `boosterSec`.
    float boosterAdditional = 0;  ///< Seconds beyond a full gauge.
    float elapsedBooster = 0;
    float boosterRecover = 0;  ///< Seconds that a pickup still has to pour in.

    Ref<Track> track;
    Ref<RaceContext> race;  ///< Handed over by the car's driving; empty outside a race.
    Ref<CarDriving> driving;
    Ref<CarVoice> sound;
    Ref<SceneObject> driftPivot;

private:
    /// Below this forward speed the car counts as standing.
    static constexpr float STANDING_SPD = 0.1f;

    struct Stance;
    struct FenceCorner;
    struct Capsule;

    void OnCreate() override;
    void OnBegin() override;

    SceneObject& Car() const { return *Owner(); }
    void Move(Vector3 by) { Car().SetLocalPosition(Car().LocalPosition() + by); }
    void Yaw(float degrees);
    bool IsAudible() const;
    float GroundHeight(Vector3 point) const;
    const CarEffect& RoadSmoke() const;
    void _HandlePenaltyBySpdAccel();

    void DriveOnGround();
    void ApplyRollingFriction(Vector3& forwardPart) const;
    void UpdateDrift(Vector3& sidePart, Vector3& rest);

    Stance FollowRoad();
    std::optional<Stance> TestWheels();
    void Stand(const Stance& stance);
    void Touch(Wheel& wheel);
    void OnAir();

    void MoveTop(Vector3 up, Vector3 right);
    void LimitTopTravel(Vector3 up, float offset);
    void TiltBody(Vector3 up, Vector3 top, float lift);
    void RightBodyInAir(float lift);
    bool WantsSmoke(float earlierSpdKm) const;
    void UpdateSkidMarks(bool drifting);

    FenceCorner ProbeFence(Vector3 corner, float side) const;
    bool PushInside(const FenceCorner& corner, float side);
    void TurnFromFence(const FenceCorner& corner, Vector3 middle, float side);
    float RubOnFence(Vector3 fenceDirection, float side);
    void CrashIntoFence(Vector3 towardFence, float impact, bool frontHit);
    void CheckClosePass(const FenceCorner& rear, Vector3 roadMiddle, Vector3 bodyForward, float side);
    void EmitFenceSparks();

    bool OnCheckHit(CarPhysic& opp);
    Capsule CalcCenter() const;
    float _cals_dmg_rate(const CarPhysic& opp) const;
    void GiveWay(const CarPhysic& opp, Vector2 contact, Vector2 push, float share, float frontness);
    float ExchangeSpeed(CarPhysic& opp, Vector2 normal, float share);
    void PlayHit(CarPhysic& opp, Vector3 impact);
    void ReportHit(CarPhysic& opp, Vector2 contact, float impactSpd);
    void CheckAbalone(CarPhysic& opp, float rateDmgThis, float rateDmgOpp, float bouncePower);
    float CombinedHitFactor() const;

    void LeaveGroundTumbling();
    void PlanHops(int level);
    void PlanLandings(int level, int& idx, float& rate);
    void PlanTumble(int level, int idx, float rate);
    void StageAbalone(bool isTraceCarHit);
    void HandOnAbalone(int level);
    void BeginFirstHop();
    void BeginNextHop();
    void PlaceInHop(float progress);
    void ShowTumble() const;
    void EndAbalone();
    Quaternion TumbleAt(float progress) const;
    Vector3 LowestCorner(Quaternion rotation) const;
    void _CalcMinHeightAbalone();
    Vector3 _GetContactPos() const;

    float BoosterSeconds() const { return boosterFilled * boosterSec + boosterAdditional; }
    void _BoosterRecover();
    void _BoosterOn();
    void _BoosterOff();
    void ZoomCamera(float remaining) const;
    void ShowBooster(float remaining) const;

    Vector3 sparkEdge;
    int sparkCounter = 0;

    float startAbalone = 0;
    float timeLengthAbalone = 0;
    size_t idxScenarioAbalone = 0;
    Vector3 startPosAbalone;
    float rotAbalone = 0;
    Vector3 axisAbalone = Vector3::Right;
    Quaternion startRotAbalone, endRotAbalone;
    float startHeightAbalone = 0;
    float endHeightAbalone = 0;

    CarEffect boosterFlame;
    int boosterFlameOption = 0;
    /// The name that a wheel's skid mark takes, written here with room for any car's.
    std::string skidMarkName;
    float boosterCoverLength = 2;
};
