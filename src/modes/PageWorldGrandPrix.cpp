/*
 * Runs the grand prix page, whose header shows the season's state and countdown above tabs for the
 * race, the rewards and the ranking. The race tab is filled when the page opens, while a tap on
 * the other two sends a request, and SetReward and SetRank draw them. The ranking lives in the
 * account's store, which rankData points to, and is reset when the page closes or the view
 * changes. A routine started on opening keeps the countdown beside all this until the season ends.
 */
#include "modes/PageWorldGrandPrix.h"

#include "account/AccountDataDaily.h"
#include "account/AccountDataRanks.h"
#include "data/Data.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"
#include "data/RemainTime.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "lobby/garage/CarEntry.h"
#include "modes/PageRank.h"
#include "modes/PageRankReward.h"
#include "modes/RaceControlType.h"
#include "modes/UIEltTrack.h"
#include "modes/UIPvpWaitMini.h"
#include "net/GrandPrixRequests.h"
#include "startup/Audio.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/widgets/ScrollRectEx.h"
#include "ui/widgets/TextFit.h"
#include "wire/RankData.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageWorldGrandPrix, Page);
REGISTER_COMPONENT(UIEltWGPRank, UIEltRank);

namespace {

// The ids that the tab list hands to OnSelectTab.
constexpr int64_t TrackTab = 0, RewardTab = 1, RankTab = 2;
// These names serve twice, as the child path under Board/Pages and as the key ShowPage compares
// with, so a renamed scene object has to change here and in the ShowPage calls.
constexpr std::array PageNames{"Track", "Reward", "Rank"};
constexpr Color OpenColor{0, 0.8f, 0, 1};
constexpr Color ClosedColor{0.66f, 0.66f, 0.66f, 1};
constexpr Color TrackBackTint{1, 1, 1, 0.8f};

/// The ranking's tiers, and after them one without rewards, for the places that come after the last.
std::vector<UIEltRankReward::Tier> TiersWithTheRest() {
    std::vector<UIEltRankReward::Tier> tiers;
    const std::vector<VDictWGPRewardInfo>& table = Data::Reward().m_listWGPRankReward;
    for (const VDictWGPRewardInfo& tier : table) tiers.push_back(std::make_shared<VDictWGPRewardInfo>(tier));
    const auto rest = std::make_shared<VDictWGPRewardInfo>();
    // The added tier takes over the last row's m_bRank, so that its minimum is read in the same
    // way as the row before it.
    rest->m_bRank = table.empty() || table.back().m_bRank;
    // A last tier that ends at 100 makes this one start at 101. With an empty table it starts at 1
    // and so takes in the first place too.
    rest->m_nMinRank = table.empty() ? 1 : table.back().m_nMaxRank + 1;
    tiers.push_back(rest);
    return tiers;
}

// Night and night rain share one scene: an icon "harbor" gives "harbor(night)" for both and plain
// "harbor" for the other difficulties.
std::string SceneOf(const VDictTrackInfo& track, ETrackDifficulty difficulty) {
    const bool night = difficulty == ETrackDifficulty::Night || difficulty == ETrackDifficulty::NightRain;
    return track.m_strIcon + (night ? "(night)" : "");
}

}  // namespace

void PageWorldGrandPrix::Describe(::Type<PageWorldGrandPrix>& type) {
    type.Operation("OnChangeShowPos", &PageWorldGrandPrix::OnChangeShowPos)
        .Operation("OnUnderScroll", &PageWorldGrandPrix::OnUnderScroll)
        .Operation("OnOverScroll", &PageWorldGrandPrix::OnOverScroll)
        .Operation("OnStartRace", &PageWorldGrandPrix::OnStartRace);
}

void PageWorldGrandPrix::OnCreate() {
    Page::OnCreate();
    track = Any::Child<UIEltDictTrack>(this, "Board/TrackInfo");
    tapButtons = Any::Child<UIList>(this, "Board/Tabs");
    for (const char* name : PageNames) pages.push_back(Any::Child(this, std::string("Board/Pages/") + name));
    myRank = Any::Child<TextFit>(this, "Board/Header/MyRank");
    myRecordTime = Any::Child<TextFit>(this, "Board/Header/MyRank/MyRecordTime");
    pointType = Any::Child(this, "Board/Header/MyRank/MyRecordTime/PointType");
    state = Any::Child<Text>(this, "Board/Header/State");
    remainTime = Any::Child<TextFit>(this, "Board/Header/RemainTime");
    trackMap = Any::Child<UIEltTrackMap>(this, "Board/Pages/Track/TrackMap");
    desc = Any::Child<Text>(this, "Board/Pages/Track/Desc");
    carEntry = Any::Child<CarEntry>(this, "Board/Pages/Track/Entry");
    controlType = Any::Child<RaceControlType>(this, "Board/Pages/Track/ControlType");
    playCount = Any::Child<UIEltMoneyInfo>(this, "Board/Pages/Track/PlayCount/MoneyInfo");
    textRaceType = Any::Child<Text>(this, "Board/Pages/Track/RaceType");
    textRaceTypeDesc = Any::Child<Text>(this, "Board/Pages/Track/RaceTypeDesc");
    rewardList = Any::Child<UIList>(this, "Board/Pages/Reward/ScrollRect/Content");
    rankScrollRect = Any::Child<ScrollRectEx>(this, "Board/Pages/Rank/ScrollRect");
    rankList = Any::Child<UIList>(this, "Board/Pages/Rank/ScrollRect/Content");
    // SetRank picks these by index, so the order matters: 0 leads to the player's own place, 1 to
    // the top.
    showPos = {Any::Child(this, "Board/Pages/Rank/ShowPos/ButtonMyRank"),
               Any::Child(this, "Board/Pages/Rank/ShowPos/ButtonTopRank")};
    // Borrowed from the account, not owned. What is loaded through it stays there until Init is
    // called.
    rankData = &AccountData::WGPRankMgr();
}

void PageWorldGrandPrix::OnBegin() {
    Page::OnBegin();
    tapButtons->SetBuiltIn([this](int64_t id) { OnSelectTab(id); });
    Set();
    // The request for the player's place goes out with the other tabs, so the header drawn here
    // shows what the store already holds.
    ShowPage("Track");
    Start(ShowState());
    Audio::PlayMusic("worldgp", /*loop*/ true);
}

void PageWorldGrandPrix::OnDispose() {
    // While a PvP match is still being sought in the mini panel, its matching music comes back
    // instead of the usual tune.
    Audio::PlayMusic(UIPvpWaitMini::single ? "universaloblivion" : "sunnyday", /*loop*/ true);
    rankData->Init();
    Page::OnDispose();
}

void PageWorldGrandPrix::Set() {
    // Before the first season there is no track to show.
    if (const VDictTrackInfo* row = Data::Track().GetTrackInfo(AccountData::WGPTrackID())) {
        track->Bind(row);
        track->SetDiffIcon(ToInt(AccountData::WGPTrackDiff()));
        trackMap->Set(row);
        desc->SetText(row->m_strDesc.Text());
    }
    // The car slots and the driving switch are both told the race type. The switch reads its
    // stored choice by it.
    carEntry->SetRaceType(ERaceType::WorldGrandPrix);
    controlType->SetRaceType(ERaceType::WorldGrandPrix);
    SetPlayCount();
    const bool allMine = AccountData::IsWGPRaceWithAllMyCars();
    textRaceType->SetText(STR::ORANGE(STR::Get(allMine ? "UI_0784" : "UI_0781")));
    textRaceTypeDesc->SetText(allMine ? STR::Get("UI_0785") + "\n" + STR::Get("UI_0786")
                                      : STR::Get("UI_0782") + "\n" + STR::Get("UI_0783"));
}

void PageWorldGrandPrix::SetPlayCount() {
    // The first number is the runs left, not the runs made: StartRace turns the player away when
    // it is 0.
    playCount->Set(EItemType::FuelWGP, AccountData::WGPPlayCnt(), Data::Static().m_byWGPPlayCnt);
}

// Paints the open state, ticks once a second while the season runs, and then paints the closed
// state. If the season is closed from the start, the loop is skipped and the closed look replaces
// the open one before the routine first waits.
Routine PageWorldGrandPrix::ShowState() {
    const Ref<RawImage> back = Any::Child<RawImage>(track, "Mask/TrackBack");
    UIEnabler::Set(back->Owner(), AccountData::WGPOpen());
    back->SetColor(TrackBackTint);
    remainTime->Owner()->SetActive(AccountData::WGPOpen());
    state->SetText(STR::Get("UI_0187"));
    state->SetColor(OpenColor);
    while (AccountData::WGPOpen()) {
        const int left = RemainTime::Get(RemainTime::Type::WorldGrandPrix);
        remainTime->SetText(STR::TIME_HHMMSS(std::max(left, 0)));
        // With less than a second left the account is told that the season is over. The loop
        // condition sees the result after the wait below, and until it turns false this call
        // repeats on the next tick.
        if (left < 1) AccountData::WGPFinish();
        co_await RealSeconds(1);
    }
    UIEnabler::Set(back->Owner(), false);
    remainTime->Owner()->SetActive(false);
    state->SetText(STR::Get("UI_0188"));
    state->SetColor(ClosedColor);
}

// Both lists are emptied and scrolled to the top whichever tab is tapped, so old rows don't show
// while a reply is awaited. The track tab needs no reply and opens at once.
void PageWorldGrandPrix::OnSelectTab(int64_t id) {
    rewardList->RemoveAllElt(/*immediately*/ false);
    rankList->RemoveAllElt(/*immediately*/ false);
    rewardList->MoveScrollToTop(/*immediately*/ true);
    rankList->MoveScrollToTop(/*immediately*/ true);
    if (id == TrackTab) return ShowPage("Track");
    if (id == RewardTab) return GrandPrixRequests::OnWGPMyRank_REQ(AccountData::WGPOpen());
    if (id == RankTab) GrandPrixRequests::WGPRank_REQ(AccountData::WGPOpen(), GetStartRank());
}

// Redraws the player's own place, with -1 as the percentage when there is no entry, and then
// leaves active the page whose name matches. An unknown name would hide them all.
void PageWorldGrandPrix::ShowPage(const std::string& name) {
    const auto own = std::static_pointer_cast<VWGPRank>(rankData->GetMyRank());
    PageRank::SetMyRank(own.get(), myRank, myRecordTime, pointType, own ? own->m_nPercentRank : -1);
    for (const Ref<SceneObject> page : pages) page->SetActive(page->Name() == name);
}

void PageWorldGrandPrix::SetRank(bool, bool scrollToMe) {
    ShowPage("Rank");
    const auto own = rankData->GetMyRank();
    // An entry may exist with a rank below 1, which counts as unranked: the list then gets -1 and
    // isn't scrolled to the player.
    const bool isRanked = own && own->m_nRank >= 1;
    rankList->Set(rankData->GetRankList(), {}, isRanked ? own->m_nRank : -1);
    if (scrollToMe && isRanked) {
        rankScrollRect->StopMovement();  // a fling that still runs would carry the list away from the player again
        rankList->MoveScroll(rankData->GetMyRankPos(), /*immediately*/ true);
    }
    // A start rank of -1 means that nothing more can be fetched at that end, so the loader there
    // is switched off. LoadPage reads the same value.
    rankScrollRect->EnableLoader(rankData->GetStartRank(true) != -1, rankData->GetStartRank(false) != -1);
    // The button for the current view is hidden and the one for the other view shown. In the top
    // view that leaves ButtonMyRank.
    showPos[showTopRank ? 1 : 0]->SetActive(false);
    showPos[showTopRank ? 0 : 1]->SetActive(true);
}

void PageWorldGrandPrix::SetReward() {
    ShowPage("Reward");
    rewardList->Set(TiersWithTheRest());
}

void PageWorldGrandPrix::OnChangeShowPos() {
    showTopRank = !showTopRank;
    // The store and the rows are dropped before the new request, so that places from the two views
    // don't mix in one list.
    rankData->Init();
    rankList->RemoveAllElt(/*immediately*/ false);
    // The other view needs no scroll here, since SetRank can move the list to the player's row.
    if (showTopRank) rankList->MoveScrollToTop(/*immediately*/ true);
    GrandPrixRequests::WGPRank_REQ(AccountData::WGPOpen(), GetStartRank());
}

void PageWorldGrandPrix::OnUnderScroll() { Start(LoadPage(/*top*/ true)); }
void PageWorldGrandPrix::OnOverScroll() { Start(LoadPage(/*top*/ false)); }

// Fetches the next stretch of places at one end and keeps the rows in view where they were.
Routine PageWorldGrandPrix::LoadPage(bool top) {
    const int startRank = rankData->GetStartRank(top);
    // Leaving before the movement type is changed means there is nothing to roll back.
    if (startRank == -1) co_return;
    // Free movement keeps the scroll rect from pulling the list back to its bounds while rows are
    // being added.
    rankScrollRect->ChangeMovementType(MovementType::Unrestricted);
    rankScrollRect->StopMovement();
    GrandPrixRequests::WGPRank_REQ(AccountData::WGPOpen(), startRank);
    // The closing of the waiting page is taken as the end of the request.
    co_await Until([] { return !Obj<PageWaiting>(); });
    // Rows added above push the old ones down. If 20 came in at the top, the list moves by 20 to
    // show the same places as before.
    rankList->Move(rankData->GetAppendTopCount());
    rankScrollRect->RollbackMovementType();
}

void PageWorldGrandPrix::OnStartRace() {
    // With 2 cars chosen of 3, the message names 3 and the selector opens. StartRace is reached
    // once the choice is full.
    if (carEntry->GetSelectedCount() >= carEntry->GetMaxCount()) return StartRace();
    SystemMsg::Add("UI_0138", carEntry->GetMaxCount());
    carEntry->OpenCarSelector();
}

void PageWorldGrandPrix::StartRace() {
    if (UIPvpWaitMini::single) return void(PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", "UI_0612"));
    // Checked again at the tap, because the page can stay open past the end of the season.
    if (!AccountData::WGPOpen()) return SystemMsg::Add("eFRET_WGP_OPEN_NOT");
    if (AccountData::WGPPlayCnt() == 0) return SystemMsg::Add("eFRET_WGP_ENTER_CNT_NOT_ENOUGH");
    const VDictTrackInfo* row = Data::Track().GetTrackInfo(AccountData::WGPTrackID());
    if (!row) return;
    const auto send = [] { GrandPrixRequests::WGPStart_REQ(); };
    // If the scene is ready, the request goes out now. Otherwise the downloader has been handed
    // the same function, which captures nothing and so doesn't depend on this page still being
    // there.
    if (TrackDownloader::ContinueOrDownload(SceneOf(*row, AccountData::WGPTrackDiff()), send)) send();
}

void UIEltWGPRank::OnCreate() {
    UIEltRank::OnCreate();
    carList = Any::Child<UIList>(this, "Cars");
}

void UIEltWGPRank::SetObj(const ListItem& obj) {
    UIEltRank::SetObj(obj);
    // Set reads this record without a null check, so SetObj has to come first.
    info = obj.Record<VWGPRank>();
}

void UIEltWGPRank::Set() {
    UIEltRank::Set();
    SetRecordTime(info->m_fPoint, info->m_bPoint);
    // The cars of the previous record go at once, before those of the new one are added.
    carList->RemoveAllElt(/*immediately*/ true);
    carList->Set(info->m_listCarIDColor);
    // The picture may arrive later, so the callback holds its own reference to the image rather
    // than to this row.
    if (imageProfile) SetProfile(imageProfile, info->m_strProfile, [image = imageProfile] { Profile2Enable(image); });
    if (imageNation) SetNationIcon(imageNation, info->m_strNationCode);
}
