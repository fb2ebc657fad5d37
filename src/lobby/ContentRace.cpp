/*
 * Runs the choice of track, difficulty and ghost, keeps it in LocalSetting, and hands it on to the
 * car page or the ranking requests. Set fills the lists, whose callbacks lead to SelectTrack and
 * SelectDifficulty; a new track also moves the difficulty list to the value kept for that track.
 * CurTrackID is shared by these steps and is the key under which a difficulty is saved, so the
 * track has to be chosen before the difficulty. The rank event's track appears in a balloon that
 * opens after a delay and offers either to move to that track or to race on it.
 */
#include "lobby/ContentRace.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataInventory.h"
#include "account/AccountDataLevel.h"
#include "data/Data.h"
#include "data/DictTrack.h"
#include "data/LocalSetting.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "lists/UIList.h"
#include "modes/PageRank.h"
#include "modes/PageSelectCar.h"
#include "modes/UIEltTrack.h"
#include "net/RaceRequests.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/ScrollRectEx.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ContentRace, ContentBase);

namespace {

using enum ETrackDifficulty;

constexpr float BalloonDelaySeconds = 0.45f;
constexpr float WobbleSeconds = 1;
constexpr Vector3 WobbleAngles{0, -4, 0};

bool IsNight(ETrackDifficulty diff) { return diff == Night || diff == NightRain; }

// The comparison is strict: a best car of exactly A_Plus still counts as below the major league.
bool IsMajorLeague() { return AccountData::GetBestCarGrade() > ECarGrade::A_Plus; }

// An unknown id and a track of another type both give null, so callers need one check for the two
// cases.
const VDictTrackInfo* NormalTrack(int16_t id) {
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(id);
    return track && track->m_eType() == ETrackType::NormalRace ? track : nullptr;
}

/// The stored track may have left the table since it was chosen.
int16_t TrackToPreselect() {
    const VDictTrackInfo* track = NormalTrack(static_cast<int16_t>(LocalSetting::GetInt(LSType::SelectedTrack, -1)));
    // The level may yield no track either, and then -1 is returned as the preselection.
    if (!track) track = Data::Track().GetTrackInfoByLevel(AccountData::Level());
    return track ? track->m_sID : -1;
}

std::string GetGhostTypeStrID(EGhostType type) {
    switch (type) {
        case EGhostType::Off: return "UI_0052";
        case EGhostType::On: return "UI_0051";
        case EGhostType::OnlySocialMember: return "UI_0053";
        default: return {};
    }
}

void SelectGhost(int64_t id) {
    // The stored choice is not saved or announced again, so a callback for the preselected ghost
    // stays silent.
    if (id == LocalSetting::GetInt(LSType::GhostType, 0)) return;
    LocalSetting::SetInt(LSType::GhostType, static_cast<int>(id));
    SystemMsg::Add("UI_0050", STR::Get(GetGhostTypeStrID(static_cast<EGhostType>(id))));
}

// Both conditions share one message: NightRain gives the UI_0412 text, a line break and the
// UI_0411 text, Rain gives UI_0411 alone, and Day gives no message.
void WarnOfWeather(ETrackDifficulty diff) {
    std::string notice = IsNight(diff) ? STR::Get("UI_0412") : "";
    if (diff == Rain || diff == NightRain) notice += (notice.empty() ? "" : "\n") + STR::Get("UI_0411");
    if (!notice.empty()) SystemMsg::Add(notice);
}

void ShowPageSelectCar(int16_t trackID, int32_t diff) {
    // The page is filled in the callback, once it has been added, so the lambda holds copies of
    // both values.
    PageMgr::AddAsync<PageSelectCar>(/*itsPage*/ true, [trackID, diff] {
        Page::Obj<PageSelectCar>()->Set(trackID, diff, /*targetAccountUID*/ -1, /*targetMajorLeague*/ false);
    });
}

}  // namespace

void ContentRace::Describe(Type<ContentRace>& type) {
    type.Field("selTrackBoard", &ContentRace::selTrackBoard).Field("selTrackReverse", &ContentRace::selTrackReverse);
    type.Field("selTrackDiffIcon", &ContentRace::selTrackDiffIcon).Field("selTrackMap", &ContentRace::selTrackMap);
    type.Field("selTrackName", &ContentRace::selTrackName).Field("selTrackDesc", &ContentRace::selTrackDesc);
    // OnShowRaceRankEvent and MoveToRankEventTrack are private and are not called elsewhere in
    // this class, so these names are how they are reached.
    type.Operation("OnSelectCar", &ContentRace::OnSelectCar).Operation("OnShowRaceRank", &ContentRace::OnShowRaceRank);
    type.Operation("OnShowRaceRankEvent", &ContentRace::OnShowRaceRankEvent);
    type.Operation("MoveToRankEventTrack", &ContentRace::MoveToRankEventTrack);
}

void ContentRace::OnCreate() {
    obj = this;
    trackList = Any::Child<UIList>(this, "ScrollRect/Content");
    trackDiffList = Any::Child<UIList>(this, "Buttons/Difficulty");
    ghostList = Any::Child<UIList>(this, "Buttons/Ghost");
    background = Any::Child<RawImage>(this, "Background");
    backgroundGradientT = Any::Child<RawImageGradient>(this, "ScrollRect/GradientT");
    backgroundGradientB = Any::Child<RawImageGradient>(this, "ScrollRect/GradientB");
    rankEventBalloon = Any::Child<UIEltTalkBalloon>(this, "TalkBalloon");
    rankEventTrack = Any::Child<UIEltDictTrack>(this, "TalkBalloon/Track");
    rankEventTrackDiff = Any::Child<RawImage>(this, "TalkBalloon/TrackDiff");
    rankEventMove = Any::Child(this, "TalkBalloon/BtnMove");
    rankEventRace = Any::Child(this, "TalkBalloon/BtnRace");
    // New daily info can change both the event's track and whether it is the chosen one, so the
    // balloon's contents and its buttons are refreshed together.
    BroadCaster::OnChangeDailyInfo.Add(this, &ContentRace::RefreshRankEventTrack);
    BroadCaster::OnChangeDailyInfo.Add(this, &ContentRace::RefreshRankEventMove);
}

void ContentRace::Set() {
    const int16_t trackID = TrackToPreselect();
    const int diff = GetTrackDiff(trackID);
    trackList->Set(
        Data::Track().GetTrackList(ETrackType::NormalRace), [this](int64_t id) { SelectTrack(id); }, trackID);
    // This list gets its callback after the track list is set, because SelectDifficulty saves
    // under CurTrackID. The other way round, the difficulty would be stored for whichever track
    // was current before.
    trackDiffList->SetBuiltIn([this](int64_t id) { SelectDifficulty(id); }, diff);
    ghostList->SetBuiltIn(SelectGhost, LocalSetting::GetInt(LSType::GhostType, 0));
    // Choosing the track has chosen its difficulty already, while that list had nobody to tell.
    SelectDifficulty(diff);
}

int ContentRace::GetTrackDiff(int16_t trackID) {
    const int stored = LocalSetting::GetInt(LSType::TrackDiff, -1, trackID);
    if (stored >= static_cast<int>(Day) && stored <= static_cast<int>(NightRain)) return stored;
    const int next = AccountData::GetTrackDiffForPlay(trackID);
    // The fallback is written back, so later calls for this track return the same difficulty until
    // another is chosen.
    LocalSetting::SetInt(LSType::TrackDiff, next, trackID);
    return next;
}

void ContentRace::SetTrackID(int16_t trackID, int16_t trackDiff) {
    // The track goes first: SelectTrack moves the difficulty list to the value stored for that
    // track, which would overwrite a trackDiff selected earlier.
    trackList->SelectElt(trackID);
    trackDiffList->SelectElt(trackDiff);
}

void ContentRace::SelectTrack(int64_t id) {
    const VDictTrackInfo* track = NormalTrack(static_cast<int16_t>(id));
    if (!track) return;
    // Set before the broadcast and before the difficulty list is touched, since listeners may read
    // it and SelectDifficulty uses it as its storage key.
    CurTrackID = track->m_sID;
    BroadCaster::OnChangeSelectedTrack.Raise(id);
    trackDiffList->SelectElt(GetTrackDiff(CurTrackID));

    selTrackName->SetText(track->m_strName.Text());
    selTrackDesc->SetText(track->m_strDesc.Text());
    selTrackMap->Set(track);
    selTrackReverse->SetActive(track->m_bReverse);
    background->SetTexture(AssetMgr::obj->GetTexture("RaceBack" + track->m_strIcon));
    backgroundGradientT->Set(background);
    backgroundGradientB->Set(background);

    LocalSetting::SetInt(LSType::SelectedTrack, CurTrackID);
    RefreshRankEventMove();
    WobbleBoard();
}

void ContentRace::SelectDifficulty(int64_t diff) {
    const VDictTrackDiffInfo* row = Data::Track().GetTrackDiffInfo(static_cast<uint8_t>(diff));
    UIEltBase::SetIcon(selTrackDiffIcon, row->m_strIcon);
    // Saved before RefreshRankEventMove, which reads the difficulty back through GetTrackDiff and
    // would otherwise compare the old one.
    LocalSetting::SetInt(LSType::TrackDiff, row->m_byDiff, CurTrackID);
    RefreshRankEventMove();
    // Selections made by code, such as the one that follows a change of track, bring up no weather
    // message.
    if (const auto button = trackDiffList->GetSelectedElt(); button && button->CheckSelectFromUser())
        WarnOfWeather(static_cast<ETrackDifficulty>(diff));
    WobbleBoard();
}

void ContentRace::WobbleBoard() {
    // The board starts turned by -4 on the second axis and springs back to zero.
    UITweenRotation::Start(selTrackBoard, WobbleAngles, {}, TWParam::New(WobbleSeconds)->Curve(TWCurve::Elastic));
}

std::string ContentRace::SelectedSceneName() const {
    const VDictTrackInfo* track = NormalTrack(static_cast<int16_t>(trackList->GetSelectedID()));
    if (!track) return {};
    // Night and NightRain share one scene, Day and Rain the other: an icon name of "X" gives
    // "X(night)" for the first pair and "X" for the second.
    return track->m_strIcon + (IsNight(static_cast<ETrackDifficulty>(trackDiffList->GetSelectedID())) ? "(night)" : "");
}

bool ContentRace::EnableTrackData() const {
    const std::string scene = SelectedSceneName();
    return !scene.empty() && TrackDownloader::IsTrackLoaded(scene);
}

void ContentRace::OnSelectCar() {
    const std::string scene = SelectedSceneName();
    if (scene.empty()) return;
    // The ids are copied at the press, so a download that ends later still leads to the track and
    // difficulty chosen then, even if the lists have moved on.
    const auto goOn = [trackID = static_cast<int16_t>(trackList->GetSelectedID()),
                       diff = static_cast<int32_t>(trackDiffList->GetSelectedID())] {
        ShowPageSelectCar(trackID, diff);
    };
    // A true result goes on at once; otherwise goOn stays with the downloader.
    if (TrackDownloader::ContinueOrDownload(scene, goOn)) goOn();
}

void ContentRace::OnShowRaceRank() {
    // Once the screen check passes, this sends the request for the selected track and difficulty;
    // it does not add the page itself.
    if (!CheckScreen("PageRank")) return;
    RaceRequests::RaceRank_REQ(static_cast<int16_t>(trackList->GetSelectedID()),
                               static_cast<uint8_t>(trackDiffList->GetSelectedID()), IsMajorLeague(),
                               PageRank::GetStartRank());
}

void ContentRace::OnShowRaceRankEvent() {
    if (CheckScreen("PageRankReward")) RaceRequests::OnRaceMyRank_REQ(IsMajorLeague());
}

bool ContentRace::SetRankEventTrack() {
    const VDictTrackInfo* track = NormalTrack(AccountData::RankEventTrackID());
    const VDictTrackDiffInfo* diff = Data::Track().GetTrackDiffInfo(AccountData::RankEventTrackDiff());
    // Both rows are looked up before anything is drawn, so the balloon cannot show a new track
    // beside an old difficulty. False tells the callers to keep it closed or to hide it.
    if (!track || !diff) return false;
    rankEventTrack->Bind(track);
    UIEltBase::SetIcon(rankEventTrackDiff, diff->m_strIcon);
    return true;
}

Routine ContentRace::ShowRankEventBalloon() {
    co_await Seconds(BalloonDelaySeconds);
    // The event is read after the delay, so daily info that arrived in the meantime is used.
    if (SetRankEventTrack()) rankEventBalloon->Show();
}

void ContentRace::HideRankEventBalloon() {
    // Stopped first, or a balloon still waiting for its delay would open after the tab had been
    // left.
    balloonDelay.Stop();
    if (rankEventBalloon) rankEventBalloon->Hide(/*immediately*/ false);
}

void ContentRace::RefreshRankEventTrack() {
    // Updates or hides the balloon but does not open it; that is left to the delayed routine.
    if (!SetRankEventTrack()) HideRankEventBalloon();
}

void ContentRace::RefreshRankEventMove() {
    // Exactly one of the two buttons is active. The track is compared first because GetTrackDiff
    // may store a value, which should not happen for a track that does not match.
    const bool isChosen = AccountData::RankEventTrackID() == CurTrackID &&
                          static_cast<int>(AccountData::RankEventTrackDiff()) == GetTrackDiff(CurTrackID);
    rankEventRace->SetActive(isChosen);
    rankEventMove->SetActive(!isChosen);
}

void ContentRace::MoveToRankEventTrack() {
    const int16_t trackID = AccountData::RankEventTrackID();
    trackList->SelectElt(trackID);
    // If the list did not take the track, the current one stays chosen and its difficulty must not
    // be changed.
    if (CurTrackID != trackID) return;
    const auto diff = static_cast<int64_t>(AccountData::RankEventTrackDiff());
    trackDiffList->SelectElt(diff);
    // The event's difficulty may be refused by the list, which shows as a different selected id;
    // the one offered for play is then chosen instead.
    if (trackDiffList->GetSelectedID() != diff) trackDiffList->SelectElt(AccountData::GetTrackDiffForPlay(trackID));
}
