#pragma once

#include <array>
#include <memory>

#include "data/TableEnums.h"
#include "engine/math/Shapes.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "track/RaceContext.h"
#include "wire/Forward.h"
#include "wire/NetEnums.h"

class AudioSource;
class Booster;
class CarDriving;
class CriminalCarHP;
class Distance;
class DropItemMgr;
class GoldMeasure;
class GrandprixPos;
class Handle;
class Headup;
class HeadupRival;
class IntroduceTag;
class Laps;
class LensFlare;
class Light;
class MagnetOff;
class Minimap;
class NameTapes;
class Position;
class RaceInfo;
class Racer;
class RacerList;
class RawImage;
class RecordTime;
class SysMsgMgr;
class Text;
class TitleMsg;
class Track;
class TrackCamera;
class TrackEventMgr;
class TrackMsg;
class UIButton;
class UIRaceSuggest;
class UITweenGroup;
enum class DropItemType : int32_t;
struct RaceResultInfo;
struct ReplayBaseInfo;
struct ReplayInfo;
namespace Tolvenmark {
struct VDictCarInfo;
struct VDictSupportPoliceInfo;
}  // namespace Tolvenmark

/// Runs a race, from its start to its result. A static starter describes the race and loads its track; the track
/// brings in the scene "Race", whose controller takes the description over, builds the field, warms up and runs it.
/// It stays disabled, and so has no `Tick`, until the warm-up begins.
class Race : public RaceContext {
public:
    using ETrackDifficulty = Tolvenmark::ETrackDifficulty;

    static constexpr int MAX_SOUND_OVER_TAKING = 3;
    static constexpr int MAX_SOUND_FINISH = 3;
    static constexpr size_t MAX_CACHED_REPLAY = 8;
    /// The grid: metres from the track's start mark, rear to front.
    static constexpr std::array<float, 20> meterStart{-135, -120, -110, -100, -85, -75, -63, -48, -37, -23,
                                                      -9,   5,    15,   27,   40,  50,  65,  75,  88,  100};

    static void Describe(Type<Race>& type);

    // Starters

    static void StartTutorial();
    static void StartRace(int16_t trackID, ETrackDifficulty diff, Tolvenmark::ERaceBonusType bonusCarType,
                          int16_t bonusCarCnt, int32_t groundGold, int32_t groundBlue, int16_t sSuggestID,
                          int32_t nSuggestValue, const std::vector<float>& bestLapTime);
    static void StartReplay(int16_t trackID, ETrackDifficulty diff);
    static void StartGrandPrix(int64_t gpUID);
    static void StartWorldGrandPrix(const std::vector<float>& bestLapTime);
    static void StartPVPRace();
    static void StartPVPTagRace();
    static void StartClanGrandPrix();
    static void StartClanBattle();
    static void StartSupportPolice(int16_t policeID);
    static void StartStoryRace(int16_t id);
    static void LoadRaceScene();
    static bool IsNullRaceStartInfo() { return !raceStartInfo; }

    // Replays

    /// A uid of 0 or less drops the entry; the uid that is cached keeps it as it is.
    static void AddReplay(int16_t trackID, uint8_t trackDiff, int64_t replayUID, const Tolvenmark::ByteList& replayData,
                          const std::string& nick, const std::string& countryCode, const std::string& profile);
    static void AddClanRaceReplay(const Tolvenmark::ByteList& replayData, const std::string& nick,
                                  const std::string& countryCode, const std::string& profile, bool isGhostRed);
    static std::shared_ptr<ReplayInfo> GetReplay(int16_t trackID, uint8_t trackDiff);
    /// -1 when none is cached.
    static int64_t GetReplayUID(int16_t trackID, ETrackDifficulty trackDiff);
    void PrepareReplay();

    // The cars

    Ref<CarDriving> ghost() const { return ghosts.empty() ? Ref<CarDriving>() : ghosts.front(); }
    /// The player's racers other than the traced car, and their places in race order.
    int GetNumExtraCar() const;
    void GetOrderExtraCar(std::span<int> orders) const;
    void ChangeTraceCar(Ref<CarDriving> car);
    /// Metres from the start mark. A field too large for the grid is spread evenly over its length.
    static float GridMeter(int slot, int starters);

    // The finish

    /// Only the first call counts.
    void TraceCarFinish(bool success);
    RaceResultInfo GetRaceResultInfo() const;

    // Live races

    /// `wait` is real seconds until the warm-up.
    void SetP2PAllReady(float wait);
    void ReceiveAction(int32_t sender, const Tolvenmark::ByteList& bytes);
    void NetReplaceCarDriving(int32_t hostId, Ref<CarDriving> car);
    void HandOverNet(int32_t hostId, Ref<CarDriving> to) override;
    /// The seconds a real second by which a clock is moved that is `lag` seconds behind the admin's.
    static float SlewRate(float lag);
    void _OnProofreadingPVPAbility();

    // Time-scale requests: the game runs at the smallest one, and never above 1

    /// A reason that is filed already keeps its scale.
    void AddTimer(float timeScale, const std::string& reason);
    void ChangeTimer(float timeScale, const std::string& reason);
    void RemoveTimer(const std::string& reason);
    bool ExistTimer(const std::string& reason) const { return reasonableTimer.contains(reason); }
    std::vector<std::string> GetStoppedTimer() const;
    void AddTimer(float timeScale, float lengthRealtime);
    /// The delay is game time.
    void AddTimerDelayed(float timeScale, float lengthRealtime, float delay) override;
    void _OnTimer();

    // The police chase

    void DamageToEscapeCar(float dmg) override;
    void OnAbalone() override;
    uint8_t GetResultStar(float recordSec) const;

    // For the cars

    const RaceRules* FindRules() const override;
    float RaceClock() const override;
    const ClockDigits& ShownClock() const override;
    Ref<CarCamera> RaceCamera() const override;
    Ref<HandleInput> Steering() const override;
    void TraceCarLap(int lap) override;
    void SuggestLap(int lap, int place) override;
    void SuggestBoost(int lap) override;
    void SuggestHit(Tolvenmark::ESuggestType type) override;
    void AbaloneByMe() override;
    void HandOver(Ref<CarDriving> from, Ref<CarDriving> to) override;
    void IntroduceTagIn(const std::string& carName, float delay, float seconds) override;
    Ref<SceneObject> LadenTemplate(DropItemType item) const override;
    void TakeLaden(DropItemType item, const CarDriving& car) override;

    // Presentation

    /// Whether a 3D title or the motion blur is showing.
    bool NeedsClearedDepth() const;
    /// Aids for developers.
    static void ShadowOff_Debug();

    static inline Ref<Race> single;
    static inline std::shared_ptr<RaceInfo> raceStartInfo;
    /// Music and voices take turns from race to race; -1 until the first race draws them.
    static inline int raceMusic = -1;
    static inline int idxSoundFinish = -1, idxSoundOverTaking = -1;
    static inline std::vector<std::shared_ptr<ReplayBaseInfo>> clanRaceReplayList;
    static inline std::vector<std::shared_ptr<ReplayInfo>> replayList;  ///< Least recently used first.
    static inline bool forceReplayThirdParty = false;

    // Set in the scene

    Ref<TrackCamera> cam;
    Ref<Laps> laps;
    Ref<Handle> handle;
    Ref<Minimap> minimap;
    Ref<RecordTime> record;
    Ref<Booster> booster;
    Ref<Position> position;
    Ref<SceneObject> suggestPanel;
    Ref<GrandprixPos> grandprixPos;
    Ref<RacerList> racerList;
    Ref<NameTapes> nameTapes;
    Ref<SceneObject> btnMenu;
    Ref<Headup> headup;
    Ref<HeadupRival> rivalA, rivalB;
    Ref<TitleMsg> titleTiny, titleHuge;
    Ref<IntroduceTag> introduceTag;
    Ref<DropItemMgr> dropitems;
    Ref<UITweenGroup> introduce;
    Ref<RawImage> trackDiffIcon;
    Ref<Text> trackName;
    Ref<GoldMeasure> goldMeasure, goldCarMeasure;
    Ref<MagnetOff> magnetOff;
    Ref<CriminalCarHP> criminalCarHP;
    Ref<Distance> distance;
    Ref<SysMsgMgr> sysMsgMgr;

    // The race

    std::shared_ptr<RaceInfo> curRaceInfo;
    Ref<Track> track;
    Ref<Light> mainLight;
    Ref<TrackEventMgr> evtMgr;
    /// Shown at the end of each lap.
    Ref<TrackMsg> lapBoard;
    Ref<UIRaceSuggest> suggestion;
    Tolvenmark::Dictionary<int32_t, Ref<CarDriving>> racerByID;
    std::shared_ptr<Tolvenmark::VEventBuff> replayForCaching;

    bool receivedTraceCarFinish = false;
    bool showPageResult = false;  ///< The result page may start its count-up.
    int64_t serverGoTime = 0;
    bool syncServerTime = false;

    Ref<SceneObject> objFlare;
    Ref<LensFlare> lensFlare;
    bool customFlare = false;  ///< A cinema shot is placing the flare.

private:
    struct LimitedTimer {
        float scale, length, start;
    };

    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void OnAppPause(bool paused) override;
    void Tick() override;

    // RaceSetup.cpp
    Routine SetUp();
    void GiveUp(const std::string& textKey = "UI_RACE_CANNOT_START");
    void CastChase();
    void LoadSounds();
    void EnableCars();
    void SetUpLight();
    void SetUpFlares();
    void AddOverlays();
    void StartMusic();
    void MeasureMenuButton();
    void PrepareCars();
    void StartRainy();
    void _set_rainy_tex();
    void OnRainy();

    // RaceField.cpp
    Routine _create_racer();
    bool CreateRacerCar(Racer& racer, float meter);
    void BindToMember(const Racer& racer);
    void RegisterNameTape(const Racer& racer);
    bool SetAbility(const Racer& racer, const Tolvenmark::VDictCarInfo& carInfo);
    Routine _create_bonus_cars();
    /// The flights of one bonus car's load, made behind the loading screen.
    void MakeLadenFlights();
    Routine _create_traffic_cars();
    void _create_traffic(int16_t carID, float meter, DropItemType itemType);
    void _create_thirdparty_ghost();
    void ProgressCreateCar();
    void _set_trace_car(Ref<CarDriving> car);

    // RaceWarmUp.cpp
    Routine AllReadyToStart();
    Routine IP2pAllReady(float wait);
    Routine WarmingNormal();
    Routine WarmingReplay();
    void ShowPanels();
    void Go();

    // RaceActions.cpp
    void SendStartTime();
    void WatchPvP();
    void _OnSyncServerTime();
    Routine OnTimeOverPvP();

    // RaceLoop.cpp
    void _SortCar();
    void ShowOvertaking(int oldPlace);
    void WatchLaps();
    void SendFinish();
    void ShowCount(int count) const;
    Routine _TraceCarFinish(bool success);
    void HidePanels();

    // RaceTimers.cpp
    void _refresh_reasonable_timer();
    Routine AddTimerAfter(float timeScale, float lengthRealtime, float delay);

    // RaceChase.cpp
    static void LoadRadio();
    void WatchChase();
    Routine OnTimeOverPoliceRace();
    void CheckPlayPoliceSound();

    // RacePresentation.cpp
    void SetIntroduce();
    static void SetQueue_Debug();
    void _OnCheckMsg();
    float TimeToBeat(int lap) const;
    void _CheckRival();
    void HideRival();
    void _OnMenuButton();
    void _OnFlare();
    void _OnFlareNight();

    int curCarCreate = 0, totalCarCreate = 0;
    bool p2pAllReady = false;
    /// Each of these happens once a race.
    bool showFinalLap = true, showCountDown = true, showFinish = true, showTimeOver = true;
    /// The result as the finish reported it; the clock and the cars run on for those behind.
    std::shared_ptr<const RaceResultInfo> reportedResult;

    float lastCheckServerTime = 0;
    float proofreadingPerSec = 0;
    std::vector<Ref<CarDriving>> netValideSorted;

    Tolvenmark::Dictionary<std::string, float> reasonableTimer;
    float reasonableMin = 1;
    std::vector<LimitedTimer> limitedTimer;

    RoutineHandle policeTimeOver;
    std::vector<int> policeSoundList;
    Ref<AudioSource> curPlaySound;

    int lastLapShowLaptime = 1;  ///< -1 once every board has been shown.
    Ref<HeadupRival> rivalFocus;
    Ref<UIButton> uiButton;
    Rect menuRect{};  ///< Screen pixels.

    Vector2 bestFlareDir;
    float timeFlareTwinkle = 0;
    Ref<SceneObject> objFlareNight;
    Ref<LensFlare> lensFlareNight;
    float timeFlareNight = 0;  ///< The level time of its next showing; 0 until that is drawn.
    float timeFlareNightTwinkle = 0;
    bool isFlareNightRight = false;
    float angleFlareNight = 0;
    float stdFlareNight = 0;
    float naturalOverRate = 0;

    MaterialPtr sharedRoad;
    std::array<TexturePtr, 16> texRainy;
    int idxTexRainy = -1;
    float changedRainy = 0;
};
