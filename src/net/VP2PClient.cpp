/*
 * Runs a PvP match over its own connection, from login to the shown result. Requests go out as
 * events through SendEvt(). What comes back reaches the handlers bound in InitializeJEvtMapper(),
 * which read the body field by field in the order it was sent, put what concerns the room, cars,
 * fuel or points into AccountData, and then call a pvpScreens hook, so that a screen finds the
 * account already up to date. A match goes from the login through the found room, the fixed map,
 * the pre-start and the start to the finish notice. The host id, isFinishRace and missedStart
 * carry state from one step to the next.
 */
#include "net/VP2PClient.h"

#include "account/AccountDataCurrencies.h"
#include "account/AccountDataFuel.h"
#include "account/AccountDataIdentity.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataPvp.h"
#include "account/AccountDataServers.h"
#include "account/PVPUserManager.h"
#include "engine/core/Log.h"
#include "net/GameReplies.h"
#include "net/RaceRequests.h"
#include "net/RaceStarts.h"
#include "net/RequestState.h"
#include "net/ServerClock.h"
#include "wire/AccountRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

constexpr double heartbeatSeconds = 10;
constexpr uint16_t defaultPort = 10254;
// Counted from when the server made its notice, not from when the notice arrived here.
constexpr int64_t startAfterNoticeMs = 2000;
constexpr double secondsPerMs = 0.001;

// Held by a pointer rather than as a plain static object, so that Clear() can end the client and
// IsConnected() and hostID() can look without making one.
std::unique_ptr<VP2PClient>& Instance() {
    static std::unique_ptr<VP2PClient> instance;
    return instance;
}

// Rests on the order of the enum: the ids of the tag match must all stand at or after this one,
// those of the 1 v 1 before it. An id on the wrong side would make a shared handler take one kind
// of match for the other, and store its fuel under the wrong one, for instance.
bool IsTag(const VEvent& event) { return event.m_eEventID >= ePVP_Tag_MatchStart_REQ; }

// The detail is formatted first and then passed on as an argument, so braces in a player's nick
// are printed as they are and not read as a format.
template <class... Args>
void Trace(const VEvent& event, fmt::format_string<Args...> detail, Args&&... args) {
    Log::Info("S2CStub. {} {}", EnumName(event.m_eEventID), fmt::format(detail, std::forward<Args>(args)...));
}

/// A racer's game was paused or resumed, which can pass the room to another admin.
void ApplyAbsence(VEvent& notice, bool asleep) {
    // Two statements, because the order of the reads matters and the arguments of a single call
    // may be evaluated in any order.
    const auto hostID = notice.Read().Take<int32_t>();
    const auto adminID = notice.Read().Take<int32_t>();

    Trace(notice, "host {}, admin {}", hostID, adminID);
    // Outside a race the admin stays as it was, but the screen hears of the absence either way.
    if (RaceResults::Racing()) AccountData::PVPUsers().SetRoomAdmin(adminID);
    ShowOnScreen(pvpScreens.absence, hostID, asleep);
}

}  // namespace

VP2PClient& VP2PClient::Obj() {
    // The constructor is private, so std::make_unique could not reach it.
    if (!Instance()) Instance().reset(new VP2PClient);
    return *Instance();
}

// Ends the client, so a reference kept from Obj() dangles from here on. The next Obj() starts
// afresh, with no host id and both flags false.
void VP2PClient::Clear() { Instance().reset(); }
bool VP2PClient::IsConnected() { return Instance() && Instance()->isConnected(); }
int32_t VP2PClient::hostID() { return Instance() ? Instance()->m_nHostID.load() : -1; }

VP2PClient::VP2PClient() : VNClient("VP2PClient", ENetType::ePVP, heartbeatSeconds, defaultPort) {
    // Called from this constructor because a virtual call in the base's constructor would not
    // reach this override.
    InitializeJEvtMapper();
}

// Runs while the overrides and m_nHostID still exist; by the time of the base's destructor both
// are gone.
VP2PClient::~VP2PClient() { Finalize(); }

void VP2PClient::InitializeJEvtMapper() {
    VNClient::InitializeJEvtMapper();
    // Binds one handler to the twin ids of a message whose body is read alike in both kinds of
    // match. Where the handler must know which it is, it asks IsTag().
    const auto registerPair = [this](EEventID normal, EEventID tag, void (VP2PClient::*handler)(VEvent&)) {
        Register(normal, handler);
        Register(tag, handler);
    };
    Register(ePVP_Login_ACK, &VP2PClient::OnLogin_ACK);
    Register(ePVP_Normal_ChangeCar_ACK, &VP2PClient::OnNormal_ChangeCar_ACK);
    Register(ePVP_Tag_ChangeCar_ACK, &VP2PClient::OnTag_ChangeCar_ACK);
    Register(ePVP_Normal_CodeMatchStart_ACK, &VP2PClient::OnNormal_CodeMatchStart_ACK);
    Register(ePVP_Tag_CodeMatchStart_ACK, &VP2PClient::OnTag_CodeMatchStart_ACK);
    registerPair(ePVP_Normal_Report_Action_NOT, ePVP_Tag_Report_Action_NOT,
                 &VP2PClient::OnPVP_Common_Report_Action_NOT);
    Register(ePVP_Normal_MatchStart_ACK, &VP2PClient::OnNormal_MatchStart_ACK);
    Register(ePVP_Tag_MatchStart_ACK, &VP2PClient::OnTag_MatchStart_ACK);
    registerPair(ePVP_Normal_JoinRoom_NOT, ePVP_Tag_JoinRoom_NOT, &VP2PClient::OnCommon_JoinRoom_NOT);
    registerPair(ePVP_Normal_LeaveRoom_NOT, ePVP_Tag_LeaveRoom_NOT, &VP2PClient::OnCommon_LeaveRoom_NOT);
    registerPair(ePVP_Normal_ChangeRoomAdmin_NOT, ePVP_Tag_ChangeRoomAdmin_NOT,
                 &VP2PClient::OnCommon_ChangeRoomAdmin_NOT);
    registerPair(ePVP_Normal_FixMap_NOT, ePVP_Tag_FixMap_NOT, &VP2PClient::OnCommon_FixMap_NOT);
    registerPair(ePVP_Normal_PreStart_NOT, ePVP_Tag_PreStart_NOT, &VP2PClient::OnCommon_PreStart_NOT);
    registerPair(ePVP_Normal_Start_NOT, ePVP_Tag_Start_NOT, &VP2PClient::OnCommon_Start_NOT);
    registerPair(ePVP_Normal_Sleep_NOT, ePVP_Tag_Sleep_NOT, &VP2PClient::OnCommon_Sleep_NOT);
    registerPair(ePVP_Normal_WakeUp_NOT, ePVP_Tag_WakeUp_NOT, &VP2PClient::OnCommon_WakeUp_NOT);
    registerPair(ePVP_Normal_Finish_ACK, ePVP_Tag_Finish_ACK, &VP2PClient::OnCommon_Finish_ACK);
    Register(ePVP_Normal_Finish_NOT, &VP2PClient::OnNormal_Finish_NOT);
    Register(ePVP_Tag_Finish_NOT, &VP2PClient::OnTag_Finish_NOT);
    // The friendly match's result goes out and comes back under this same id, while the ranked
    // match has a request, a reply and a notice of its own.
    Register(ePVP_Normal_CodeMatchFinish_NOT, &VP2PClient::OnNormal_CodeMatchFinish_NOT);
    Register(ePVP_Tag_CodeMatchFinish_NOT, &VP2PClient::OnTag_CodeMatchFinish_NOT);
}

void VP2PClient::OnConnect(bool bSuccess) {
    if (!bSuccess) return LogFailedConnect("[PVP]");
    Log::Info("[PVP] Succeed to connet server. My HostID = {}", AddressText());
}

void VP2PClient::OnDisconnect() {
    // Cleared before the base does its part, so that whatever that sets off already finds no host
    // id.
    m_nHostID = -1;
    VNClient::OnDisconnect();
}

/// The room went on without this player, who was still loading, perhaps before the race scene was there.
void VP2PClient::OnRefused(const VEvent& event) {
    // Other refused events leave no mark. The flag stays up until the next pre-start notice clears
    // it.
    if (event.m_eEventID == ePVP_Normal_Start_NOT || event.m_eEventID == ePVP_Tag_Start_NOT) missedStart = true;
}

// Sends who the player is; the host id comes only with the reply, in OnLogin_ACK().
void VP2PClient::Login() {
    ConnectForLogin();
    SendEvt(VEvent::Of(ePVP_Login_REQ, AccountData::AccountUID(), AccountData::DBIdx(), RequestState::AuthCode()));
}

void VP2PClient::OnLogin_ACK(VEvent& reply) {
    // Stored before the connection is checked. A drop before the check is undone below, a later
    // one by OnDisconnect(); checking first would leave a gap in which a dead connection keeps its
    // id.
    m_nHostID = reply.Read().Take<int32_t>();
    Trace(reply, "host {}", m_nHostID.load());
    if (!isConnected()) m_nHostID = -1;  // it dropped while this reply was in hand
    ShowOnScreen(pvpScreens.loggedIn);
}

void VP2PClient::NormalMatchStart(int64_t nCarUID) { SendEvt(VEvent::Of(ePVP_Normal_MatchStart_REQ, nCarUID)); }

void VP2PClient::Normal_CodeMatchStart_REQ(int64_t nCarUID, const std::string& strCode) {
    SendEvt(VEvent::Of(ePVP_Normal_CodeMatchStart_REQ, nCarUID, strCode));
}

void VP2PClient::TagMatchStart(const std::vector<int64_t>& listCarUID) {
    SendEvt(VEvent::Of(ePVP_Tag_MatchStart_REQ, listCarUID));
}

void VP2PClient::Tag_CodeMatchStart_REQ(const std::vector<int64_t>& listCarUID, const std::string& strCode) {
    SendEvt(VEvent::Of(ePVP_Tag_CodeMatchStart_REQ, listCarUID, strCode));
}

void VP2PClient::StartedMatching(VEvent& reply) {
    const auto room = reply.Read().Take<VPVPRoom>();

    Trace(reply, "{} in the room", room.m_listUser.size());
    // A new match begins, so losing the connection counts as a fault again until ShowResult() sets
    // this.
    isFinishRace = false;
    AccountData::PVPUsers().SetRoomInfo(room);
    ShowOnScreen(pvpScreens.startedMatching);
}

void VP2PClient::OnCommon_JoinRoom_NOT(VEvent& notice) {
    // The kind of record has to be settled before the read, since Get() fills the object it is
    // handed.
    const auto member = ListKind<VPVPUserInfo>::Create(!IsTag(notice));
    const auto secondsLeft = notice.Read().Get(member).Take<int16_t>();

    Trace(notice, "host {}", member->m_nHostID);
    AccountData::PVPUsers().AddUser(member);
    AccountData::PVPUsers().SetRemainTime(secondsLeft);
}

void VP2PClient::OnCommon_LeaveRoom_NOT(VEvent& notice) {
    const auto leaver = notice.Read().Take<int32_t>();

    Trace(notice, "host {}", leaver);
    AccountData::PVPUsers().RemoveUser(leaver);
    ShowOnScreen(pvpScreens.racerLeft, leaver);
}

void VP2PClient::OnCommon_ChangeRoomAdmin_NOT(VEvent& notice) {
    const auto adminID = notice.Read().Take<int32_t>();

    Trace(notice, "admin {}", adminID);
    AccountData::PVPUsers().SetRoomAdmin(adminID);
}

void VP2PClient::OnCommon_FixMap_NOT(VEvent& notice) {
    HoldRealTime();
    // The seconds and the track are both int16_t, so swapping their reads would still compile and
    // quietly exchange the two values.
    VEventBuff& body = notice.Read();
    const auto secondsLeft = body.Take<int16_t>();
    const auto trackID = body.Take<int16_t>();
    const auto difficulty = body.Take<ETrackDifficulty>();
    const auto fuel = body.Take<VFuelInfo>();

    Trace(notice, "track {}, {}", trackID, EnumName(difficulty));
    // The two kinds of match keep separate fuel, though the notice has the same form for both.
    if (IsTag(notice))
        AccountData::SetTPVPFuelInfo(fuel);
    else
        AccountData::SetNPVPFuelInfo(fuel);
    AccountData::SetPVPTrackDiff(trackID, difficulty);
    AccountData::PVPUsers().FixMember();

    ShowOnScreen(pvpScreens.mapFixed, secondsLeft);
}

void VP2PClient::NormalChangeCar(int64_t nCarUID) { SendEvt(VEvent::Of(ePVP_Normal_ChangeCar_REQ, nCarUID)); }

// The request names the car by id alone; the reply brings its full record and its parts, which the
// room's entry is changed with.
void VP2PClient::OnNormal_ChangeCar_ACK(VEvent& reply) {
    const auto car = reply.Read().Take<std::shared_ptr<VCarInfo>>();
    const auto parts = reply.Read().Take<RecordList<VPartBaseInfo>>();

    Trace(reply, "car {}", car->m_nUID);
    AccountData::PVPUsers().ChangeCar(car, parts);
    ShowOnScreen(pvpScreens.carChanged, car->m_nUID);
}

void VP2PClient::TagChangeCar(const std::vector<int64_t>& listCarUID) {
    SendEvt(VEvent::Of(ePVP_Tag_ChangeCar_REQ, listCarUID));
}

void VP2PClient::OnTag_ChangeCar_ACK(VEvent& reply) {
    const auto cars = reply.Read().Take<RecordList<VCarInfo>>();
    const auto parts = reply.Read().Take<RecordList<VPartBaseInfo>>();

    Trace(reply, "{} cars", cars.size());
    AccountData::PVPUsers().ChangeCar(cars, parts);
    ShowOnScreen(pvpScreens.tagCarsChanged, cars);
}

void VP2PClient::OnCommon_PreStart_NOT(VEvent& notice) {
    const auto room = notice.Read().Take<VPVPRoom>();

    // Clears what an earlier match may have left, before this match's start notice can be refused.
    missedStart = false;
    AccountData::PVPUsers().SetRoomInfo(room);
    AccountData::PVPUsers().FixMember();
    if (room.m_nAdminID == m_nHostID) Trace(notice, "this client is the admin");
    for (const auto& member : room.m_listUser) Trace(notice, "host {} is {}", member->m_nHostID, member->m_strNick);
    ShowOnScreen(pvpScreens.startRace, IsTag(notice));
}

void VP2PClient::Common_LoadingComplete(bool normal) {
    SendEvt(VEvent(normal ? ePVP_Normal_LoadingComplete_NOT : ePVP_Tag_LoadingComplete_NOT));
}

// Takes off the time that the notice was under way, so racers with different lag start together.
// With a notice made at 10000 ms and a server time of 10300, the delay is 10000 + 2000 - 10300 =
// 1700 ms, or 1.7 seconds. At 12500 the sum is -500, which is raised to 0: the race starts at
// once.
float VP2PClient::StartDelay(int64_t noticeTicks) const {
    const int64_t noticeMs = noticeTicks / ServerClock::ticksPerMs;
    const int64_t serverMs = GetServerTimeMs();
    const int64_t delayMs =
        serverMs > 0 ? std::max<int64_t>(0, noticeMs + startAfterNoticeMs - serverMs) : startAfterNoticeMs;
    const auto delay = static_cast<float>(static_cast<double>(delayMs) * secondsPerMs);
    Log::Info("S2CStub. Start_NOT\nCurServerTime: {}\nGetServerTime: {}\nStart After {:.3f}", noticeMs, serverMs,
              delay);
    return delay;
}

void VP2PClient::OnCommon_Start_NOT(VEvent& notice) {
    const float delay = StartDelay(notice.Read().Take<int64_t>());
    ShowOnScreen(pvpScreens.allReady, delay);
}

// Sends the bytes alone. The notice that other racers' actions arrive in has the same id but puts
// the sender's host id before the bytes.
void VP2PClient::ReportAction(bool normal, const ByteList& action, bool reliable) {
    VEvent report = VEvent::Of(normal ? ePVP_Normal_Report_Action_NOT : ePVP_Tag_Report_Action_NOT, action);
    // Must be set before the send, which moves the event away.
    report.m_bReliable = reliable;
    SendEvt(std::move(report));
}

void VP2PClient::OnPVP_Common_Report_Action_NOT(VEvent& notice) {
    const auto sender = notice.Read().Take<int32_t>();
    const auto action = notice.Read().Take<ByteList>();

    ShowOnScreen(pvpScreens.receiveAction, sender, action);
}

void VP2PClient::Common_Sleep_REQ(bool normal) {
    // The room has no admin here while this game sleeps, until a later notice names one.
    AccountData::PVPUsers().SetRoomAdmin(-1);
    SendEvt(VEvent(normal ? ePVP_Normal_Sleep_NOT : ePVP_Tag_Sleep_NOT));
}

void VP2PClient::OnCommon_Sleep_NOT(VEvent& notice) { ApplyAbsence(notice, /*asleep*/ true); }

// Like the sleep, this goes out under the NOT id that also announces another racer's change, with
// no body.
void VP2PClient::Common_WakeUp_REQ(bool normal) {
    SendEvt(VEvent(normal ? ePVP_Normal_WakeUp_NOT : ePVP_Tag_WakeUp_NOT));
}

void VP2PClient::OnCommon_WakeUp_NOT(VEvent& notice) { ApplyAbsence(notice, /*asleep*/ false); }

void VP2PClient::NormalMatchFinish(const Results& results) { SendEvt(VEvent::Of(ePVP_Normal_Finish_REQ, results)); }

void VP2PClient::Normal_CodeMatchFinish_REQ(const Results& results) {
    SendEvt(VEvent::Of(ePVP_Normal_CodeMatchFinish_NOT, results));
}

void VP2PClient::TagMatchFinish(const Results& results) { SendEvt(VEvent::Of(ePVP_Tag_Finish_REQ, results)); }

void VP2PClient::Tag_CodeMatchFinish_REQ(const Results& results) {
    SendEvt(VEvent::Of(ePVP_Tag_CodeMatchFinish_NOT, results));
}

// Changes nothing: the result is shown only when the finish notice comes.
void VP2PClient::OnCommon_Finish_ACK(VEvent& reply) { Trace(reply, "the results were taken"); }

void VP2PClient::FinishedRewarded(VEvent& notice) {
    VEventBuff& body = notice.Read();
    const auto points = body.Take<int32_t>();
    const auto results = body.Take<Results>();
    const auto reward = body.Take<VItemList>();

    Trace(notice, "{} points", points);
    // Copied once, because the sockets' thread may set the id to -1 while the loop below runs.
    const int32_t ownHostID = m_nHostID;
    AccountData::SetNPVPPoint(points);
    ShowResult(results, &reward);
    // Looks up this player's own rank and asks for the finish with it. If rank 1 is host 7, rank 2
    // is host 4 and this client is host 4, it sends 2. If its id is not among the results, nothing
    // is sent.
    for (const auto& [rank, result] : results)
        if (result.m_nHostID == ownHostID) return RaceRequests::PVPNormalFinish_REQ(rank);
}

void VP2PClient::FinishedFriendly(VEvent& notice) {
    const auto results = notice.Read().Take<Results>();

    Trace(notice, "{} racers", results.size());
    // The null reward tells the result screen that a friendly match gives none.
    ShowResult(results, nullptr);
}

void VP2PClient::ShowResult(const Results& results, const VItemList* reward) {
    // Set before the screen is told, so a connection that drops from now on is no fault.
    isFinishRace = true;
    ShowOnScreen(pvpScreens.result, results, reward);
}

}  // namespace Tolvenmark
