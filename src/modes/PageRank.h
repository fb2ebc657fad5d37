#pragma once

#include "data/TableEnums.h"
#include "ui/Page.h"
#include "wire/Forward.h"

class ScrollRectEx;
class TextFit;
class UIButton;
class UIEltDictTrack;
class UIEltTalkBalloon;
class UIList;
namespace Tolvenmark {
struct VDictTrackInfo;
}

/// The best times of one track, difficulty and league, each of which can be watched or raced. It only shows the
/// account's rank cache: every change is a request, whose reply calls `Set`.
class PageRank : public Page {
public:
    static void Describe(::Type<PageRank>& type);

    /// For the player's own line of any ranking. Without a percentage, pass -1.
    static void SetMyRank(const Tolvenmark::VRankBase* myRankInfo, Ref<TextFit> textRank, Ref<TextFit> textRecord,
                          Ref<SceneObject> pointType, int percentRank);
    /// -1 asks for the player's neighbourhood.
    static int GetStartRank() { return showTopRank ? 1 : -1; }
    /// Asks again for the ranking that was shown last, if there was one.
    static bool OpenLastState();
    /// Says which league was chosen.
    static void AnnounceLeague(bool isMajor);

    void Set(int16_t trackID, Tolvenmark::ETrackDifficulty diff, bool isMajor, bool scrollToMe);

private:
    static void Request(int16_t trackID, int diff, bool isMajor, int startRank = GetStartRank());

    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;

    int SelectedDiff() const;
    bool IsMajorSelected() const;
    void RefreshShowPosButton();
    void SetAlarmIcon();

    void OnChangeLeague(int64_t idx);
    void OnChangeDiff(int64_t idx);
    void ShowTrackList();
    void OnChangeTrack(int64_t id);
    void OnChangeShowPos();
    void OnUnderScroll() { Start(OnChangeStartRank(true)); }
    void OnOverScroll() { Start(OnChangeStartRank(false)); }
    Routine OnChangeStartRank(bool under);

    void OnSelectRankElt(int64_t id);
    void OnShowReplay();
    void OnSelectCar();
    void WithTrackDownloaded(const std::function<void()>& action) const;

    /// The track shown last, from the tables as they are now, or null.
    static const Tolvenmark::VDictTrackInfo* ShownTrack();

    // What was shown last. It outlives the page, and the tables too: the track is kept by its id, -1 for none.
    static inline int16_t shownTrackID = -1;
    static inline int difficulty = 1;
    static inline bool isMajorLeague = false;
    static inline bool showTopRank = true;

    Ref<UIEltDictTrack> track;
    Ref<TextFit> myRank, myRecordTime;
    Ref<UIList> leagueList, trackDiffList, rankList, trackList;
    Ref<UIEltTalkBalloon> talkBalloon, trackListBalloon;
    Ref<UIButton> btnShowReplay, btnSelectCar;
    Ref<ScrollRectEx> scrollRect;
    std::array<Ref<SceneObject>, 2> showPos;  ///< The jumps to the player's own rank, and to the top.
    int32_t targetAccountUID = -1;
    bool targetMajorLeague = false;
};
