#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TableEnums.h"
#include "race/RaceResult.h"
#include "track/RaceRules.h"
#include "wire/NetEnums.h"

namespace Tolvenmark {
struct VDictAffinityMissionInfo;
struct VDictSupportPoliceInfo;
struct VDictTrackInfo;
}  // namespace Tolvenmark

class Racer;
enum class DropItemType : int32_t;

/// What one race is made of, what the player collects in it, and how its finish is reported.
/// The setters throw `std::invalid_argument` for a track that the tables do not hold.
class RaceInfo : public RaceRules {
public:
    explicit RaceInfo(ERaceType type = ERaceType::Normal) : RaceRules{.type = type} {}
    explicit RaceInfo(const Tolvenmark::VDictAffinityMissionInfo& info);

    void SetTrack(int16_t id, ETrackDifficulty diff);
    void SetTrack(const Tolvenmark::VDictTrackInfo* info, ETrackDifficulty diff);
    void SetAILevel(float min, float max);
    /// -1 is the usual count. Fewer come out at night.
    void SetTraffic(int count);
    void SetCriminal(int16_t npcID);
    void SetBonusinfo(Tolvenmark::ERaceBonusType bonusType, int16_t count, int gold, int blue);
    /// The cars that the player has selected for this race type.
    void SetRacer();
    void SetRacer(int64_t uid) { SetRacer(std::vector{uid}); }
    void SetRacer(const std::vector<int64_t>& selCarList);
    void SetRacerP2P();

    static int GetMaxRacer(ERaceType type, bool onlyMine);
    int GetMaxRacer(bool onlyMine) const;
    /// The stage of a story's chase.
    static Tolvenmark::VDictSupportPoliceInfo MakePoliceInfo(const Tolvenmark::VDictAffinityMissionInfo& missionInfo);

    ERaceType RaceType() const { return type; }
    bool isTagRace() const;
    bool isRaceWithAllMyCars() const;
    bool isStoryRace() const { return storyMissionInfo != nullptr; }
    bool isFinished() const;
    bool IsNight() const { return difficulty == ETrackDifficulty::Night || difficulty == ETrackDifficulty::NightRain; }
    bool IsRainy() const { return difficulty == ETrackDifficulty::Rain || difficulty == ETrackDifficulty::NightRain; }
    /// The player starts from the front of the grid.
    bool IsReversePos() const;
    /// Null without racers.
    std::shared_ptr<Racer> myRacer() const;
    DropItemType GetDropItemType() const;
    const Tolvenmark::VDictTrackInfo* GetTrackInfo() const { return trackInfo; }
    float GetTrackRatio() const { return trackRatio; }
    std::string GetSceneName() const { return trackName + (IsNight() ? "(Night)" : ""); }

    void HitGroundGold(int value);
    void HitGroundBlue(int value) { getGroundBlue += value; }
    void HitBonusCar(DropItemType itemType);
    void AbaloneByMe() { ++myAbaloneCnt; }

    /// `listLapTime` holds the clock at the end of each lap; `totalDist` is one lap's metres.
    void Finish(float recordSec, const std::vector<float>& listLapTime, float totalDist) const;
    RaceResultInfo GetRaceResultInfo(float recordSec, const std::vector<float>& lapTimes, float totalDist) const;
    void Restart() const;

    std::vector<std::shared_ptr<Racer>> racer;  ///< A slot may be empty.
    float trackRatio = 1;
    float aiLevelMin = 0, aiLevelMax = 1;
    int trafficCarCnt = 0;
    Tolvenmark::ERaceBonusType bonusCarType = Tolvenmark::ERaceBonusType::None;
    int16_t bonusCarCnt = 0;
    bool thunderCar = false;
    int groundGold = 0, groundBlue = 0;
    int16_t suggestID = 0;
    int suggestGoalVal = 0;
    int getGroundGold = 0, getGroundBlue = 0;
    int16_t getBonusCarCnt = 0;
    int myAbaloneCnt = 0;
    const Tolvenmark::VDictAffinityMissionInfo* storyMissionInfo = nullptr;
    std::vector<float> bestLapTime;

private:
    void MakeOwnRacer(int slot, int64_t uid);
    void MakeRival(int slot, int16_t avoidColorID);
    void ShowLocalResult() const;
    void FinishStory(uint8_t rank, float recordSec) const;
    void FinishChase(float recordSec) const;
    void ReportPvP() const;
};
