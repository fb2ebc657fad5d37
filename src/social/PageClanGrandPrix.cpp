/*
 * Shows either the list of grand prix levels or the one that is open, and sends the requests to
 * start a race and to reset. Set picks the view; for an open grand prix it runs setOpenCGP, which
 * looks up the dictInfo that the reset check and the reward tab read later, and then starts a
 * routine that polls the remaining time. Tab clicks reach OnSelectTab, which empties both lists
 * and fills at most one. The ranking comes from the account's rank manager, which the page points
 * to from OnCreate on and calls Init on when disposed.
 */
#include "social/PageClanGrandPrix.h"

#include <cmath>

#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataRanks.h"
#include "account/ClanRankings.h"
#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/DictReward.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIList.h"
#include "lobby/garage/CarEntry.h"
#include "modes/PageRank.h"
#include "modes/PageRankReward.h"
#include "modes/RaceControlType.h"
#include "modes/UIEltTrack.h"
#include "net/ClanRaceRequests.h"
#include "race/Race.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "ui/BroadCaster.h"
#include "ui/PageHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageClanGrandPrix, Page);

namespace {

constexpr float openedBoardHeight = 990, requestBoardExtra = 270;
constexpr float boardSeconds = 0.2f;
constexpr int pointsOfSize = 20, resetsOfSize = 22;
// Indices that tapButtons passes to OnSelectTab, so they have to follow the order of its tabs.
constexpr int64_t trackTab = 0, rewardTab = 1, rankTab = 2;

// Clamped at zero: 6 plays counted against a limit of 5 give 0, not -1. Both the counter on the
// page and the check in StartRace use it.
int PlaysLeft() { return std::max(0, Data::Static().m_byCGPDailyPlayCnt - AccountData::CGPPlayCnt()); }
int ResetsLeft() { return std::max(0, Data::Static().m_byCGPWeeklyInitCnt - AccountData::CGPInitCnt()); }

}  // namespace

// OnSelectTab is not among the operations here, because setOpenCGP hands it to tapButtons as a
// callback.
void PageClanGrandPrix::Describe(::Type<PageClanGrandPrix>& type) {
    type.Field("rtBoard", &PageClanGrandPrix::rtBoard)
        .Field("rtOpenedCGP", &PageClanGrandPrix::rtOpenedCGP)
        .Field("track", &PageClanGrandPrix::track)
        .Field("tapButtons", &PageClanGrandPrix::tapButtons)
        .Field("pages", &PageClanGrandPrix::pages)
        .Field("myRank", &PageClanGrandPrix::myRank)
        .Field("myRecordTime", &PageClanGrandPrix::myRecordTime);
    type.Field("pointType", &PageClanGrandPrix::pointType)
        .Field("textLevel", &PageClanGrandPrix::textLevel)
        .Field("textState", &PageClanGrandPrix::textState)
        .Field("textFinish", &PageClanGrandPrix::textFinish)
        .Field("textRemainTime", &PageClanGrandPrix::textRemainTime)
        .Field("textPoint", &PageClanGrandPrix::textPoint)
        .Field("gradient", &PageClanGrandPrix::gradient);
    type.Field("minimap", &PageClanGrandPrix::minimap)
        .Field("lap", &PageClanGrandPrix::lap)
        .Field("distance", &PageClanGrandPrix::distance)
        .Field("desc", &PageClanGrandPrix::desc)
        .Field("carEntry", &PageClanGrandPrix::carEntry)
        .Field("rtObjectsOnOpen", &PageClanGrandPrix::rtObjectsOnOpen)
        .Field("controlType", &PageClanGrandPrix::controlType);
    type.Field("playCount", &PageClanGrandPrix::playCount)
        .Field("rtObjectsOnFinish", &PageClanGrandPrix::rtObjectsOnFinish)
        .Field("clanGold", &PageClanGrandPrix::clanGold)
        .Field("textInitCount", &PageClanGrandPrix::textInitCount)
        .Field("textInitPrice", &PageClanGrandPrix::textInitPrice)
        .Field("rewardList", &PageClanGrandPrix::rewardList)
        .Field("rankList", &PageClanGrandPrix::rankList);
    type.Field("rtReqOpenCGP", &PageClanGrandPrix::rtReqOpenCGP)
        .Field("listCGPLevels", &PageClanGrandPrix::listCGPLevels)
        .Operation("OnStartRace", &PageClanGrandPrix::OnStartRace)
        .Operation("OnClickInitCGP", &PageClanGrandPrix::OnClickInitCGP);
}

void PageClanGrandPrix::OnCreate() {
    Page::OnCreate();
    // Borrowed from the account data, not owned. The tabs and OnDispose use it without a null
    // check, so it has to be set before them.
    rankData = &AccountData::CGPRankMgr();
}

void PageClanGrandPrix::OnBegin() {
    Page::OnBegin();
    // Redraws the play counter when the fuel changes. OnDispose has to remove it, or the
    // broadcaster would keep a handler on a disposed page.
    BroadCaster::OnChangeCGPFuel.Add(this, &PageClanGrandPrix::setCGPFuel);
}

void PageClanGrandPrix::OnDispose() {
    rankData->Init();
    BroadCaster::OnChangeCGPFuel.RemoveOwner(this);
    Page::OnDispose();
}

float PageClanGrandPrix::RequestBoardHeight(int levels, float cellHeight, float spacing) {
    // There is one gap fewer than there are rows: 5 levels with cells of 100 and a spacing of 10
    // give 500 + 270 + 40 = 810.
    return static_cast<float>(levels) * cellHeight + requestBoardExtra + static_cast<float>(levels - 1) * spacing;
}

void PageClanGrandPrix::Set(bool isReqOpen, bool isImmediately) {
    rtReqOpenCGP->SetActive(isReqOpen);
    rtOpenedCGP->SetActive(!isReqOpen);
    const auto& levels = Data::GrandPrix().m_dicCGPLv;
    if (isReqOpen) {
        // The list gets pointers to the table's own rows, not copies, so the table has to outlive
        // the list's use of them.
        std::vector<const VDictCGPInfo*> rows;
        for (const auto& [level, row] : levels) rows.push_back(&row);
        listCGPLevels->Set(ListData(rows));
    } else {
        setOpenCGP();
        // Set may run again while the grand prix is open; without the stop, two countdowns would
        // write the same text.
        Stop(countDown);
        countDown = Start(refreshCGPTime());
    }
    const float height = isReqOpen ? RequestBoardHeight(static_cast<int>(levels.size()), listCGPLevels->CellSize().y,
                                                        listCGPLevels->Spacing().y)
                                   : openedBoardHeight;
    if (isImmediately)
        rtBoard->SetHeight(height);
    else
        UITweenSizeY::Start(rtBoard->Owner(), height, TWParam::New(boardSeconds));
}

void PageClanGrandPrix::setOpenCGP() {
    // Null when the table has no row for the level; the goal and the price then show as 0 and the
    // reward ratio is 1. It is looked up before the tabs are built because SetReward reads it.
    dictInfo = Data::GrandPrix().GetCGPInfo(AccountData::CGPLevel());
    // The tabs are built once: a later refresh finds them there and leaves them alone.
    if (tapButtons->GetEltList().empty() || tapButtons->GetDataCount() == 0)
        tapButtons->SetBuiltIn([this](int64_t idx) { OnSelectTab(idx); });
    const VDictTrackInfo* row = Data::Track().GetTrackInfo(AccountData::CGPTrackID());
    // Without a row for the track, the track's widgets keep what they showed before, while the
    // rest of the page is still filled.
    if (row) {
        track->Bind(row);
        track->SetDiffIcon(ToInt(AccountData::CGPTrackDiff()));
    }
    setTextState(AccountData::CGPOpen());
    const int32_t goal = dictInfo ? dictInfo->m_nFinishPoint : 0;
    textPoint->SetText(STR::Grouped(AccountData::CGPTotalGetPoint()) +
                       STR::SIZE(" / " + STR::Grouped(goal), pointsOfSize));
    if (row) {
        minimap->SetTexture(AssetMgr::obj->GetMinimap(row->m_strIcon));
        lap->SetText(STR::Get("UI_TRACK_LAPS", int{row->m_byLap}));
        distance->SetText(STR::Get("UI_TRACK_DISTANCE", STR::Decimal(row->m_fDistance)));
        desc->SetText(row->m_strDesc.Text());
    }
    carEntry->SetRaceType(ERaceType::ClanGrandPrix);
    controlType->SetRaceType(ERaceType::ClanGrandPrix);
    rtObjectsOnOpen->SetActive(AccountData::CGPOpen());
    rtObjectsOnFinish->SetActive(!AccountData::CGPOpen());
    setCGPFuel();
    clanGold->SetText(Data::GetValueMoney(EItemType::ClanGold, AccountData::GoldMyClan()));
    textInitCount->SetText(
        fmt::format("{}{}", STR::Grouped(ResetsLeft()),
                    STR::SIZE("/" + STR::Grouped(Data::Static().m_byCGPWeeklyInitCnt), resetsOfSize)));
    textInitPrice->SetText(Data::GetValueMoney(EItemType::ClanGold, dictInfo ? dictInfo->m_nOpenClanGold : 0));
}

void PageClanGrandPrix::setTextState(bool isOpen) {
    const int remaining = RemainTime::Get(RemainTime::Type::ClanGrandPrixOpenTime);
    // An open grand prix with no whole second left already counts as finished here, even though
    // the account still has it as open.
    const bool running = isOpen && remaining >= 1;
    textLevel->SetText(std::to_string(AccountData::CGPLevel()));
    textState->SetText(STR::Get(running ? "UI_0187" : "UI_0188"));
    textRemainTime->Owner()->SetActive(running);
    textFinish->Owner()->SetActive(!running);
    // Three outcomes: still marked open but out of time, closed with success, and closed without
    // it. The text is set even while the race runs, when its object is hidden.
    textFinish->SetText(STR::Get(isOpen ? "UI_0133" : AccountData::CGPSuccess() ? "UI_0740" : "UI_0135"));
    // Closes a message box that is already up, so a caller that wants to show one has to add it
    // after this call.
    if (const Ref<Page> box = Page::Obj<PageMsgBox>()) box->ClosePage();
}

void PageClanGrandPrix::setCGPFuel() {
    playCount->Set(EItemType::FuelCGP, PlaysLeft(), Data::Static().m_byCGPDailyPlayCnt);
}

Routine PageClanGrandPrix::refreshCGPTime() {
    // Polls once a frame and ends quietly if the grand prix is closed elsewhere. With 1 second
    // left it still shows the time; at 0 it takes the finish branch.
    while (AccountData::CGPOpen()) {
        const int remaining = RemainTime::Get(RemainTime::Type::ClanGrandPrixOpenTime);
        if (remaining < 1) {
            // Comes before the new box, since setTextState closes whichever message box it finds
            // and would take this one down too.
            setTextState(true);
            AccountData::MarkClanGrandPrixFinished();
            if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>())
                box->SetConfirm(STR::Get("UI_0298"), STR::Get("UI_0741"));
            // Leaving here keeps the finish message to a single showing, whatever the open flag
            // says on the next frame.
            co_return;
        }
        textRemainTime->SetText(STR::TIME_HHMMSS(remaining));
        co_await NextFrame();
    }
}

void PageClanGrandPrix::OnStartRace() {
    // Racing needs the full number of cars: with 2 of 3 chosen, the player gets a message with the
    // 3 and the car selector opens instead.
    if (carEntry->GetSelectedCount() >= carEntry->GetMaxCount()) return StartRace();
    SystemMsg::Add("UI_0138", carEntry->GetMaxCount());
    carEntry->OpenCarSelector();
}

void PageClanGrandPrix::StartRace() {
    if (PageOf::PvpWaiting()) {
        if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>()) box->SetConfirm("TEXT_CINDER_VAULT", "UI_0612");
        Race::IsNullRaceStartInfo();
        return;
    }
    // The time is checked as well as the flag, because the flag can stay set until refreshCGPTime
    // next runs.
    if (!AccountData::CGPOpen() || RemainTime::Get(RemainTime::Type::ClanGrandPrixOpenTime) < 1)
        return SystemMsg::Add("UI_0314");
    if (!AccountData::EnableAttendRewardDonateCGPOnClan()) return SystemMsg::Add("UI_0750");
    if (PlaysLeft() < 1) return SystemMsg::Add("UI_0317");
    const VDictTrackInfo* row = Data::Track().GetTrackInfo(AccountData::CGPTrackID());
    if (!row) return;
    const ETrackDifficulty difficulty = AccountData::CGPTrackDiff();
    // Both night difficulties share one download: a track icon "city" becomes "city(night)" for
    // either, and stays "city" for the others.
    const bool night = difficulty == ETrackDifficulty::Night || difficulty == ETrackDifficulty::NightRain;
    // Captures nothing, so it does not depend on this page still existing when it is called.
    const auto send = [] { ClanRaceRequests::CGPStart_REQ(); };
    // A true result means the request can go out now; otherwise it is left to the callback that
    // was passed in.
    if (TrackDownloader::ContinueOrDownload(row->m_strIcon + (night ? "(night)" : ""), send)) send();
}

void PageClanGrandPrix::OnClickInitCGP() {
    if (!AccountData::hasAuthority(EItemsClanAuthority::EInitGrandPrix)) return SystemMsg::Add("UI_0315");
    if (ResetsLeft() < 1) return SystemMsg::Add("UI_0316");
    // A missing level row is refused with the same message as too little gold. Gold equal to the
    // price is enough: 500 against 500 passes, 499 does not.
    if (!dictInfo || AccountData::GoldMyClan() < dictInfo->m_nOpenClanGold)
        return SystemMsg::Add("UI_0181", STR::Get("CLAN_GOLD"));
    ClanRaceRequests::CGPInit_REQ();
}

void PageClanGrandPrix::OnSelectTab(int64_t idx) {
    // Both lists are emptied before the branch, so the tab being left keeps no rows and the chosen
    // one starts from nothing.
    rewardList->RemoveAllElt(/*immediately*/ false);
    rankList->RemoveAllElt(/*immediately*/ false);
    if (idx == trackTab) return ShowPage("Track");
    if (idx == rewardTab) return SetReward();
    if (idx == rankTab) SetRank();
}

void PageClanGrandPrix::ShowPage(std::string_view name) {
    // The player's own line is redrawn on each tab change; without a rank of their own it stays as
    // it was.
    if (const auto own = rankData->GetMyRank()) PageRank::SetMyRank(own.get(), myRank, myRecordTime, pointType, -1);
    // Pages are matched by object name, so a name that fits none of them hides them all.
    for (const Ref<SceneObject>& page : pages) page->SetActive(page->Name() == name);
    gradient->SetActive(name == "Track");
}

std::vector<std::shared_ptr<VDictCGPRewardInfo>> PageClanGrandPrix::RewardRows(float ratio) {
    std::vector<std::shared_ptr<VDictCGPRewardInfo>> rows;
    for (const VDictCGPRewardInfo& tier : Data::Reward().m_listCGPReward) {
        // Builds new rows instead of scaling the table's, which would multiply the amounts again
        // at each opening of the tab.
        auto row = std::make_shared<VDictCGPRewardInfo>();
        row->m_nMinRank = tier.m_nMinRank;
        row->m_nMaxRank = tier.m_nMaxRank;
        // Amounts are rounded down: 5 at a ratio of 1.5 is 7.5 and becomes 7.
        for (const VItemInfo& item : tier.m_listItemInfo)
            row->m_listItemInfo.emplace_back(
                item.m_byType, item.m_sID, static_cast<int32_t>(std::floor(static_cast<float>(item.m_nValue) * ratio)));
        rows.push_back(std::move(row));
    }
    auto below = std::make_shared<VDictCGPRewardInfo>();
    // Starts right after the last tier: if that ends at rank 100, this row begins at 101. It
    // relies on the table's last tier holding the lowest places. With no tiers it begins at 1.
    below->m_nMinRank = rows.empty() ? 1 : rows.back()->m_nMaxRank + 1;
    // A maximum of 0, below the minimum, sets this row apart from the real tiers; it also carries
    // no items.
    below->m_nMaxRank = 0;
    rows.push_back(std::move(below));
    return rows;
}

void PageClanGrandPrix::SetReward() {
    ShowPage("Reward");
    std::vector<UIEltRankReward::Tier> tiers;
    for (auto& row : RewardRows(dictInfo ? dictInfo->m_fRewardRatio : 1)) tiers.push_back(std::move(row));
    rewardList->Set(ListData(tiers));
}

void PageClanGrandPrix::SetRank() {
    ShowPage("Rank");
    const auto own = rankData->GetMyRank();
    // Rank 0 stands for no rank, and the list is then given -1 and is not scrolled.
    const int32_t rank = own ? own->m_nRank : 0;
    rankList->Set(ListData(rankData->GetRankList()), {}, rank >= 1 ? rank : -1);
    // Scrolls after the list is filled, since the position refers to the rows just set.
    if (rank >= 1) rankList->MoveScroll(rankData->GetMyRankPos(), /*immediately*/ true);
}
