#include "net/VNetClient.h"

#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataServers.h"
#include "account/AccountDataServices.h"
#include "account/GameServerInfo.h"
#include "account/PostManager.h"
#include "data/STR.h"
#include "net/AccountRequests.h"
#include "net/Endpoint.h"
#include "net/GameReplies.h"
#include "net/LoginRequests.h"
#include "net/RaceStarts.h"
#include "net/RequestState.h"
#include "net/VChatClient.h"
#include "net/VP2PClient.h"
#include "ui/BroadCaster.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/PageWaiting.h"
#include "ui/SystemMsg.h"
#include "wire/Packets.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr auto networkErrorText = "UI_0850";
constexpr auto accountRereadText = "UI_ACCOUNT_REREAD";
constexpr auto accountRereadLaterText = "UI_ACCOUNT_REREAD_LATER";

std::unique_ptr<VNetClient>& Instance() {
    static std::unique_ptr<VNetClient> instance;
    return instance;
}

bool IsAnyOf(EEventID id, std::initializer_list<EEventID> ids) { return std::ranges::find(ids, id) != ids.end(); }

/// These only ask, or change nothing of what the game keeps of the account.
bool LeavesAccountAlone(EEventID requestID) {
    return IsAnyOf(
        requestID,
        {eAccountLogin_REQ, eAchieveClanList_REQ, eAchieveList_REQ, eAffinityList_REQ, eAlarmInfoUpdate_REQ,
         eBlueGet_REQ, eCGPList_REQ, eCarPartTimeList_REQ, eChatVoiceGet_REQ, eClanBattleGhostPlayRead_REQ,
         eClanBattleList_REQ, eClanDepotList_REQ, eClanHistoryList_REQ, eClanJoinReqUserList_REQ, eClanList_REQ,
         eClanSearch_REQ, eClanShopList_REQ, eDailyInitInfo_REQ, eDynamicDataUpdate_REQ, eEventList_REQ,
         eFacebookFriendList_REQ, eFriendList_REQ, eFriendRecommendList_REQ, eFriendReqByMe_REQ, eFriendReqToMe_REQ,
         eFriendSearch_REQ, eGPDetailInfo_REQ, eGPLastGPCheck_REQ, eGPRewardList_REQ, eGhostPlayRead_REQ,
         eLoginCheckExist_REQ, eMissionList_REQ, eNoticeGet_REQ, ePostDetail_REQ, ePostList_REQ, eRaceMyRank_REQ,
         eRaceRank_REQ, eSupportPoliceList_REQ, eWGPMyRank_REQ, eWGPRank_REQ, eWorldMapAlarmInfo_REQ,
         // The game has made these changes itself, or keeps nothing of them.
         eTutorial_REQ, eGhostPlaySave_REQ, eClanBattleGhostPlaySave_REQ, eCountryCodeChange_REQ});
}

/// The player sits in a finished race, with no controls, until one of these is answered.
bool IsRaceFinish(EEventID requestID) {
    return IsAnyOf(requestID, {eRaceFinish_REQ, eWGPFinish_REQ, eGPFinish_REQ, eCGPFinish_REQ, eSupportPoliceFinish_REQ,
                               eClanBattleRaceFinish_REQ});
}

/// The topics' own handling of a refusal, of its reply's id or of its result code.
template <class Key>
void ServeRefusal(Key refused, VError code) {
    for (const auto& [key, handler] : GameRefusals::All())
        if (const Key* listed = std::get_if<Key>(&key); listed && *listed == refused) handler(code);
}

/// The refusal's own text, but where the request makes it mean more.
std::string RefusalText(EEventID replyID, VError code) {
    // A login saves nothing of the player's: what failed is the reading of his stored account.
    if (replyID == eAccountLogin_ACK && code == VError::eFRET_DB_EXCEPTION_HANDLED) return "UI_ACCOUNT_UNREADABLE";
    return EnumName(code);
}

void WaitForReply(EEventID id) {
    Ref<PageWaiting> waiting = PageWaiting::Live();
    const bool opened = !waiting;
    if (opened) waiting = PageMgr::Add<PageWaiting>();
    if (waiting) waiting->Start(waiting->WaitForRecv(id, opened));
}

}  // namespace

VNetClient& VNetClient::Obj() {
    if (!Instance()) Instance().reset(new VNetClient);
    return *Instance();
}

void VNetClient::Clear() { Instance().reset(); }

VNetClient::VNetClient() {
    InitializeJEvtMapper();
    BroadCaster::OnChangeServer.Add(this, &VNetClient::SetServer);
}

VNetClient::~VNetClient() { BroadCaster::OnChangeServer.RemoveOwner(this); }

void VNetClient::InitializeJEvtMapper() { RegisterListedReplies(); }

void VNetClient::RegisterListedReplies() {
    for (const auto& [id, handler] : GameReplies::All()) Register(id, handler);
}

void VNetClient::SetServer(int64_t DBIdx) {
    const auto game = AccountData::GetServerInfo(static_cast<int16_t>(DBIdx));
    const auto database = AccountData::GetSelectedDBInfo();
    if (!game || !database) return Log::Error("The server list has no database {}", DBIdx);
    SetServerIPPort(game->IP, game->Port);
    VP2PClient::Obj().SetServerIPPort(database->PVPIP, database->PVPPort);
    VChatClient::Obj().SetServerIPPort(database->ChatIP, database->ChatPort);
}

void VNetClient::SetServerIPPort(const std::string& strIP, uint16_t nPort) {
    queue.SetServer(Endpoint::Resolve(strIP, nPort, Endpoint::Prefer::IPv4));
}

bool VNetClient::ShowWaitingPage(EEventID id) {
    return !IsAnyOf(id, {eRaceFinish_REQ, eWGPFinish_REQ, eGPFinish_REQ, eDynamicDataUpdate_REQ, eDailyInitInfo_REQ,
                         eTutorial_REQ, eAlarmInfoUpdate_REQ});
}

bool VNetClient::ChangesAccount(EEventID id) { return !LeavesAccountAlone(id); }

// The launcher goes on from a login reply of its own, and sees to its failures itself.
bool VNetClient::KeepsAccountSure(EEventID id) const {
    return loggedIn && ChangesAccount(id) && !(loginScreens.launcherOpen && loginScreens.launcherOpen());
}

// A request that never got through changed nothing. A reading of the account that fails leaves it in doubt, and the
// client says so itself.
bool VNetClient::RereadsAfterFailure(EEventID id) const {
    if (id == eAccountLogin_REQ) return loggedIn && accountInDoubt;
    return KeepsAccountSure(id) && queue.Reached(id);
}

void VNetClient::PushSendEvt(VEvent request) {
    const EEventID id = request.m_eEventID;
    // What the player asks for next may already be done, or be paid for twice.
    if (accountInDoubt && KeepsAccountSure(id)) {
        Log::Warning("Reads the account again in place of {}", EnumName(id));
        if (!rereadingAccount) RereadAccount();
        return;
    }
    if (m_bShowEvtLog) Log::Info("[SEND] {}", STR::WHITE(EnumName(id)));
    if (IsRaceFinish(id)) racesAwaitingResult.push_back(raceStarts.current ? raceStarts.current() : nullptr);
    queue.Push(std::move(request));
    if (ShowWaitingPage(id)) WaitForReply(id);
}

bool VNetClient::Dispatch() {
    if (queue.LoginLost()) SayLoginGoesAgain();
    if (!queue.HasOutcome()) return false;
    const auto [requestID, reply] = queue.TakeOutcome();
    finishingRace = nullptr;
    if (IsRaceFinish(requestID)) {
        finishingRace = racesAwaitingResult.front();
        racesAwaitingResult.erase(racesAwaitingResult.begin());
    }

    const bool answered = reply && HandleReply(requestID, *reply);
    // No form of the result page took the race over.
    if (finishingRace) {
        if (reply && !reply->event.IsOK())
            OfferWayOutOfRace(EnumName(reply->event.m_eRetValue));
        else if (!answered && RereadsAfterFailure(requestID))
            wayOutAwaitsReading = true;
        else
            OfferWayOutOfRace(networkErrorText);
    }
    // A reading of the account that the server refuses leaves it as much in doubt as one that went unanswered.
    const bool readingRefused = requestID == eAccountLogin_REQ && reply && !reply->event.IsOK();
    if (!answered || readingRefused) AfterLostReply(requestID);
    if (requestID == eAccountLogin_REQ) queue.LoginApplied();
    return queue.HasOutcome();
}

// The server may have done what was asked before the reply went missing, so the account is read again before the player
// can act on what he was shown.
void VNetClient::AfterLostReply(EEventID requestID) {
    if (requestID == eAccountLogin_REQ && std::exchange(rereadingAccount, false)) {
        if (!std::exchange(rereadingAtBox, false)) TellRereadToCome();
        return;
    }
    if (!RereadsAfterFailure(requestID)) return;
    accountInDoubt = true;
    if (!rereadingAccount) RereadAccount();
}

// The server may have given the account a new code with the answer that was lost, and the client logs in until it has
// one. The reading's own page says why the player waits.
void VNetClient::SayLoginGoesAgain() {
    if (const Ref<PageWaiting> waiting = PageWaiting::Live()) waiting->ShowNote(accountRereadLaterText);
}

void VNetClient::RereadAccount() {
    rereadingAccount = true;
    LoginRequests::AccountLogin_REQ(AccountData::LoginUID, AccountData::LoginType(), AccountData::LoginAccessToken, "-",
                                    0, "-");
}

// The account is read at the box's OK and, should the server still be away, in place of the player's next change, since
// what is shown may be wrong; the box does not come back at once, which would hold the player in it. A finish in doubt
// leaves its race by this box.
void VNetClient::TellRereadToCome() {
    if (std::exchange(wayOutAwaitsReading, false)) return OfferWayOutOfRace(accountRereadLaterText);
    if (const Ref<PageMsgBox> box = PageMgr::AddHighPriorityMsgBox())
        box->SetConfirm(
            "TEXT_CINDER_VAULT", accountRereadLaterText,
            [box] {
                PageMgr::Remove(box);  // this one: the box of a request that failed meanwhile may lie under it
                VNetClient& client = Obj();
                if (!client.accountInDoubt || client.rereadingAccount) return;
                client.RereadAccount();
                client.rereadingAtBox = true;
            },
            /*important*/ true);
}

bool VNetClient::LoggedIn() {
    loggedIn = true;
    if (!std::exchange(rereadingAccount, false)) return true;
    OnAccountReread();
    return false;
}

// Every screen is built again from what was read. A race is left as the player leaves it, for a lobby built from the
// account, or by the way out that a finish in doubt has waited with. The mailbox is asked for whole the next time,
// since the list asks only for posts newer than those held, which may hold one that the server has paid out and
// deleted.
void VNetClient::OnAccountReread() {
    accountInDoubt = false;
    rereadingAtBox = false;
    AccountData::PostMgr().AskWholeListNext();
    AccountRequests::AlarmInfoUpdate_REQ();
    const bool wayOutWaited = std::exchange(wayOutAwaitsReading, false);
    if (RaceResults::Racing()) {
        if (wayOutWaited) return OfferWayOutOfRace(accountRereadText);
        if (const auto box = PageMgr::AddHighPriorityMsgBox())
            box->SetConfirm("TEXT_CINDER_VAULT", accountRereadText, {}, /*important*/ true);
        return;
    }
    PageMgr::Remove<PageMsgBox>();
    if (const auto box = PageMgr::AddHighPriorityMsgBox())
        box->SetConfirm("TEXT_CINDER_VAULT", accountRereadText, [] { PageMgr::LoadScene("Main"); }, /*important*/ true);
}

bool VNetClient::HandleReply(EEventID requestID, GameReply& reply) {
    const EEventID id = reply.event.m_eEventID;
    const VError code = reply.event.m_eRetValue;
    if (m_bShowEvtLog) Log::Info("[RECV] {}", STR::WHITE(EnumName(id)));
    if (!reply.progress.empty()) AccountData::SetProgressMissionInfo(reply.progress);

    if (!reply.event.IsOK()) {
        SystemMsg::Add(STR::Get(RefusalText(id, code)));
        // A refusal is the server's answer, which the player has just been shown, and no fault of the game.
        Log::Warning("Dispatch Error: {} {}", EnumName(code), EnumName(id));
        ErrorProcess(id, code);
    } else if (const EvtFun* handler = GetEvtHandler(id)) {
        if (!RunHandler(*handler, reply.event)) {
            queue.MarkFailed(requestID);
            return false;
        }
    } else {
        Log::Error("VNetClient DispatchEvent Error : {}", EnumName(id));
    }
    return true;
}

void VNetClient::ErrorProcess(EEventID id, VError ret) {
    if (ret == VError::eFRET_WRONG_AUTH_CODE) {
        finishingRace = nullptr;
        if (const auto box = PageMgr::Add<PageMsgBox>())
            box->SetConfirm("TEXT_CINDER_VAULT", "eFRET_WRONG_AUTH_CODE", Page::ExitApp, /*important*/ true);
        return;
    }

    ServeRefusal(id, ret);
    ServeRefusal(ret, ret);
}

void VNetClient::OfferWayOutOfRace(const std::string& textKey) {
    // This box takes the place of the waiting page's own, which would only close.
    PageMgr::Remove<PageWaiting>();
    PageMgr::Remove<PageMsgBox>();
    if (const auto box = PageMgr::AddHighPriorityMsgBox())
        box->SetConfirm("TEXT_CINDER_VAULT", textKey, [] { ShowOnScreen(raceStarts.exitRace); }, /*important*/ true);
}

RequestState::EEvtState RequestState::GetEvtState(EEventID id) { return VNetClient::Obj().GetEvtState(id); }

bool RequestState::RereadsAfterFailure(EEventID id) { return VNetClient::Obj().RereadsAfterFailure(id); }

int16_t RequestState::AuthCode() { return VNetClient::Obj().AuthCode(); }

bool RaceResults::Racing() { return raceStarts.current && raceStarts.current(); }

Ref<Race> RaceResults::Finishing() { return VNetClient::Obj().FinishingRace(); }

void RaceResults::Shown() { VNetClient::Obj().FinishingRace() = nullptr; }

const ByteList* RaceResults::FinishedGhost() {
    const Ref<Race>& race = VNetClient::Obj().FinishingRace();
    return race && raceStarts.ghostOf ? raceStarts.ghostOf(race) : nullptr;
}

}  // namespace Tolvenmark
