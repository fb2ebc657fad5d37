#pragma once

#include <deque>

#include "ui/Page.h"
#include "ui/tween/Tweens.h"
#include "wire/PvpRecords.h"

class AudioSource;
class GridLayout;
class Stamp;
class UIBarEffector;
class UIEltRaceResult;
class UIRaceResultPolice;
class UIRaceResultReward;
class UIRaceResultTitle;
struct RaceGains;
struct RaceResultInfo;

/// The page on which every race ends. Whoever opens it calls one setter straight away; the page then reveals its bars
/// from the top down, and each counts its numbers up as it appears. An item list may be null, and is only lent for the
/// call.
class PageRaceResult : public Page {
public:
    using Car = std::shared_ptr<Tolvenmark::VCarInfo>;
    using Items = Tolvenmark::RecordList<Tolvenmark::VItemInfo>;
    enum Announce { LevelUp, MissionComplete, NewRecord };
    enum StampID { LevelUpStamp, GoalStamp, ChaseStamp };

    static void Describe(::Type<PageRaceResult>& type);

    void SetNormal(int rank, Car infoCar, float recordSec, float recordBest, const Tolvenmark::VItemList* vItemList,
                   int getGold, int rankGold);
    void SetNormal(int rank, Car infoCar, float recordSec, float recordBest, const RaceGains& gains, int rankGold,
                   int missionGold, int trophy, bool isLevelUp);
    void SetPVP(const Tolvenmark::PvpResultMap& dicResult, const Tolvenmark::VItemList* listItems);
    void SetGrandPrix(const RaceResultInfo& resultInfo, int totalScore, const Tolvenmark::VItemList* listItems);
    void SetWorldGPTag(const RaceResultInfo& resultInfo, float totalRecord, float totalRecordBest,
                       const Tolvenmark::VItemList* listItems);
    void SetPolice(uint8_t star, Car infoCar, float record, const Items& vItemList);
    void SetPolice(uint8_t star, Car infoCar, float record, const Items& vItemList,
                   const Tolvenmark::VCarInfo& infoEscapeCar, uint8_t abaloneCnt, float dist);
    void SetClanBattle(const RaceResultInfo& result, float recordBest);

    void RestartRace();
    void GoMain();

    void FireStamp(StampID id, float delay);
    /// The voices are played one after another.
    void AddAnnounce(Announce voice) { announces.push_back(voice); }
    /// Only the first call counts, since several lines may show a record.
    void AnnounceNewRecord();

private:
    static constexpr std::array strAnnounce{"levelup", "missioncomplete", "newrecord"};

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    void AddTag();
    void SetLines(const RaceResultInfo& resultInfo, bool isScore);
    void checkAddAffinityPresent(const Tolvenmark::VItemList* listItems);
    void AddToReveal(const std::vector<Ref<UIBarEffector>>& bars);
    Routine StartTween();
    void StartFlashAnim();
    Routine ShowTrophy(int trophy, bool isLevelUp);
    Routine TweenCount(Ref<Text> txt, float end, float dur, UITweenCount::Type type);

    Ref<UITweenGroup> tweenGroup;
    Ref<Text> txtTitle;
    Ref<UIRaceResultTitle> uiTitle;
    Ref<RectTransform> trResultList;
    std::vector<Ref<UIEltRaceResult>> raceResults;
    Ref<UIRaceResultReward> uiResultGold;
    Ref<UIBarEffector> uiTrophy;
    Ref<SceneObject> objTrophyVal;
    Ref<SceneObject> scaleForRetry, scaleForScore, scaleForRecord, scaleForRecordBest;
    Ref<SceneObject> btnRetry;
    Ref<Text> totalScoreVal, totalRecordVal, totalRecordBestVal;
    Ref<UIRaceResultPolice> uiResultPolice;
    std::vector<Ref<Stamp>> stamps;
    Ref<GridLayout> raceResultGroup;

    std::vector<Ref<UIBarEffector>> uiEffectForPlay;  ///< In the order of their reveal.
    bool announceNewRecord = false;
    std::deque<Announce> announces;
    Ref<AudioSource> asAnnounce;
};
