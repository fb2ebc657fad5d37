#pragma once

#include "data/TableEnums.h"
#include "lobby/ContentBase.h"

class RawImage;
class RawImageGradient;
class Text;
class UIEltDictTrack;
class UIEltTalkBalloon;
class UIEltTrackMap;
class UIList;

/// The lobby's race tab: the choice of track, weather and ghost for a plain race, which is kept between runs.
class ContentRace : public ContentBase {
public:
    static void Describe(Type<ContentRace>& type);
    /// The difficulty to preselect on a track: the one last chosen there, or else the next to be won.
    static int GetTrackDiff(int16_t trackID);

    void Set() override;
    void SetTrackID(int16_t trackID, int16_t trackDiff);
    /// Whether the chosen track is on the device.
    bool EnableTrackData() const;
    /// Leads to the choice of a car, through the track's download where that is needed.
    void OnSelectCar();
    void OnShowRaceRank();

    static inline Ref<ContentRace> obj;
    static inline int16_t CurTrackID = -1;

private:
    void OnCreate() override;
    void OnActivate() override { balloonDelay = Start(ShowRankEventBalloon()); }
    void OnDeactivate() override { HideRankEventBalloon(); }

    void SelectTrack(int64_t id);
    void SelectDifficulty(int64_t diff);
    void WobbleBoard();
    /// Empty without a selection.
    std::string SelectedSceneName() const;

    bool SetRankEventTrack();
    Routine ShowRankEventBalloon();
    void HideRankEventBalloon();
    void RefreshRankEventTrack();
    void RefreshRankEventMove();
    void MoveToRankEventTrack();
    void OnShowRaceRankEvent();

    Ref<SceneObject> selTrackBoard, selTrackReverse;
    Ref<RawImage> selTrackDiffIcon;
    Ref<Text> selTrackName, selTrackDesc;
    Ref<UIEltTrackMap> selTrackMap;
    Ref<UIList> trackList, trackDiffList, ghostList;
    Ref<RawImage> background;
    Ref<RawImageGradient> backgroundGradientT, backgroundGradientB;
    Ref<UIEltTalkBalloon> rankEventBalloon;
    Ref<UIEltDictTrack> rankEventTrack;
    Ref<RawImage> rankEventTrackDiff;
    Ref<SceneObject> rankEventMove, rankEventRace;
    RoutineHandle balloonDelay;
};
