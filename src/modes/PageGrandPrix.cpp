/*
 * Lists the running or the finished grand prix, slides a detail panel open under a chosen row, and
 * sends the join, detail and reward requests. The page and its rows read their records from
 * AccountData and refresh on BroadCaster events, so a change reaches them without the sender
 * knowing them. A tap ends in SelectGrandPrix, which opens the panel through the slide manager or
 * first asks for the ranking; the slide manager then calls back to fill the panel and start its
 * countdown. The flag prevFinished says which of the two lists a refresh may bind. A delayed
 * selection and a countdown are stopped before a new one starts.
 */
#include "modes/PageGrandPrix.h"

#include "account/AccountDataFuel.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPrompts.h"
#include "data/Data.h"
#include "data/DictGrandPrix.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIGauge.h"
#include "lists/UIList.h"
#include "modes/PageSelectCarGP.h"
#include "modes/UIEltTrack.h"
#include "net/GrandPrixRequests.h"
#include "net/RequestState.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/TextFit.h"
#include "ui/widgets/UIButton.h"
#include "wire/AccountRecords.h"
#include "wire/TimeStamp.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(PageGrandPrix, Page);
REGISTER_COMPONENT(UIEltGrandPrix, UIEltSlide);
REGISTER_COMPONENT(UIEltGrandPrixUser, UIElt);

namespace {

using State = EGrandPrixState;

constexpr int64_t RunningTab = 0;
constexpr float CollectPauseSeconds = 0.5f;
constexpr float TrackBackShown = 0.5f;
constexpr Vector2 LevelBesidePremium{3, -7};
constexpr Vector2 LevelAlone{8, 0};
constexpr Color OwnStanding{0.95f, 0.74f, 0.13f, 1};
constexpr int FirstRankNamed = 5;      // places below it are told by number on the reward button
constexpr float NickAbovePoints = 16;  // units the owner's name rises to clear the final points under it

// The limit in the static data is multiplied by 60, so a value of 90 gives 5400 seconds.
int LimitSeconds() { return Data::Static().m_sGPLimitTime * 60; }

// A timer on the record takes precedence over the stored past time. The result can be zero or
// negative once the limit has passed, and the cast drops fractions, so 0.4 seconds left already
// counts as 0.
int SecondsLeft(const VGPInfo& info) {
    const double elapsed = info.timer ? info.timer->Elapsed() : info.m_nPastTime;
    return static_cast<int>(LimitSeconds() - elapsed);
}

// Only the two night difficulties add the suffix, so an icon "x" gives "x(night)" for them and
// plain "x" for the rest.
std::string SceneOf(const VDictTrackInfo& track, uint8_t difficulty) {
    const auto weather = static_cast<ETrackDifficulty>(difficulty);
    const bool night = weather == ETrackDifficulty::Night || weather == ETrackDifficulty::NightRain;
    return track.m_strIcon + (night ? "(night)" : "");
}

// Adds up every entry of the player's account rather than stopping at the first, and gives 0 when
// no ranking is held.
int32_t OwnPoints(int64_t gpUID) {
    const auto ranks = AccountData::GetGPRank(gpUID);
    int32_t mine = 0;
    if (ranks)
        for (const auto& rank : *ranks)
            if (rank->m_nAccountUID == AccountData::AccountUID()) mine += rank->m_nGetPoint;
    return mine;
}

// Tells whether the held ranking matches the total of the grand prix. Entries of 300 and 200 match
// a total of 500, but not one of 650, where the ranking lags behind and SelectGrandPrix asks for
// it. An empty ranking matches a total of 0.
bool RankingAddsUp(const VGPInfo& info) {
    const auto ranks = AccountData::GetGPRank(info.m_nGPUID);
    if (!ranks) return false;
    int64_t sum = 0;
    for (const auto& rank : *ranks) sum += rank->m_nGetPoint;
    return sum == info.m_nCurPoint;
}

}  // namespace

void PageGrandPrix::Describe(::Type<PageGrandPrix>& type) {
    type.Operation("OnGrandPrixJoin", &PageGrandPrix::OnGrandPrixJoin)
        .Operation("OnSelectCar", &PageGrandPrix::OnSelectCar)
        .Operation("OnRecieveAllReward", &PageGrandPrix::OnRecieveAllReward);
}

void PageGrandPrix::OnCreate() {
    Page::OnCreate();
    slideMgr = Any::Child<UIListSlideManager>(this, "Board/ScrollRect");
    playCount = Any::Child<UIEltMoneyInfo>(this, "Board/Fuel/MoneyInfo");
    listGrandPrix = Any::Child<UIList>(this, "Board/ScrollRect/Content");
    listTab = Any::Child<UIList>(this, "Board/Tabs");
    empty = Any::Child<Text>(this, "Board/Empty/Text");
    joinPart = Any::Child(this, "Board/JoinPart");
    btnJoin = Any::Child<UIButton>(joinPart, "BtnJoin");
    rewardPart = Any::Child(this, "Board/RewardPart");
    btnRecieveAll = Any::Child<UIButton>(rewardPart, "BtnRecieveAll");
    rewardAlarmIcon = Any::Child(this, "Board/Tabs/Finished/AlarmIcon");
    rtDetail = Any::Child<RectTransform>(this, "Board/ScrollRect/Detail");
    trackMap = Any::Child<UIEltTrackMap>(rtDetail, "Inner/TrackMap");
    userList = Any::Child<UIList>(rtDetail, "Inner/Users/Content");
    btnSelectCar = Any::Child<UIButton>(rtDetail, "Inner/BtnSelectCar");
    remainPart = Any::Child(rtDetail, "Inner/RemainTime");
    remainTime = Any::Child<TextFit>(remainPart, "Text");
    pastTime = Any::Child<Text>(rtDetail, "Inner/PastTime");
    slideMgr->RegistCallback([this](int64_t uid) { return ShowPanelFucn(uid); },
                             [this](int64_t uid) { HidePanelFucn(uid); });
    // Agrees with prevFinished starting as false: the page opens on the running list, where there
    // is no reward to collect.
    rewardPart->SetActive(false);
}

void PageGrandPrix::OnBegin() {
    Page::OnBegin();
    BroadCaster::OnJoinGP.Add(this, &PageGrandPrix::GrandPrixJoin);
    BroadCaster::OnChangeGPFuel.Add(this, &PageGrandPrix::SetGPFuel);
    BroadCaster::OnShowGrandPrixDetail.Add(this, &PageGrandPrix::SelectGrandPrix);
    BroadCaster::OnChangeGPRewardCount.Add(this, &PageGrandPrix::SetGrandPrixRewardList);
    // The same event also refreshes the alarm icon and the collect button, which must follow the
    // count on either tab, while the handler above acts only on the finished one.
    BroadCaster::OnChangeGPRewardCount.Add(this, &PageGrandPrix::RefreshByRewardCount);
    SetGrandPrixList();
    SetJoinButton();
    SetGPFuel();
    RefreshByRewardCount();
    listTab->SetBuiltIn([this](int64_t id) { OnSelectTab(id); });
}

void PageGrandPrix::OnDispose() {
    for (BroadCaster::BroadCasterFunc* event :
         {&BroadCaster::OnJoinGP, &BroadCaster::OnChangeGPFuel, &BroadCaster::OnChangeGPRewardCount})
        event->RemoveOwner(this);
    // Stands outside the loop because its handler takes a uid, unlike those of the three events
    // above, so it does not fit their common pointer type.
    BroadCaster::OnShowGrandPrixDetail.RemoveOwner(this);
    Page::OnDispose();
}

// Does nothing while the finished tab is shown, so that a join cannot put running rows under it.
void PageGrandPrix::SetGrandPrixList() {
    if (!prevFinished) BindList(/*finished*/ false);
}

// While the running tab is shown, a change in the reward count leaves its list in place.
void PageGrandPrix::SetGrandPrixRewardList() {
    if (prevFinished) BindList(/*finished*/ true);
}

// Each binding shows exactly the new list: rows of grand prix that moved or ended go, and kept rows are filled anew.
// A panel that was open on a grand prix still listed opens again under its new row.
void PageGrandPrix::BindList(bool finished) {
    // The open target is read before the panel is hidden, since it is needed below to open it
    // again; -1 means that no panel is open.
    const int64_t open = slideMgr->GetDetailTargetID();
    if (open != -1) slideMgr->HideDetail(open);
    listGrandPrix->RemoveAllElt(/*immediately*/ true);
    const RecordList<VGPInfo> list = AccountData::GetSortedGPList(finished);
    listGrandPrix->Set(list, [this](int64_t uid) { OnTapGrandPrix(uid); });
    // The check on the new list matters: SelectOnceIn waits for a row without a time limit, and a
    // grand prix that has left the list would never get one.
    if (open != -1 && std::ranges::find(list, open, [](const auto& info) { return info->m_nGPUID; }) != list.end()) {
        ownSelection.Stop();
        ownSelection = Start(SelectOnceIn(open));
    }
}

// A uid of zero or below means the player is in no grand prix, and only then is joining enabled.
void PageGrandPrix::SetJoinButton() { UIEnabler::Set(btnJoin, AccountData::MyGPUID() <= 0, /*exceptButton*/ true); }

void PageGrandPrix::SetGPFuel() {
    playCount->Set(EItemType::FuelGP, AccountData::GPFuelInfo().m_sFuel, Data::Static().m_vGPFuel.m_sMaxFuel);
}

void PageGrandPrix::RefreshByRewardCount() {
    const int count = AccountData::GPRewardCount();
    rewardAlarmIcon->SetActive(count >= 1);
    UIEnabler::Set(btnRecieveAll, count >= 1, /*exceptButton*/ true);
}

void PageGrandPrix::OnSelectTab(int64_t id) {
    const bool finished = id != RunningTab;
    empty->SetText(STR::Get(finished ? "UI_0132" : "UI_0130"));
    joinPart->SetActive(!finished);
    rewardPart->SetActive(finished);
    // Rows are cleared and the scroll reset only on a real change of tab. Choosing the current tab
    // again keeps the rows and just sends the request below once more.
    if (finished != prevFinished) {
        if (const int64_t open = slideMgr->GetDetailTargetID(); open != -1) slideMgr->HideDetail(open);
        slideMgr->StopSlide();
        listGrandPrix->RemoveAllElt(/*immediately*/ false);
        listGrandPrix->MoveScrollToTop(/*immediately*/ true);
        // From here on the list setters bind for the new tab, so this has to be set before the
        // request whose answer may call them.
        prevFinished = finished;
    }
    if (finished)
        GrandPrixRequests::GPRewardList_REQ(/*force*/ AccountData::GPRewardCount() > 0);
    else
        GrandPrixRequests::GPLastGPCheck_REQ();
}

void PageGrandPrix::OnGrandPrixJoin() {
    if (AccountData::MyGPUID() <= 0) {
        // Joining needs one unit of fuel, and the check is asked to show its own message when that
        // is lacking.
        if (AccountData::CheckEnoughMoney(EItemType::FuelGP, 1, /*showMsg*/ true)) GrandPrixRequests::GPJoin_REQ();
        return;
    }
    SystemMsg::Add("eFRET_GP_ALREADY_JOIN");
    // A player who has already joined is led to that grand prix instead, unless its panel is the
    // open one.
    if (slideMgr->GetDetailTargetID() != AccountData::MyGPUID()) listGrandPrix->SelectElt(AccountData::MyGPUID());
}

void PageGrandPrix::GrandPrixJoin() {
    SetGrandPrixList();
    SetJoinButton();
    listGrandPrix->MoveScrollToTop(/*immediately*/ true);
    // SetGrandPrixList may just have started a selection for the panel that was open before. It is
    // stopped so that the joined grand prix is the one that opens.
    ownSelection.Stop();
    ownSelection = Start(SelectOnceIn(AccountData::MyGPUID()));
}

Routine PageGrandPrix::SelectOnceIn(int64_t uid) {
    co_await NextFrame();
    // The row must be in, and done with its entrance, for the panel to open in the right place.
    co_await Until([this, uid] {
        const Ref<UIElt> row = listGrandPrix->GetElt(uid);
        const Ref<UITweenScale> entrance = row ? row->GetComponent<UITweenScale>() : nullptr;
        return row && !(entrance && entrance->IsTweening());
    });
    // Goes past OnTapGrandPrix, so a mark left in askedRanking is not cleared on the way.
    SelectGrandPrix(uid);
}

// Each tap may ask for the ranking once; its answer then opens the panel on what it holds.
void PageGrandPrix::OnTapGrandPrix(int64_t uid) {
    askedRanking = -1;
    SelectGrandPrix(uid);
}

void PageGrandPrix::SelectGrandPrix(int64_t uid) {
    const auto info = AccountData::GetGPInfo(uid);
    if (!info) return;
    // Suppose 7 is tapped and its ranking does not add up: the mark is -1, so it becomes 7 and the
    // request goes out. When OnShowGrandPrixDetail brings 7 back here, the exchange yields 7 and
    // the panel opens on the ranking held, even if the sums still differ. Without the mark such a
    // ranking would be requested over and over. The exchange also clears it, so a mark serves one
    // call only.
    const bool asked = std::exchange(askedRanking, -1) == uid;
    if (RankingAddsUp(*info) || (asked && AccountData::GetGPRank(uid))) return slideMgr->ShowDetail(uid);
    askedRanking = uid;
    GrandPrixRequests::GPDetailInfo_REQ(uid);
}

// Called by the slide manager as a panel opens; the returned height is that of the detail
// rectangle.
float PageGrandPrix::ShowPanelFucn(int64_t uid) {
    const auto info = AccountData::GetGPInfo(uid);
    if (info) trackMap->Set(Data::Track().GetTrackInfo(info->m_sTrackID));
    // Emptied first, so that a grand prix without a held ranking shows no players rather than
    // those of the panel before.
    userList->RemoveAllElt(/*immediately*/ true);
    if (const auto ranks = AccountData::GetGPRank(uid)) userList->Set(*ranks);
    // A selection still waiting would otherwise replace this panel with another one later.
    ownSelection.Stop();
    detailTimer.Stop();
    detailTimer = Start(DetailTimer(uid));
    return rtDetail->SizeDelta().y;
}

void PageGrandPrix::HidePanelFucn(int64_t) {
    ownSelection.Stop();
    detailTimer.Stop();
}

// Runs the countdown of an active grand prix and then shows it as ended; one that is no longer
// active goes straight to the ended view.
Routine PageGrandPrix::DetailTimer(int64_t uid) {
    const auto info = AccountData::GetGPInfo(uid);
    if (!info) co_return;
    if (GPExtension::IsActive(*info)) {
        remainPart->SetActive(true);
        UIEnabler::Set(btnSelectCar, true);
        pastTime->Owner()->SetActive(false);
        // The time left is worked out anew on each pass instead of being counted down, so late
        // wake-ups do not add up. The last value shown is at least 1, and anything below it leaves
        // the loop.
        for (int left = SecondsLeft(*info); left >= 1; left = SecondsLeft(*info)) {
            remainTime->SetText(STR::TIME_HHMMSS(left));
            co_await RealSeconds(1);
        }
    }
    ShowEnded(*info);
}

void PageGrandPrix::ShowEnded(const VGPInfo& info) {
    remainPart->SetActive(false);  // with its caption, which would run into the elapsed time
    UIEnabler::Set(btnSelectCar, false);
    pastTime->Owner()->SetActive(true);
    pastTime->SetText(STR::Get("UI_0417", STR::TIME(info.m_nPastTime, /*showLevel*/ 1, /*showSec*/ true)));
}

// Acts on the grand prix whose panel is open, and tells the player when no record of it is found.
void PageGrandPrix::OnSelectCar() {
    const auto info = AccountData::GetGPInfo(slideMgr->GetDetailTargetID());
    if (!info) return SystemMsg::Add("UI_0139");
    const VDictTrackInfo* track = Data::Track().GetTrackInfo(info->m_sTrackID);
    if (!track) return;
    // Captures only the uid, by value, because the downloader may call it after this page and the
    // record are gone.
    const auto open = [uid = info->m_nGPUID] {
        // The page is added asynchronously, so it is looked up in the callback and given its grand
        // prix there.
        PageMgr::AddAsync<PageSelectCarGP>(/*itsPage*/ true, [uid] {
            if (const auto page = Page::Obj<PageSelectCarGP>()) page->Set(uid);
        });
    };
    // A true result means the scene needs no waiting and the page opens now; otherwise the
    // downloader holds the same function to call later.
    if (TrackDownloader::ContinueOrDownload(SceneOf(*track, info->m_byTrackDiff), open)) open();
}

void PageGrandPrix::OnRecieveAllReward() {
    if (AccountData::GPRewardCount() < 1) return SystemMsg::Add("UI_0421");
    // A waiting page that is already live is used again rather than covered by a second one.
    const Ref<PageWaiting> open = PageWaiting::Live();
    const Ref<PageWaiting> waiting = open ? open : PageMgr::Add<PageWaiting>();
    if (waiting) waiting->Start(waiting->WaitForProcess([this](Ref<Waiting>) { return CollectAll(); }, {}));
}

// One request at a time, each once the one before has its answer or has failed.
Routine PageGrandPrix::CollectAll() {
    // The uids are gathered before the first request, because a changed reward count binds the
    // list anew and would remove rows while they are being walked. Rows without a reward, or with
    // one already paid, are left out.
    std::vector<int64_t> uids;
    for (const Ref<UIElt> row : listGrandPrix->GetEltList()) {
        const auto reward = AccountData::GetGPReward(row->GetID());
        if (reward && !reward->m_bPayComplete) uids.push_back(row->GetID());
    }
    for (const int64_t uid : uids) {
        GrandPrixRequests::GPRewardGet_REQ(uid);
        // Waits only as long as the request counts as sent. Any other state ends the wait, so a
        // failed request does not hold up the remaining ones.
        co_await Until(
            [] { return RequestState::GetEvtState(EEventID::eGPRewardGet_REQ) != RequestState::EEvtState::eSendReq; });
        co_await RealSeconds(CollectPauseSeconds);
    }
}

void UIEltGrandPrix::Describe(Type<UIEltGrandPrix>& type) {
    type.Operation("OnRecieveReward", &UIEltGrandPrix::OnRecieveReward);
}

// The points needed to finish, raised or lowered by a ratio for premium ones. With 333 points and
// a ratio of 1.5 the product 499.5 is rounded up to 500. A level missing from the data gives 0.
int32_t UIEltGrandPrix::Goal(const VGPInfo& info) {
    const VDictGPInfo* level = Data::GrandPrix().GetGPInfo(info.m_sLV);
    const float ratio = info.m_bPremium ? Data::Static().m_fGPPremiumFinishPointRatio : 1.f;
    return level ? static_cast<int32_t>(std::ceil(static_cast<float>(level->m_nFinishPoint) * ratio)) : 0;
}

void UIEltGrandPrix::SetProgress(const VGPInfo& info, Ref<UIGauge> gauge, Ref<Text> text) {
    const int32_t goal = Goal(info);
    // Capped at the goal: 1200 points against 1000 read as 1000 of 1000 and fill the gauge. The
    // player's own share below is not capped.
    const int32_t current = std::min(info.m_nCurPoint, goal);
    const int32_t mine = OwnPoints(info.m_nGPUID);
    std::string line = fmt::format("{0} / {1}", STR::Grouped(current), STR::Grouped(goal));
    if (GPExtension::IsActive(info)) {
        const std::string own = STR::Grouped(mine);
        // Puts the own share in front of the finished pair, as in 150 / 600 / 1000, in yellow from
        // one point up and in gray at none.
        line = fmt::format("{0} / {1}", mine >= 1 ? STR::YELLOW(own) : STR::GRAY(own), line);
    }
    text->SetText(line);
    // A goal of 0, from an unknown level, leaves the gauge empty instead of dividing by zero.
    gauge->Set(goal > 0 ? static_cast<float>(current) / static_cast<float>(goal) : 0.f);
}

void UIEltGrandPrix::OnCreate() {
    UIEltSlide::OnCreate();
    trackInfo = Any::Child<UIEltDictTrack>(this, "Slide/Track");
    level = Any::Child<TextFit>(this, "Slide/Track/LevelBox/Level");
    premium = Any::Child(this, "Slide/Track/LevelBox/Premium");
    nick = Any::Child<Text>(this, "Slide/Nick");
    // Taken once, before any refresh moves the name. RefreshReward offsets from this position, so
    // repeated calls do not push the name higher each time.
    nickPosition = nick->GetRect()->AnchoredPosition();
    finalPoints = Any::Child<Text>(this, "Slide/Points");
    gauge = Any::Child<UIGauge>(this, "Slide/Gauge");
    progress = Any::Child<Text>(this, "Slide/Gauge/Progress");
    btnReward = Any::Child<UIButton>(this, "Slide/BtnReward");
    rewardText = Any::Child<Text>(btnReward, "Text");
    btnCalculate = Any::Child<UIButton>(this, "Slide/BtnCalculate");
}

void UIEltGrandPrix::OnBegin() {
    UIEltSlide::OnBegin();
    // Every row hears of each reward, and RefreshReward drops the uids that are not its own.
    BroadCaster::OnRecieveGPReward.Add(this, &UIEltGrandPrix::RefreshReward);
}

void UIEltGrandPrix::OnDispose() { BroadCaster::OnRecieveGPReward.RemoveOwner(this); }

// Only keeps the record; Set reads it without a check, so this has to be called first.
void UIEltGrandPrix::SetObj(const ListItem& obj) { info = obj.As<std::shared_ptr<VGPInfo>>(); }

void UIEltGrandPrix::Set() {
    trackInfo->Bind(Data::Track().GetTrackInfo(info->m_sTrackID));
    trackInfo->SetDiffIcon(info->m_byTrackDiff);
    level->SetText(STR::Get("UI_GP_LEVEL", info->m_sLV));
    premium->SetActive(info->m_bPremium);
    level->GetRect()->SetAnchoredPosition(info->m_bPremium ? LevelBesidePremium : LevelAlone);
    nick->SetColor(Color::White);
    nick->SetText(STR::Literal(GPExtension::GetNick(*info)));
    SetProgress(*info, gauge, progress);
    // Comes last because it builds on the lines above: it copies the progress text into the final
    // points and, for a failed grand prix, replaces the owner's name.
    RefreshReward(info->m_nGPUID);
}

void UIEltGrandPrix::SetTransparent(bool transparent) {
    UIEltSlide::SetTransparent(transparent);
    trackInfo->SetTrackBackAlpha(transparent ? 0 : TrackBackShown);
}

// Also runs from the event, which may reach a row that has no record yet or concerns another grand
// prix.
void UIEltGrandPrix::RefreshReward(int64_t uid) {
    if (!info || uid != info->m_nGPUID) return;
    btnReward->Owner()->SetActive(info->m_eState() == State::End);
    btnCalculate->Owner()->SetActive(info->m_eState() == State::Calculate);
    if (info->m_eState() == State::End) {
        const auto reward = AccountData::GetGPReward(uid);
        // A reward that is absent or already paid disables the button and gives it the text
        // UI_0134.
        const bool waiting = reward && !reward->m_bPayComplete;
        UIEnabler::Set(btnReward, waiting);
        // Rank 4 is written into UI_0418 as a number, while rank 5 and beyond share UI_0419.
        rewardText->SetText(!waiting                            ? STR::Get("UI_0134")
                            : reward->m_byRank < FirstRankNamed ? STR::Get("UI_0418", int{reward->m_byRank})
                                                                : STR::Get("UI_0419"));
    }
    if (info->m_eState() == State::Fail) nick->SetText(STR::GRAY(STR::Get("UI_0135")));
    // The button takes the gauge's place; the owner and the points stay, or two finished rows would look the same.
    const bool anyButton = btnReward->Owner()->ActiveSelf() || btnCalculate->Owner()->ActiveSelf();
    gauge->Owner()->SetActive(!anyButton);
    finalPoints->Owner()->SetActive(anyButton);
    finalPoints->SetText(progress->GetText());
    nick->GetRect()->SetAnchoredPosition(nickPosition + Vector2(0, anyButton ? NickAbovePoints : 0));
}

// While the result is still being calculated a tap only brings a message; otherwise the reward of
// this row is requested.
void UIEltGrandPrix::OnRecieveReward(bool calculate) {
    if (calculate) return SystemMsg::Add("UI_0420");
    GrandPrixRequests::GPRewardGet_REQ(GetID());
}

void UIEltGrandPrixUser::OnCreate() {
    UIElt::OnCreate();
    back = Any::Child<Graphic>(this, "Back");
    rank = Any::Child<Text>(this, "Rank");
    nick = Any::Child<Text>(this, "Text");
    point = Any::Child<Text>(this, "Value");
}

void UIEltGrandPrixUser::SetObj(const ListItem& obj) { info = obj.As<std::shared_ptr<VGPRank>>(); }

void UIEltGrandPrixUser::Set() {
    // Only rows of odd index show their back, which makes the list striped.
    back->SetEnabled(GetIdx() % 2 == 1);
    rank->SetText(STR::Get("UI_0120", int{info->m_byRank}));
    nick->SetText(STR::Literal(info->m_strNick));
    point->SetText(STR::Grouped(info->m_nGetPoint));
    const bool isMine = info->m_nAccountUID == AccountData::AccountUID();
    // Both colors are set explicitly, so a row filled again for another player does not keep the
    // highlight.
    for (const Ref<Text> text : {rank, nick, point}) text->SetColor(isMine ? OwnStanding : Color::White);
}
