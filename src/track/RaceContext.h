#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CarCamera;
class CarDriving;
class HandleInput;
enum class DropItemType : int32_t;
struct RaceRules;
struct ReplayBaseInfo;
namespace Tolvenmark {
struct VDictSupportPoliceInfo;
}  // namespace Tolvenmark

/// The race clock as its board shows it, digit by digit.
struct ClockDigits {
    uint8_t lastMin = 0, lastSec10 = 0, lastSec01 = 0, lastMil10 = 0, lastMil01 = 0;
};

/// What a car knows of the race it runs in, and what it tells the race. The race is one: it hands itself to each car
/// at spawn (`CarDriving::Init`). The facts are plain fields that the race keeps current, so a car reads them for
/// nothing each frame; what a car tells the race is a virtual call.
class RaceContext : public Component {
public:
    static constexpr uint8_t ACTION_ID_DRIVING = 0;
    static constexpr uint8_t ACTION_ID_SYNC_TIME = 1;
    static constexpr uint8_t ACTION_ID_ABALONE = 2;
    static constexpr int MAX_SOUND_START_BOOST = 3;

    /// The state of a police chase. It outlives the race, for the result page.
    struct CriminalCarRaceInfo {
        void Set(const Tolvenmark::VDictSupportPoliceInfo& stage);
        void SetMaxDistance(float dist) { maxDistEscapeCar = std::max(maxDistEscapeCar, dist); }

        std::shared_ptr<const Tolvenmark::VDictSupportPoliceInfo> dict;
        float maxDistEscapeCar = 0;
        uint8_t remainAbaloneCount = 3;
        float curHP = 0;
    };

    /// The race under way, for what is not handed one: the track and the looks. Empty outside a race.
    static Ref<RaceContext> Running() { return running ? running() : Ref<RaceContext>(); }
    /// Set by the race's own folder.
    static inline Ref<RaceContext> (*running)() = nullptr;

    // The race

    /// Null until the race has been described.
    virtual const RaceRules* FindRules() const = 0;
    const RaceRules& Rules() const { return *FindRules(); }
    /// The race clock: seconds since the start signal.
    virtual float RaceClock() const = 0;
    virtual const ClockDigits& ShownClock() const = 0;
    virtual Ref<CarCamera> RaceCamera() const = 0;
    virtual Ref<HandleInput> Steering() const = 0;

    // The cars

    int IssueUID() { return ++issueUid; }
    void UnregisterCar(Ref<CarDriving> car);
    /// Places wrap once around the ends of `sorted`, and of `sortedRacer`.
    Ref<CarDriving> CarByOrder(int idx) const;
    Ref<CarDriving> CarByRacerOrder(int idx) const;

    // What the cars tell the race

    /// The traced car began that lap.
    virtual void TraceCarLap(int lap) = 0;
    /// The player's team began a lap in that place, fired a booster, or hit something.
    virtual void SuggestLap(int lap, int place) = 0;
    virtual void SuggestBoost(int lap) = 0;
    virtual void SuggestHit(Tolvenmark::ESuggestType type) = 0;
    /// The delay is game time.
    virtual void AddTimerDelayed(float timeScale, float lengthRealtime, float delay) = 0;
    virtual void DamageToEscapeCar(float dmg) = 0;
    /// The criminal rolled over.
    virtual void OnAbalone() = 0;
    /// The traced car rolled another over.
    virtual void AbaloneByMe() = 0;
    /// A car of the player's team took over from `from`, which leaves.
    virtual void HandOver(Ref<CarDriving> from, Ref<CarDriving> to) = 0;
    virtual void HandOverNet(int32_t hostId, Ref<CarDriving> to) = 0;
    virtual void IntroduceTagIn(const std::string& carName, float delay, float seconds) = 0;
    /// What a bonus car carries of that kind.
    virtual Ref<SceneObject> LadenTemplate(DropItemType item) const = 0;
    /// The player took the load of a bonus car, which flies from `car` towards the player.
    virtual void TakeLaden(DropItemType item, const CarDriving& car) = 0;

    // The police chase

    /// The stage of the last chase; null before the first.
    static const Tolvenmark::VDictSupportPoliceInfo* SupportPoliceInfo() { return escapeCarRaceInfo.dict.get(); }
    static void SetSupportPoliceInfo(const Tolvenmark::VDictSupportPoliceInfo& stage) { escapeCarRaceInfo.Set(stage); }
    static float DistEscapeCar() { return escapeCarRaceInfo.maxDistEscapeCar; }
    static uint8_t EscapeCarAbaloneCnt();
    static float EscapeCarHPRatio();
    static uint8_t EscapeCarRemainCnt() { return escapeCarRaceInfo.remainAbaloneCount; }

    static CriminalCarRaceInfo escapeCarRaceInfo;
    static inline int idxSoundStartBoost = -1;
    static inline std::vector<std::shared_ptr<ReplayBaseInfo>> curReplays;

    std::vector<Ref<CarDriving>> sorted;       ///< All cars, by metres into the lap.
    std::vector<Ref<CarDriving>> sortedRacer;  ///< The racers, in race order.
    std::vector<Ref<CarDriving>> ghosts;
    Ref<CarDriving> traceCar;
    Ref<CarDriving> criminalCar;

    bool ready = false;
    bool isGo = false;
    bool enableCinema = true;
    bool isNight = false;
    bool isRainy = false;
    bool isPoliceSupport = false;
    bool arrested = false;
    bool stopTraffic = false;
    float magnetForDrop = 0;
    float magnetForLaden = 0;

private:
    int issueUid = -1;
};

inline RaceContext::CriminalCarRaceInfo RaceContext::escapeCarRaceInfo;
