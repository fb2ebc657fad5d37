#pragma once

#include "data/TableEnums.h"
#include "engine/scene/Component.h"
#include "net/NetEnums.h"
#include "wire/Forward.h"

class RaceInfo;
class RacerList;
class RecordTime;
struct RaceResultInfo;

/// Runs a race, from its start to its result.
class Race : public Component {
public:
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

    static inline Ref<Race> single;
    static inline bool forceReplayThirdParty = false;

    std::shared_ptr<RaceInfo> curRaceInfo;
    std::shared_ptr<Tolvenmark::VEventBuff> replayForCaching;
    Ref<RecordTime> record;
    Ref<RacerList> racerList;
};
