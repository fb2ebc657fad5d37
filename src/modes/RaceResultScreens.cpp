// What the screens show of the races', the grand prix's and the clan races' replies: the result of the race that
// finishes, the rankings and the grand prix's pages.

#include <numeric>

#include "account/AccountDataCar.h"
#include "account/AccountDataClan.h"
#include "modes/PageGrandPrix.h"
#include "modes/PageItemList.h"
#include "modes/PageRaceResult.h"
#include "modes/PageRank.h"
#include "modes/PageRankReward.h"
#include "modes/PageWorldGrandPrix.h"
#include "net/ClanRaceRequests.h"
#include "net/GrandPrixRequests.h"
#include "net/RaceRequests.h"
#include "net/RaceStarts.h"
#include "race/Race.h"
#include "race/RaceInfo.h"
#include "race/Racer.h"
#include "race/RecordTime.h"
#include "social/PageClanGrandPrix.h"
#include "ui/PageMgr.h"
#include "ui/SystemMsg.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {
namespace {

/// Opens the result page of the race that is finishing, unless the player has left it.
void ShowResult(const std::function<void(PageRaceResult&, Race&)>& fill) {
    // Without a finishing race nothing opens and fill never runs, so the fills below can take the
    // race by reference and need no null check of their own.
    const Ref<Race> race = RaceResults::Finishing();
    if (!race) return;
    // Shown is reached even when Add gives no page, so the race is reported as shown either way.
    // fill runs before this function returns, which is why the callers may capture their arguments
    // by reference.
    if (const auto page = PageMgr::Add<PageRaceResult>()) fill(*page, *race);
    RaceResults::Shown();
}

/// Sets the open page of that type, or loads one and sets it then.
template <class T>
void ShowOnPage(std::function<void(T&)> set) {
    // The page is looked up afresh when this runs, because a load ends later and the page may be
    // gone by then. The closure owns set, so it outlives the call that made it.
    const auto setOpenPage = [set = std::move(set)] {
        if (const auto page = Page::Obj<T>()) set(*page);
    };
    // An open page is set at once; otherwise the same closure runs as the callback of the load.
    if (Page::Obj<T>())
        setOpenPage();
    else
        PageMgr::AddAsync<T>(/*itsPage*/ true, setOpenPage);
}

// The assignment runs while this constant is initialized, and the comma operator then yields true,
// so the constant's value says nothing. The designated initializers must keep the order in which
// the struct declares its members.
const bool filled =
    (raceScreens = {
         .normalResult =
             [](uint8_t rank, int64_t carUID, float record, float bestBefore, const VItemList& items,
                int32_t gainedGold, int32_t rankGold) {
                 ShowResult([&](PageRaceResult& page, Race&) {
                     page.SetNormal(rank, AccountData::GetCar(carUID), record, bestBefore, &items, gainedGold,
                                    rankGold);
                 });
             },
         .policeResult =
             [](uint8_t stars, const VItemList& items) {
                 ShowResult([&](PageRaceResult& page, Race& race) {
                     // The reply brings only the stars and the items. The car and the elapsed time
                     // are taken from the race itself, through the player's own racer and the
                     // race's record.
                     const auto car = AccountData::GetCar(race.curRaceInfo->myRacer()->GetCarUID());
                     page.SetPolice(stars, car, race.record->GetElapsed(), items.GetAllItemInfo());
                 });
             },
         .rankRead =
             [](int16_t trackID, ETrackDifficulty difficulty, bool majorLeague, bool scrollToMe) {
                 // These captures are by value, unlike those of the result fills: when the page
                 // has to be loaded, the closure runs after this handler has returned and its
                 // arguments are gone.
                 ShowOnPage<PageRank>([=](PageRank& page) { page.Set(trackID, difficulty, majorLeague, scrollToMe); });
             },
         .myRankRead =
             [](bool majorLeague) { ShowOnPage<PageRankReward>([=](PageRankReward& page) { page.Set(majorLeague); }); },
     },
     true);

const bool grandPrixFilled =
    (grandPrixScreens = {
         .listNow =
             [] {
                 // An open page is refreshed in place. A page added here gets no SetGrandPrixList
                 // call from this handler.
                 if (const auto page = Page::Obj<PageGrandPrix>())
                     page->SetGrandPrixList();
                 else
                     PageMgr::Add<PageGrandPrix>();
             },
         .list =
             [] {
                 // The same choice as in listNow, except that a page not yet open is loaded
                 // asynchronously.
                 if (const auto page = Page::Obj<PageGrandPrix>())
                     page->SetGrandPrixList();
                 else
                     PageMgr::AddAsync<PageGrandPrix>(/*itsPage*/ true);
             },
         .rewardList =
             [] {
                 // Only an open page takes the rewards; with none open the call does nothing, and
                 // no page is loaded for it.
                 if (const auto page = Page::Obj<PageGrandPrix>()) page->SetGrandPrixRewardList();
             },
         .grandPrixResult =
             [](int32_t totalScore, const VItemList* items) {
                 ShowResult([&](PageRaceResult& page, Race& race) {
                     page.SetGrandPrix(race.GetRaceResultInfo(), totalScore, items);
                 });
             },
         .worldTagResult =
             [](float total, const VItemList& items) {
                 ShowResult([&](PageRaceResult& page, Race& race) {
                     // The time to compare with is the sum of the best legs: 61.5, 58 and 60.5
                     // make 180, and no legs make 0. The start value 0.f keeps the sum a float; a
                     // plain 0 would cut it to a whole number at each step.
                     const std::vector<float>& bestLegs = race.curRaceInfo->bestLapTime;
                     page.SetWorldGPTag(race.GetRaceResultInfo(), total,
                                        std::accumulate(bestLegs.begin(), bestLegs.end(), 0.f), &items);
                 });
             },
         .worldRank =
             [](bool currentSeason, bool scrollToMe) {
                 // A ranking never opens the page, whereas worldReward below loads it when it is
                 // not there.
                 if (const auto page = Page::Obj<PageWorldGrandPrix>()) page->SetRank(currentSeason, scrollToMe);
             },
         .worldReward =
             [] {
                 if (const auto page = Page::Obj<PageWorldGrandPrix>())
                     page->SetReward();
                 else
                     PageMgr::AddAsync<PageWorldGrandPrix>(/*itsPage*/ true);
             },
     },
     true);

// Serves both as the table's redraw entry and as the callback once openClanGrandPrix has loaded
// the page. A page closed in the meantime is left alone.
void RedrawClanGrandPrix(bool isReqOpen, bool isImmediately) {
    if (const auto page = Page::Obj<PageClanGrandPrix>()) page->Set(isReqOpen, isImmediately);
}

const bool clanRaceFilled =
    (clanRaceScreens = {
         .openClanGrandPrix =
             [](bool noneOpen) {
                 // Only an officer who may open one sees the page of a clan without a grand prix.
                 if (noneOpen && !AccountData::hasAuthority(EItemsClanAuthority::EOpenGrandPrix))
                     return SystemMsg::Add("UI_0168");
                 // With noneOpen set, only a member with the authority gets this far, and the flag
                 // then reaches the page as isReqOpen. With it clear, no authority is checked. It
                 // is captured by value because the load may end after this handler has returned.
                 PageMgr::AddAsync<PageClanGrandPrix>(
                     /*itsPage*/ true, [noneOpen] { RedrawClanGrandPrix(noneOpen, /*isImmediately*/ true); });
             },
         .redrawClanGrandPrix = RedrawClanGrandPrix,
         .gained = [](const VItemList& items) { PageItemList::AddGainItem(items); },
         .clanBattleResult =
             [](float record) {
                 ShowResult(
                     [&](PageRaceResult& page, Race& race) { page.SetClanBattle(race.GetRaceResultInfo(), record); });
             },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
