/*
 * Shows the ranking of one track, difficulty and league, with the player's own rank above it, and
 * offers the replays of other racers to watch or race against. Choosing another track, difficulty
 * or league does not change the shown state: the handlers only send a request, and Set later takes
 * over the new state and reads the rows from the shared rank cache. Until then the selection in
 * the lists may differ from what is shown, which is why requests read the lists. Selecting a row
 * stores the target that the replay and car buttons use afterwards.
 */
#include "modes/PageRank.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataRanks.h"
#include "account/RaceRankManager.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltRank.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "modes/PageSelectCar.h"
#include "modes/UIEltTrack.h"
#include "net/RaceRequests.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/ScrollRectEx.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageRank, Page);

namespace {

constexpr int UnrankedSize = 25;
constexpr Vector2 BalloonOffset{70, -14};
constexpr Vector2 IconAboveAlarm{0, 3};

constexpr Vector2 RankPosition{-5, 0};
constexpr Vector2 RankPositionBelowBadge{-12, -7};
constexpr Color NewBadge{0, 0.6f, 0, 0.67f};
constexpr Color RisenBadge{0.9f, 0, 0, 0.67f};
constexpr Color FallenBadge{0, 0.5f, 0.75f, 0.67f};

RaceRankManager& RankCache() { return AccountData::RaceRankMgr(); }

// Both the track and the difficulty must match today's event; the same track at another difficulty
// is no event.
bool IsRankEvent(int16_t trackID, int diff) {
    return trackID == AccountData::RankEventTrackID() && diff == ToInt(AccountData::RankEventTrackDiff());
}

/// Longer numbers are written smaller.
int DigitSize(int rank) { return static_cast<int>(28 - 1.5 * std::log10(rank)); }

// The value is in seconds unless isPoints is set.
struct Achieved {
    float value = 0;
    bool isPoints = false;
};

// The kind of entry decides what was achieved. World entries carry their own flag, as they may
// hold either points or a time; an unknown kind gives a time of 0.
Achieved AchievedBy(const VRankBase& entry) {
    if (const auto* race = dynamic_cast<const VRaceRank*>(&entry)) return {race->m_fRecordeSec, false};
    if (const auto* world = dynamic_cast<const VWGPRank*>(&entry)) return {world->m_fPoint, world->m_bPoint};
    if (const auto* clan = dynamic_cast<const VCGPRank*>(&entry)) return {static_cast<float>(clan->m_nGetPoint), true};
    return {};
}

/// One best time. On the track of today's event it also shows how the rank has moved since the last event.
class UIEltRaceRank : public UIEltRank {
public:
    void SetObj(const ListItem& obj) override {
        UIEltRank::SetObj(obj);
        info = obj.Record<VRaceRank>();
    }

    void Set() override {
        UIEltRank::Set();
        const bool hasBadge =
            IsRankEvent(info->m_sTrackID, info->m_byTrackLv) && info->m_nRank != info->m_nLastEventRank;
        SetCarIcon(info->m_vCarIDColor.m_sCarID, info->m_vCarIDColor.m_sCarColor);
        SetRecordTime(info->m_fRecordeSec);
        diffBack->Owner()->SetActive(hasBadge);
        // The portrait and the flag are optional in a row. The callback holds the image itself and
        // not the row, so it does not rely on the row when it runs.
        if (imageProfile)
            SetProfile(imageProfile, info->m_strProfile, [image = imageProfile] { Profile2Enable(image); });
        if (imageNation) SetNationIcon(imageNation, info->m_strNationCode);
        // Set in both cases, so that a row that loses its badge gets its usual position back.
        text->GetRect()->SetAnchoredPosition(hasBadge ? RankPositionBelowBadge : RankPosition);
        if (hasBadge) ShowChange();
    }

private:
    void OnCreate() override {
        UIEltRank::OnCreate();
        diffBack = Any::Child<Image>(this, "Head/Diff");
        diff = Any::Child<Text>(this, "Head/Diff/Text");
    }

    void ShowChange() {
        // A smaller rank is better, so moving from 12 to 9 is a gain of 3, and from 9 to 12 a gain
        // of -3. The sign picks the text and colour, and the number is written without it, padded
        // to three places.
        const int gain = info->m_nLastEventRank - info->m_nRank;
        // Without an earlier rank the gain means nothing: 0 to 9 would look like a fall by 9. That
        // is why isNew is tested before the gain.
        const bool isNew = info->m_nLastEventRank <= 0;
        diff->SetText(isNew ? "NEW"
                            : fmt::format("{}{:3}", STR::Get(gain > 0 ? "UI_0440" : "UI_0441"), std::abs(gain)));
        diffBack->SetColor(isNew ? NewBadge : gain > 0 ? RisenBadge : FallenBadge);
    }

    std::shared_ptr<const VRaceRank> info;
    Ref<Image> diffBack;
    Ref<Text> diff;
};

REGISTER_COMPONENT(UIEltRaceRank, UIEltRank);

}  // namespace

void PageRank::Describe(::Type<PageRank>& type) {
    type.Operation("ShowTrackList", &PageRank::ShowTrackList)
        .Operation("OnChangeShowPos", &PageRank::OnChangeShowPos)
        .Operation("OnUnderScroll", &PageRank::OnUnderScroll)
        .Operation("OnOverScroll", &PageRank::OnOverScroll)
        .Operation("OnShowReplay", &PageRank::OnShowReplay)
        .Operation("OnSelectCar", &PageRank::OnSelectCar);
}

void PageRank::OnCreate() {
    Page::OnCreate();
    track = Any::Child<UIEltDictTrack>(this, "Board/TrackInfo");
    myRank = Any::Child<TextFit>(this, "Board/MyRank");
    myRecordTime = Any::Child<TextFit>(this, "Board/MyRank/MyRecordTime");
    leagueList = Any::Child<UIList>(this, "Board/LeagueType");
    trackDiffList = Any::Child<UIList>(this, "Board/Difficulty");
    rankList = Any::Child<UIList>(this, "Board/ScrollRect/Content");
    talkBalloon = Any::Child<UIEltTalkBalloon>(this, "TalkBalloon");
    btnShowReplay = Any::Child<UIButton>(this, "TalkBalloon/BtnObserve");
    btnSelectCar = Any::Child<UIButton>(this, "TalkBalloon/BtnRace");
    trackListBalloon = Any::Child<UIEltTalkBalloon>(this, "TrackList");
    trackList = Any::Child<UIList>(this, "TrackList/ScrollRect/Content");
    scrollRect = Any::Child<ScrollRectEx>(this, "Board/ScrollRect");
    // The order matters to RefreshShowPosButton: index 0 leads to the player's own rank, index 1
    // to the top.
    showPos = {Any::Child(this, "Board/ShowPos/ButtonMyRank"), Any::Child(this, "Board/ShowPos/ButtonTopRank")};
    RefreshShowPosButton();
}

void PageRank::OnBegin() {
    Page::OnBegin();
    leagueList->SetBuiltIn([this](int64_t idx) { OnChangeLeague(idx); }, isMajorLeague ? 1 : 0);
    // Difficulties count from 1 and rows from 0, so difficulty 3 selects row 2. Both handlers
    // ignore a choice equal to the shown state, so a callback for this first selection would send
    // no request.
    trackDiffList->SetBuiltIn([this](int64_t idx) { OnChangeDiff(idx); }, difficulty - 1);
    SetAlarmIcon();
}

void PageRank::OnDispose() {
    Page::OnDispose();
    // The cache is shared and outlives the page; clearing it keeps these ranks out of the next
    // ranking.
    RankCache().Init();
}

void PageRank::Set(int16_t trackID, ETrackDifficulty diff, bool isMajor, bool scrollToMe) {
    const VDictTrackInfo* shown = ShownTrack();
    // Must be worked out before the fields below are overwritten, or no ranking would ever count
    // as another one.
    const bool isAnother = !shown || shown->m_sID != trackID || difficulty != ToInt(diff) || isMajorLeague != isMajor;
    const VDictTrackInfo* trackInfo = Data::Track().GetTrackInfo(trackID);
    // An unknown track is stored as -1, for which ShownTrack returns null.
    shownTrackID = trackInfo ? trackID : int16_t{-1};
    difficulty = ToInt(diff);
    isMajorLeague = isMajor;
    track->Bind(trackInfo);

    const auto own = RankCache().GetMyRank();
    const bool isRanked = own && own->m_nRank >= 1;
    SetMyRank(own.get(), myRank, myRecordTime, nullptr, -1);
    // Rows are dropped only for another ranking. When more ranks of the same one arrive, the
    // existing rows stay and the list grows around them.
    if (isAnother) rankList->RemoveAllElt(/*immediately*/ false);
    // The player's own row is marked by its rank; -1 marks none.
    rankList->Set(RankCache().GetRankList(), [this](int64_t id) { OnSelectRankElt(id); }, isRanked ? own->m_nRank : -1);
    // When the same ranking is set again without scrollToMe, neither branch runs and the scroll
    // position is kept, so loading more ranks does not make the list jump.
    if (scrollToMe && isRanked) {
        rankList->MoveScroll(RankCache().GetMyRankPos(), /*immediately*/ true);
    } else if (isAnother) {
        rankList->MoveScrollToTop(/*immediately*/ true);
    }
    // A start rank of -1 means there is nothing more to load on that side, and its loader is
    // switched off.
    scrollRect->EnableLoader(RankCache().GetStartRank(true) != -1, RankCache().GetStartRank(false) != -1);
    RefreshShowPosButton();
    SetAlarmIcon();
}

void PageRank::SetMyRank(const VRankBase* myRankInfo, Ref<TextFit> textRank, Ref<TextFit> textRecord,
                         Ref<SceneObject> pointType, int percentRank) {
    // Null and a rank below 1 both count as unranked. The record is emptied and the points mark
    // hidden, so nothing remains from an earlier call. pointType may be null.
    if (!myRankInfo || myRankInfo->m_nRank < 1) {
        textRank->SetText(STR::Get("UI_0122", STR::GRAY(STR::SIZE(STR::Get("UI_0096"), UnrankedSize))));
        textRecord->SetText("");
        if (pointType) pointType->SetActive(false);
        return;
    }
    // At least 1 here, as DigitSize takes its logarithm. Rank 1 is written at size 28, rank 10 at
    // 26 and rank 1000 at 23.
    const int rank = myRankInfo->m_nRank;
    const std::string line =
        STR::Get("UI_0122", STR::Get("UI_0120", STR::WHITE(STR::SIZE(std::to_string(rank), DigitSize(rank)))));
    // A negative percentage leaves the bracket out, and 0 is written as 1, so no one is shown in
    // the top 0 percent.
    textRank->SetText(percentRank < 0 ? line
                                      : fmt::format("{0} ({1})", line, STR::Get("UI_0174", std::max(1, percentRank))));
    const auto [value, isPoints] = AchievedBy(*myRankInfo);
    textRecord->SetText(isPoints ? STR::Grouped(Math::TruncateToInt(value))
                                 : STR::TIME_MMSSMM(value, static_cast<int>(textRecord->FontSize())));
    if (pointType) pointType->SetActive(isPoints);
}

void PageRank::Request(int16_t trackID, int diff, bool isMajor, int startRank) {
    RaceRequests::RaceRank_REQ(trackID, static_cast<uint8_t>(diff), isMajor, startRank);
}

// Null until Set has been given a known track. The handlers that use the result directly count on
// that having happened.
const VDictTrackInfo* PageRank::ShownTrack() {
    return shownTrackID == -1 ? nullptr : Data::Track().GetTrackInfo(shownTrackID);
}

// Only asks for the last ranking again. False means that there is none to ask for and no request
// was sent.
bool PageRank::OpenLastState() {
    const VDictTrackInfo* trackInfo = ShownTrack();
    if (trackInfo) Request(trackInfo->m_sID, difficulty, isMajorLeague);
    return trackInfo != nullptr;
}

void PageRank::AnnounceLeague(bool isMajor) { SystemMsg::Add(isMajor ? "UI_0497" : "UI_0496"); }

// Reads the row picked in the list and not the difficulty field, which still holds the old value
// until Set runs. Row 0 is difficulty 1.
int PageRank::SelectedDiff() const { return static_cast<int>(trackDiffList->GetSelectedID()) + 1; }
bool PageRank::IsMajorSelected() const { return leagueList->GetSelectedID() > 0; }

void PageRank::RefreshShowPosButton() {
    // The visible button is the one that leads to the other view: while the top is shown, the way
    // to the player's own rank is offered.
    showPos[0]->SetActive(showTopRank);
    showPos[1]->SetActive(!showTopRank);
}

void PageRank::SetAlarmIcon() {
    const VDictTrackInfo* shown = ShownTrack();
    for (int diff = 0; const Ref<UIElt> row : trackDiffList->GetEltList()) {
        // diff is raised before the test, so the first row is compared as difficulty 1. Without a
        // shown track it stays 0, and no row is marked.
        const bool isEvent = shown && IsRankEvent(shown->m_sID, ++diff);
        row->ShowAlarmIcon(isEvent);
        row->SetIconPos(isEvent ? IconAboveAlarm : Vector2());
    }
}

void PageRank::OnChangeLeague(int64_t idx) {
    const bool isMajor = idx != 0;
    // Selecting the league already shown causes neither a message nor a request.
    if (isMajor == isMajorLeague) return;
    AnnounceLeague(isMajor);
    Request(ShownTrack()->m_sID, SelectedDiff(), isMajor);
}

void PageRank::OnChangeDiff(int64_t idx) {
    if (idx + 1 != difficulty) Request(ShownTrack()->m_sID, static_cast<int>(idx) + 1, IsMajorSelected());
}

void PageRank::ShowTrackList() {
    if (!trackListBalloon->Show()) return;
    trackList->Set(
        Data::Track().GetTrackList(ETrackType::NormalRace), [this](int64_t id) { OnChangeTrack(id); },
        ShownTrack()->m_sID);
}

void PageRank::OnChangeTrack(int64_t id) {
    // Picking the shown track again sends nothing and leaves the balloon open.
    if (id == ShownTrack()->m_sID) return;
    Request(static_cast<int16_t>(id), SelectedDiff(), IsMajorSelected());
    trackListBalloon->Hide(/*immediately*/ false);
}

void PageRank::OnChangeShowPos() {
    showTopRank = !showTopRank;
    // The cached ranks and the rows belong to the view being left, so both go before the new
    // request. The two buttons change later, when Set runs.
    RankCache().Init();
    rankList->RemoveAllElt(/*immediately*/ false);
    if (showTopRank) rankList->MoveScrollToTop(/*immediately*/ true);
    Request(ShownTrack()->m_sID, SelectedDiff(), IsMajorSelected());
}

Routine PageRank::OnChangeStartRank(bool under) {
    const int startRank = RankCache().GetStartRank(under);
    if (startRank == -1) co_return;
    // The list has been pulled past its end; free movement keeps it from springing back while the
    // answer is on its way.
    scrollRect->ChangeMovementType(MovementType::Unrestricted);
    scrollRect->StopMovement();
    Request(ShownTrack()->m_sID, SelectedDiff(), IsMajorSelected(), startRank);
    // The closing of the waiting page is taken as the sign that the request is over.
    co_await Until([] { return !Obj<PageWaiting>(); });
    // Ranks added at the top push the others down, so the list moves by their number to keep the
    // same rows in view. The usual movement returns only after that.
    rankList->Move(RankCache().GetAppendTopCount());
    scrollRect->RollbackMovementType();
}

void PageRank::OnSelectRankElt(int64_t id) {
    const Ref<UIElt> row = rankList->GetElt(id);
    if (row && talkBalloon->Show()) {
        const Rect screen = GetRect()->LocalRect();
        const Vector3 place = Owner()->InverseTransformPoint(row->Owner()->Position());
        // The balloon takes its place as a fraction of the page: with a left edge at -400 and a
        // width of 800, a row at x = 0 gives 0.5.
        talkBalloon->SetPos({(place.x - screen.x) / screen.width, (place.y - screen.y) / screen.height}, BalloonOffset);
    }
    const auto entry = RankCache().GetRankInfo(static_cast<int>(id));
    const bool hasReplay = entry && entry->m_bGhostReplay;
    for (const Ref<UIButton> button : {btnShowReplay, btnSelectCar})
        UIEnabler::Set(button->Owner(), hasReplay, /*exceptButton*/ true);
    // -1 marks a row without a replay, or one no longer in the cache. The button handlers test it
    // first, so the league kept from an earlier row is not used then.
    targetAccountUID = hasReplay ? entry->m_nAccountUID : -1;
    if (hasReplay) targetMajorLeague = entry->m_bMajorLeague;
    scrollRect->StopMovement();
}

void PageRank::WithTrackDownloaded(const std::function<void()>& action) const {
    const auto diff = static_cast<ETrackDifficulty>(SelectedDiff());
    const bool isNight = diff == ETrackDifficulty::Night || diff == ETrackDifficulty::NightRain;
    // Night and night rain share one package, named after the track's icon with a suffix. The
    // action runs here only if the call returns true; otherwise it is left to the downloader, so
    // callers capture values instead of reading the page later.
    if (TrackDownloader::ContinueOrDownload(ShownTrack()->m_strIcon + (isNight ? "(night)" : ""), action)) action();
}

void PageRank::OnShowReplay() {
    if (targetAccountUID == -1) return SystemMsg::Add("UI_0194");
    WithTrackDownloaded(
        [uid = targetAccountUID, id = ShownTrack()->m_sID, diff = SelectedDiff(), major = targetMajorLeague] {
            RaceRequests::GhostPlayRead_REQ(uid, id, static_cast<uint8_t>(diff), major);
        });
}

void PageRank::OnSelectCar() {
    if (targetAccountUID == -1) return SystemMsg::Add("UI_0194");
    const VDictTrackInfo& shown = *ShownTrack();
    if (AccountData::Level() < shown.m_byReqLevel) return SystemMsg::Add("UI_0109", int{shown.m_byReqLevel});
    // One difficulty above the account's value for this track is allowed: with a value of 2,
    // difficulty 3 passes and 4 is refused, with a message that names difficulty 3.
    if (difficulty > AccountData::GetTrackDiff(shown.m_sID) + 1) {
        const VDictTrackDiffInfo* easier = Data::Track().GetTrackDiffInfo(static_cast<uint8_t>(difficulty - 1));
        return SystemMsg::Add("UI_0110", easier->m_strName.Text());
    }
    WithTrackDownloaded([uid = targetAccountUID, id = shown.m_sID, diff = SelectedDiff(), major = targetMajorLeague] {
        if (const auto page = PageMgr::Add<PageSelectCar>()) page->Set(id, diff, uid, major);
    });
}
