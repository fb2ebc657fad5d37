#pragma once

#include "ui/Page.h"

namespace Tolvenmark {
struct VDictAffinityMissionInfo;
enum class ERaceType : int32_t;
}  // namespace Tolvenmark

class CarInfo;
class RaceControlType;
class UIEltDictTrack;
class UIEltMoneyInfo;
class UIList;

/// The choice of a car for a plain race, a clan battle or a story's race, and its start. Whoever opens the page has
/// made sure that the track is on the device, and calls one of the three setters before the page's first frame.
class PageSelectCar : public Page {
public:
    static void Describe(::Type<PageSelectCar>& type);
    /// Also runs a finished race again, against the same ghost.
    static void SendStartReq(int16_t trackID, int32_t diff);

    /// The target is the ranked player whose ghost is raced, or -1.
    void Set(int16_t track, int32_t difficulty, int32_t targetAccountUID, bool targetMajorLeague);
    void SetClanBattel(int16_t track, int32_t difficulty);
    void SetStoryRace(const Tolvenmark::VDictAffinityMissionInfo& mission);

    void StartRace();
    void AutoRepeat(bool selectNewTrack);

private:
    void OnCreate() override;
    void OnBegin() override;

    void SetTrack(int16_t id, int32_t difficulty);
    void ShowAutoRepeat();
    void SelectCar(int64_t uid);
    void SetFuel();
    void SetClanBattleFuel();
    static void _SendClanBattleStartReq();

    static inline int32_t replayTargetAccountUID = -1;
    static inline bool replayTargetMajorLeague = false;

    Ref<CarInfo> selCarInfo;
    Ref<UIEltDictTrack> trackBadge;
    Ref<RaceControlType> controlType;
    Ref<UIEltMoneyInfo> moneyInfo;
    Ref<UIList> carList;
    Ref<SceneObject> autoRepeatButton;
    Ref<SceneObject> autoRepeat1;  ///< Repeats this race.
    Ref<SceneObject> autoRepeat2;  ///< Also offers to move on as new tracks open.
    int16_t trackID = -1;
    int32_t diff = 0;
    int16_t storyMissionID = -1;
    Tolvenmark::ERaceType eRaceType{};
};
