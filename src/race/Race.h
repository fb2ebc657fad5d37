#pragma once

#include "data/TableEnums.h"
#include "engine/scene/Component.h"
#include "net/NetEnums.h"
#include "wire/Forward.h"

class CarDriving;
class DropItemMgr;
class GoldMeasure;
class Handle;
class IntroduceTag;
class Laps;
class Minimap;
class RaceInfo;
class RacerList;
class RecordTime;
class TrackCamera;
struct RaceResultInfo;
struct ReplayBaseInfo;

namespace Tolvenmark {
struct VDictSupportPoliceInfo;
}

/// Runs a race, from its start to its result.
class Race : public Component {
public:
    static constexpr uint8_t ACTION_ID_DRIVING = 0;
    static constexpr uint8_t ACTION_ID_SYNC_TIME = 1;
    static constexpr uint8_t ACTION_ID_ABALONE = 2;
    static constexpr int MAX_SOUND_START_BOOST = 3;

    static void StartRace(int16_t trackID, Tolvenmark::ETrackDifficulty diff, Tolvenmark::ERaceBonusType bonusCarType,
                          int16_t bonusCarCnt, int32_t groundGold, int32_t groundBlue, int16_t sSuggestID,
                          int32_t nSuggestValue, const std::vector<float>& bestLapTime);
    static void StartReplay(int16_t trackID, Tolvenmark::ETrackDifficulty diff);
    static void StartGrandPrix(int64_t gpUID);
    static void StartWorldGrandPrix(const std::vector<float>& bestLapTime);
    static void StartClanGrandPrix();
    static void StartSupportPolice(int16_t policeID);
    static void StartClanBattle();
    static void StartPVPRace();
    static void StartPVPTagRace();
    static void AddReplay(int16_t trackID, uint8_t trackDiff, int64_t replayUID, const Tolvenmark::ByteList& replayData,
                          const std::string& nick, const std::string& countryCode, const std::string& profile);
    static void AddClanRaceReplay(const Tolvenmark::ByteList& replayData, const std::string& nick,
                                  const std::string& countryCode, const std::string& profile, bool isGhostRed);

    void SetP2PAllReady(float wait);
    void ReceiveAction(int32_t sender, const Tolvenmark::ByteList& bytes);
    void TraceCarFinish(bool success);
    RaceResultInfo GetRaceResultInfo() const;

    int IssueUID() { return ++issueUid; }
    void UnregisterCar(Ref<CarDriving> car);
    /// Places wrap around the ends of `sorted`.
    Ref<CarDriving> CarByOrder(int idx) const;
    void NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car);
    void AddTimer(float timeScale, const std::string& reason);
    void RemoveTimer(const std::string& reason);
    /// Whether a 3D title or the motion blur is showing.
    bool NeedsClearedDepth() const;
    void AddTimerDelayed(float timeScale, float lengthRealtime, float delay);

    /// The stage of the police chase, if there was one.
    static const Tolvenmark::VDictSupportPoliceInfo* SupportPoliceInfo();
    void DamageToEscapeCar(float dmg);
    void OnAbalone();

    static inline Ref<Race> single;
    static inline int idxSoundStartBoost = -1;
    static inline std::vector<std::shared_ptr<ReplayBaseInfo>> curReplays;
    static inline bool forceReplayThirdParty = false;

    std::shared_ptr<RaceInfo> curRaceInfo;
    std::shared_ptr<Tolvenmark::VEventBuff> replayForCaching;
    Ref<RecordTime> record;
    Ref<RacerList> racerList;
    Ref<TrackCamera> cam;
    Ref<Handle> handle;
    Ref<Laps> laps;
    Ref<Minimap> minimap;
    Ref<IntroduceTag> introduceTag;
    Ref<DropItemMgr> dropitems;
    Ref<GoldMeasure> goldCarMeasure;

    std::vector<Ref<CarDriving>> sorted;       ///< All cars, by metres into the lap.
    std::vector<Ref<CarDriving>> sortedRacer;  ///< The racers, in race order.
    std::vector<Ref<CarDriving>> ghosts;
    Tolvenmark::Dictionary<int32_t, Ref<CarDriving>> racerByID;
    Ref<CarDriving> traceCar;
    Ref<CarDriving> criminalCar;
    int issueUid = -1;

    bool ready = false;
    bool isGo = false;
    bool enableCinema = true;
    bool isNight = false;
    bool isRainy = false;
    bool isPoliceSupport = false;
    bool arrested = false;
    bool stopTraffic = false;
    float magnetForLaden = 0;

    int64_t serverGoTime = 0;
    bool syncServerTime = false;
};
