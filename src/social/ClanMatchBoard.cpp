/*
 * Draws the clan battle and moves it to its next state when a count-down runs out. Set() reads the
 * player's rights and the ranking, builds the list and calls _RefreshState, which starts the
 * state's count-down, fills both clans' panels and leaves visibility to ShowPanels. At zero the
 * count-down routine sets the next timer and hands the next state to AccountData; the board
 * redraws when OnChangeClanBattleState is broadcast. The buttons only send requests or open the
 * car page, so nothing on screen changes until a broadcast arrives. UIEltClanBattleRank draws a
 * line of the ranking below.
 */
#include "social/ClanMatchBoard.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataClan.h"
#include "account/AccountDataClanRaces.h"
#include "account/AccountDataPrompts.h"
#include "account/AccountDataRanks.h"
#include "account/ClanRankings.h"
#include "data/Data.h"
#include "data/DictClan.h"
#include "data/DictTrack.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltItemSlot.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEnabler.h"
#include "lists/UIList.h"
#include "modes/PageSelectCar.h"
#include "modes/UIEltTrack.h"
#include "net/VChatClient.h"
#include "social/ClanMark.h"
#include "startup/AssetMgr.h"
#include "startup/TrackDownloader.h"
#include "ui/Any.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "ui/tween/UITween.h"
#include "ui/widgets/TextFit.h"

using namespace Tolvenmark;

REGISTER_COMPONENT(ClanMatchBoard, BaseClanBoard);
REGISTER_COMPONENT(UIEltClanBattleRank, UIEltRank);

namespace {

using State = EClanBattleState;

// The rules table gives minutes and hours while RemainTime takes seconds.
constexpr int secondsPerMinute = 60, secondsPerHour = 3600;
// The fourth part is the opacity: the player's own clan gets a faint white wash, the others a
// solid dark red.
constexpr Color ownClanTint{1, 1, 1, 0.156f};
constexpr Color otherClanTint{0.5f, 0.156f, 0.156f, 1};

std::string Number(float value) { return STR::Decimal(value); }

}  // namespace

void ClanMatchBoard::Describe(::Type<ClanMatchBoard>& type) {
    type.Field("btnMatch", &ClanMatchBoard::btnMatch)
        .Field("btnCancle", &ClanMatchBoard::btnCancle)
        .Field("btnStart", &ClanMatchBoard::btnStart)
        .Field("txtDescMatch", &ClanMatchBoard::txtDescMatch)
        .Field("txtEmptyList", &ClanMatchBoard::txtEmptyList)
        .Field("txtRemainMatch", &ClanMatchBoard::txtRemainMatch);
    type.Field("txtRemainState", &ClanMatchBoard::txtRemainState)
        .Field("objTxtFinish", &ClanMatchBoard::objTxtFinish)
        .Field("objTxtNone", &ClanMatchBoard::objTxtNone)
        .Field("objInfo", &ClanMatchBoard::objInfo)
        .Field("objNone", &ClanMatchBoard::objNone)
        .Field("playCount", &ClanMatchBoard::playCount);
    type.Field("uiTweenGrp", &ClanMatchBoard::uiTweenGrp)
        .Field("track", &ClanMatchBoard::track)
        .Field("miniMap", &ClanMatchBoard::miniMap)
        .Field("lap", &ClanMatchBoard::lap)
        .Field("distance", &ClanMatchBoard::distance)
        .Field("leagueTap", &ClanMatchBoard::leagueTap)
        .Field("leagueList", &ClanMatchBoard::leagueList);
    type.Operation("OnMatchApply", &ClanMatchBoard::OnMatchApply)
        .Operation("OnMatchCancle", &ClanMatchBoard::OnMatchCancle)
        .Operation("OnSelectCar", &ClanMatchBoard::OnSelectCar);
}

// The clans' panels and the reward slots are found by their places in the template.
void ClanMatchBoard::OnCreate() {
    // Both clans' panels have the same children, so one lookup serves both roots: "Clans/Mine"
    // yields "Clans/Mine/Nick", "Clans/Mine/Level/Text" and so on.
    const auto clanPanel = [this](std::string_view root) {
        const std::string at(root);
        return ClanBattleInfo{Any::Child<Text>(this, at + "/Nick"), Any::Child<Text>(this, at + "/Level/Text"),
                              Any::Child<Text>(this, at + "/JoinUser"), Any::Child<Text>(this, at + "/TotalScore"),
                              Any::Child<ClanMark>(this, at + "/Mark")};
    };
    myClan = clanPanel("Clans/Mine");
    otherClan = clanPanel("Clans/Other");
    // The template decides how many rewards can be shown: the loop ends at the first number
    // without a slot, so the numbering must have no gaps. With Win0, Win1 and Win3, only the first
    // two are taken. An entry's index here is also the index of its reward in _SetRewardInfo.
    for (int i = 0;; ++i) {
        const std::string at = fmt::format("Info/Rewards/Win{}", i);
        const Ref<UIEltItemSlot> slot = Any::Child<UIEltItemSlot>(this, at + "/Slot", false);
        if (!slot) break;
        winRewards.push_back({Any::Child<Text>(this, at + "/Name"), slot});
    }
    // Both parts may be missing from the template; _SetRewardInfo checks the slot before using it.
    loseReward = {Any::Child<Text>(this, "Info/Rewards/Lose/Name", false),
                  Any::Child<UIEltItemSlot>(this, "Info/Rewards/Lose/Slot", false)};
}

void ClanMatchBoard::OnBegin() {
    // Tab 0 is the league that isMajor starts on, so a first call with 0 finds nothing to change
    // and shows no message.
    leagueTap->SetBuiltIn([this](int64_t idx) { _ChangeLeague(idx); }, 0);
}

void ClanMatchBoard::OnActivate() {
    // Changes broadcast while the board is inactive are not heard here; Set() reads the state and
    // the fuel afresh.
    BroadCaster::OnChangeClanBattleState.Add(this, &ClanMatchBoard::_RefreshState);
    BroadCaster::OnChangeClanBattleFuel.Add(this, &ClanMatchBoard::_RefreshFuelCnt);
}

// Its count-downs run only while it is shown; the timer itself runs on.
void ClanMatchBoard::OnDeactivate() {
    BroadCaster::OnChangeClanBattleState.RemoveOwner(this);
    BroadCaster::OnChangeClanBattleFuel.RemoveOwner(this);
    Stop(countDown);
}

// Without a clan nothing is filled. The order matters: _RefreshState needs authority for its
// buttons, and _RefreshList needs rankData for the player's rank.
void ClanMatchBoard::Set() {
    if (!AccountData::HasMyClan()) return;
    authority = AccountData::hasAuthority(EItemsClanAuthority::EBattleMatch);
    btnMatch->SetActive(authority);
    btnCancle->SetActive(authority);
    rankData = &AccountData::CBRankMgr();
    _RefreshList();
    _RefreshState();
    if (uiTweenGrp) uiTweenGrp->StartTween(TWTag::TagA);
}

// Maps the state whose time ran out to its follower and the follower's timer. With a calculation
// time of 10 minutes, ClanBattle gives Calculate and 600 seconds. Where the follower is None, -1
// leaves the timer alone.
ClanMatchBoard::NextState ClanMatchBoard::AfterCountDown(State shown) {
    const VDictStaticInfo& rules = Data::Static();
    switch (shown) {
        case State::MatchApply: return {State::None, -1};
        case State::ClanBattle: return {State::Calculate, rules.m_byClanMatchCalculateMin * secondsPerMinute};
        case State::Calculate: return {State::Wait, rules.m_byClanMatchRelaxHour * secondsPerHour};
        case State::Wait: return {State::None, -1};
        // A state without a count-down is its own follower.
        default: return {shown, -1};
    }
}

void ClanMatchBoard::_RefreshState() {
    // An earlier count-down has to stop first, or two routines would run side by side and both
    // would apply a next state at zero.
    Stop(countDown);
    const State state = AccountData::ClanBattleState();
    // Stored before a count-down starts: the routine reads eState at its end to find the follower,
    // and ShowPanels works from it too.
    eState = ToInt(state);
    switch (state) {
        case State::None: objTxtNone->SetActive(true); break;
        // Applying and waiting share one text with hours, minutes and seconds; just the caption
        // differs.
        case State::MatchApply:
            txtDescMatch->SetText(STR::Get("UI_0876"));
            countDown = Start(_RefreshRemainTime(txtRemainMatch, true));
            break;
        case State::Wait:
            txtDescMatch->SetText(STR::Get("UI_0877"));
            countDown = Start(_RefreshRemainTime(txtRemainMatch, true));
            break;
        // In Calculate, ShowPanels hides this count-down's text, yet the routine must still run,
        // because its end is what moves the board on to Wait.
        case State::ClanBattle:
        case State::Calculate:
            countDown = Start(_RefreshRemainTime(txtRemainState, false));
            // The battle panel's rows come to life when it is first shown, so it is shown before they are filled.
            objInfo->SetActive(true);
            _SetMapInfo();
            _SetRewardInfo();
            break;
    }
    const bool racing = state == State::ClanBattle || state == State::Calculate;
    // This sets just the wording; whether it is seen depends on the chosen league being empty,
    // which _RefreshList decides.
    txtEmptyList->SetText(STR::Get(racing ? "UI_0864" : "UI_0863"));

    // The other clan's name is its members' words: shown as written.
    const auto fill = [](ClanBattleInfo& panel, const std::string& nick, int level, std::string joined, float score,
                         int16_t mark) {
        UIEltBase::SetText(panel.nick, STR::Literal(nick));
        UIEltBase::SetText(panel.level, std::to_string(level));
        UIEltBase::SetText(panel.joinUser, joined);
        UIEltBase::SetText(panel.totalScore, Number(score));
        // The emblem is rebuilt at each refresh, as the opponent may have changed.
        if (panel.mark) panel.mark->Build(mark);
    };
    // Both panels are filled in every state. The middle figure is participants over members: 12
    // out of 30 reads "12/30".
    fill(myClan, AccountData::MyClanName(), AccountData::LevelMyClan(),
         fmt::format("{}/{}", STR::Grouped(AccountData::ClanBattleMyJoinUser()),
                     STR::Grouped(AccountData::UserMyClan())),
         AccountData::ClanBattleMyTotalScore(), AccountData::ClanMarkID());
    fill(otherClan, AccountData::ClanBattleOtherNick(), AccountData::ClanBattleOtherLevel(),
         fmt::format("{}/{}", STR::Grouped(AccountData::ClanBattleOtherJoinUser()),
                     STR::Grouped(AccountData::ClanBattleOtherUserCnt())),
         AccountData::ClanBattleOtherTotalScore(), AccountData::ClanBattleOtherMarkID());

    // An officer can apply only from None and cancel only from MatchApply, so the two buttons are
    // never shown together.
    btnMatch->SetActive(authority && state == State::None);
    btnCancle->SetActive(authority && state == State::MatchApply);
    // In Calculate the battle panel stays up, but the race can no longer be started.
    UIEnabler::Set(btnStart, state == State::ClanBattle);
    _RefreshFuelCnt();
    ShowPanels();
}

// Switches visibility by eState alone, so it comes last in _RefreshState and has the final say. In
// Calculate, for instance, objInfo and objTxtFinish are on while objNone and the remaining time
// are off.
void ClanMatchBoard::ShowPanels() {
    const auto state = static_cast<State>(eState);
    const bool racing = state == State::ClanBattle || state == State::Calculate;
    objInfo->SetActive(racing);
    objNone->SetActive(!racing);
    txtRemainMatch->Owner()->SetActive(state != State::None);
    txtRemainState->Owner()->SetActive(state != State::Calculate);
    objTxtNone->SetActive(state == State::None);
    objTxtFinish->SetActive(state == State::Calculate);
}

// The time left is read anew from RemainTime at each step instead of being counted here, so a
// routine stopped and started again shows the right value. The text is taken by value: the
// coroutine keeps its own reference across the waits.
Routine ClanMatchBoard::_RefreshRemainTime(Ref<TextFit> text, bool showAllTime) {
    while (true) {
        const int left = RemainTime::Get(RemainTime::Type::ClanBattleRemainTime);
        // The short form changes at the hour: 3600 is still shown as hours and minutes, 3599 as
        // minutes and seconds.
        if (showAllTime)
            text->SetText(STR::TIME_HHMMSS(left));
        else
            text->SetText(left >= secondsPerHour ? STR::TIME_HHMM(left) : STR::TIME_MMSS(left));
        // Tested after the text is set, so zero is shown as well. A timer already at zero goes to
        // the next state without waiting.
        if (left <= 0) break;
        co_await Seconds(1);
    }
    const NextState next = AfterCountDown(static_cast<State>(eState));
    // The timer is set before the state changes; the other way round, a count-down started for the
    // new state could read the old zero and end at once. Nothing follows the state change, since a
    // _RefreshState set off by it stops this very routine.
    if (next.timerSeconds >= 0) RemainTime::Set(RemainTime::Type::ClanBattleRemainTime, next.timerSeconds);
    AccountData::ChangeClanBattleState(next.state);
}

void ClanMatchBoard::_RefreshList() {
    leagueList->RemoveAllElt(/*immediately*/ false);
    const RecordList<VClanBattleHistory>& league =
        isMajor ? AccountData::ClanBattleSGrpRank() : AccountData::ClanBattleAGrpRank();
    // rankData points to this same manager, so the league must go in before the player's rank and
    // the ranking are read from it.
    AccountData::CBRankMgr().Insert(isMajor, AccountData::MyClanUID(), league);
    const auto own = rankData ? rankData->GetMyRank() : nullptr;
    // 0 stands for no own entry; the list then gets -1 and scrolls to its top. A rank of 1 or more
    // can only come from rankData, which is why the scroll to the own row needs no null check.
    const int32_t rank = own ? own->m_nRank : 0;
    leagueList->Set(rankData ? ListData(rankData->GetRankList()) : ListData(league), {}, rank < 1 ? -1 : rank);
    if (rank < 1)
        leagueList->MoveScrollToTop(true);
    else
        leagueList->MoveScroll(rankData->GetMyRankPos(), false);
    txtEmptyList->Owner()->SetActive(league.empty());
}

// Index 0 is the minor league and any other index the major one. Choosing the league already shown
// neither rebuilds the list nor shows a message.
void ClanMatchBoard::_ChangeLeague(int64_t idx) {
    const bool major = idx != 0;
    if (major == isMajor) return;
    isMajor = major;
    SystemMsg::Add(major ? "UI_0497" : "UI_0496");
    _RefreshList();
}

void ClanMatchBoard::_SetMapInfo() {
    const int16_t trackID = AccountData::ClanBattleTrackID();
    // Without a track, or with one the table does not hold, the fields keep what they showed
    // before.
    if (trackID == -1) return;
    const VDictTrackInfo* row = Data::Track().GetTrackInfo(trackID);
    if (!row) return;
    track->Bind(row);
    track->SetDiffIcon(ToInt(AccountData::ClanBattleTrackDiff()));
    if (miniMap) miniMap->SetTexture(AssetMgr::obj->GetMinimap(row->m_strIcon));
    UIEltBase::SetText(lap, STR::Get("UI_TRACK_LAPS", int{row->m_byLap}));
    UIEltBase::SetText(distance, STR::Get("UI_TRACK_DISTANCE", STR::Decimal(row->m_fDistance)));
}

void ClanMatchBoard::_SetRewardInfo() {
    // A win is looked up by both clans' levels added together, a loss by the own level alone:
    // levels 5 and 7 read row 12 for the win and row 5 for the loss. The sum is a byte, so it must
    // not pass 255.
    const auto both = static_cast<uint8_t>(AccountData::LevelMyClan() + AccountData::ClanBattleOtherLevel());
    const VDictClanMatchRewardInfo* win = Data::Clan().GetClanMatchReward(both);
    const VDictClanMatchRewardInfo* lose = Data::Clan().GetClanMatchReward(AccountData::LevelMyClan());
    if (!win || !lose) return;
    for (size_t i = 0; i < winRewards.size(); ++i) {
        const ClanBattleReward& slot = winRewards[i];
        // Slots beyond the reward list are hidden with their names: three slots and two rewards
        // hide the third. A later refresh with more rewards shows it again.
        const bool shown = i < win->m_listWinRewardInfo.size();
        slot.slot->Owner()->SetActive(shown);
        if (slot.name) slot.name->Owner()->SetActive(shown);
        if (!shown) continue;
        // The slot gets its own copy of the item and does not point into the table.
        slot.slot->Bind(ListItem(std::make_shared<VItemInfo>(win->m_listWinRewardInfo[i])));
        UIEltBase::SetText(slot.name, Data::GetItemName(win->m_listWinRewardInfo[i], false, false));
    }
    if (!loseReward.slot) return;
    loseReward.slot->Bind(ListItem(std::make_shared<VItemInfo>(lose->m_vLoseItemInfo)));
    UIEltBase::SetText(loseReward.name, Data::GetItemName(lose->m_vLoseItemInfo, false, false));
}

void ClanMatchBoard::_RefreshFuelCnt() {
    playCount->Set(EItemType::ClanBattleFuel, AccountData::ClanBattleFuelCnt(), Data::Static().m_byClanMatchFuelMax);
}

// Only sends the request; the buttons change when the new state is broadcast.
void ClanMatchBoard::OnMatchApply() { VChatClient::Obj().OnCHS_ClanBattle_Match_Apply_REQ(); }

void ClanMatchBoard::OnMatchCancle() {
    if (const Ref<PageMsgBox> box = PageMgr::Add<PageMsgBox>())
        box->SetYesNo(
            STR::Get("UI_0866"), STR::Get("UI_0869"), [this] { _FinishMatchCancle(); },
            [] { PageMgr::Remove<PageMsgBox>(); });
}

void ClanMatchBoard::_FinishMatchCancle() { VChatClient::Obj().OnCHS_ClanBattle_Match_Cancel_REQ(); }

// Checks in turn that the player takes part, has one unit of fuel and that the track is known. The
// fuel is only checked here, not spent.
void ClanMatchBoard::OnSelectCar() {
    if (!AccountData::JoinClanBattle()) return SystemMsg::Add("UI_0888");
    if (!AccountData::CheckEnoughMoney(EItemType::ClanBattleFuel, 1, /*showMsg*/ true)) return;
    const int16_t trackID = AccountData::ClanBattleTrackID();
    const VDictTrackInfo* row = trackID < 1 ? nullptr : Data::Track().GetTrackInfo(trackID);
    if (!row) return;
    const ETrackDifficulty difficulty = AccountData::ClanBattleTrackDiff();
    const bool night = difficulty == ETrackDifficulty::Night || difficulty == ETrackDifficulty::NightRain;
    // Track and difficulty are copied, so a page opened after a download still gets the values of
    // the moment the button was pressed.
    const auto open = [this, trackID, difficulty] { _ShowPageSelectCar(trackID, difficulty); };
    // Night races have an asset set of their own, named after the icon: "harbour" becomes
    // "harbour(night)".
    if (TrackDownloader::ContinueOrDownload(row->m_strIcon + (night ? "(night)" : ""), open)) open();
}

void ClanMatchBoard::_ShowPageSelectCar(int16_t trackID, ETrackDifficulty trackDiff) {
    PageMgr::AddAsync<PageSelectCar>(/*itsPage*/ true,
                                     [this, trackID, trackDiff] { _OnSelectCarComplete(trackID, trackDiff); });
}

void ClanMatchBoard::_OnSelectCarComplete(int16_t trackID, ETrackDifficulty trackDiff) {
    // The page is loaded asynchronously and looked up once loading completes; if there is none,
    // nothing is set.
    if (const Ref<PageSelectCar> page = Page::Obj<PageSelectCar>()) page->SetClanBattel(trackID, ToInt(trackDiff));
}

// A ranking line

void UIEltClanBattleRank::Describe(::Type<UIEltClanBattleRank>& type) {
    type.Field("score", &UIEltClanBattleRank::score);
}

void UIEltClanBattleRank::OnCreate() {
    UIEltRank::OnCreate();
    panel = GetComponent<Image>();
}

void UIEltClanBattleRank::SetObj(const ListItem& obj) {
    UIEltRank::SetObj(obj);
    // Only kept here; Set() does the drawing and stops after the base's part if there is no
    // record.
    info = obj.Record<VClanBattleHistory>();
}

void UIEltClanBattleRank::Set() {
    UIEltRank::Set();
    if (!info) return;
    if (panel) panel->SetColor(info->m_nClanUID == AccountData::MyClanUID() ? ownClanTint : otherClanTint);
    SetCarIcon(info->m_vCarIDColor.m_sCarID, info->m_vCarIDColor.m_sCarColor);
    SetRecordTime(info->m_fRecordeSec);
    if (imageProfile) {
        // The callback holds its own reference to the image, not to the row, as the picture may
        // arrive later.
        SetProfile(imageProfile, info->m_strProfile, [image = imageProfile] { Profile2Enable(image); });
    }
    if (imageNation) SetNationIcon(imageNation, info->m_strNationCode);
    // The points are not part of the record: they follow from the rank and the league.
    SetText(score, Number(Data::Clan().GetClanMatchScoreByRank(info->m_nRank, info->m_bMajorLeague)));
}
