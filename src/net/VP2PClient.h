#pragma once

#include <atomic>
#include <vector>

#include "net/VNClient.h"

namespace Tolvenmark {

/// The PvP server's client: matching, the room, the common start and the relay of race actions. It is connected only
/// around a match. The 1 v 1 ("normal") and the tag match share one protocol under parallel ids.
class VP2PClient final : public VNClient {
public:
    /// Keyed by finishing rank, from 1.
    using Results = Dictionary<uint8_t, VNPVPClientResult>;

    static VP2PClient& Obj();
    static void Clear();
    ~VP2PClient() override;

    /// Neither of these makes an instance. The id is -1 before the login and after any disconnect.
    static bool IsConnected();
    static int32_t hostID();

    /// Seconds until the race starts: two after the server's notice was made. Without a server time, the plain two.
    float StartDelay(int64_t noticeTicks) const;

    /// Dropped unless the connection is up.
    void Login();

    void NormalMatchStart(int64_t nCarUID);
    void Normal_CodeMatchStart_REQ(int64_t nCarUID, const std::string& strCode);
    void NormalChangeCar(int64_t nCarUID);
    void NormalMatchFinish(const Results& results);
    void Normal_CodeMatchFinish_REQ(const Results& results);

    void TagMatchStart(const std::vector<int64_t>& listCarUID);
    void Tag_CodeMatchStart_REQ(const std::vector<int64_t>& listCarUID, const std::string& strCode);
    void TagChangeCar(const std::vector<int64_t>& listCarUID);
    void TagMatchFinish(const Results& results);
    void Tag_CodeMatchFinish_REQ(const Results& results);

    void Common_LoadingComplete(bool normal);
    void Common_Sleep_REQ(bool normal);
    void Common_WakeUp_REQ(bool normal);
    void ReportAction(bool normal, const ByteList& action, bool reliable);

    /// The finish notice has come, so that losing the connection is no longer a fault.
    bool isFinishRace = false;
    /// The room started without this player, who had not finished loading.
    bool missedStart = false;

private:
    VP2PClient();

    void InitializeJEvtMapper() override;
    void OnConnect(bool bSuccess) override;
    void OnDisconnect() override;
    void OnRefused(const VEvent& event) override;
    /// What the match-start replies and the finish notices of the kinds share.
    void StartedMatching(VEvent& reply);
    void FinishedRewarded(VEvent& notice);
    void FinishedFriendly(VEvent& notice);
    void ShowResult(const Results& results, const VItemList* reward);

    void OnLogin_ACK(VEvent& reply);
    void OnNormal_MatchStart_ACK(VEvent& reply) { StartedMatching(reply); }
    void OnNormal_CodeMatchStart_ACK(VEvent& reply) { StartedMatching(reply); }
    void OnTag_MatchStart_ACK(VEvent& reply) { StartedMatching(reply); }
    void OnTag_CodeMatchStart_ACK(VEvent& reply) { StartedMatching(reply); }
    void OnCommon_JoinRoom_NOT(VEvent& notice);
    void OnCommon_LeaveRoom_NOT(VEvent& notice);
    void OnCommon_ChangeRoomAdmin_NOT(VEvent& notice);
    void OnCommon_FixMap_NOT(VEvent& notice);
    void OnNormal_ChangeCar_ACK(VEvent& reply);
    void OnTag_ChangeCar_ACK(VEvent& reply);
    void OnCommon_PreStart_NOT(VEvent& notice);
    void OnCommon_Start_NOT(VEvent& notice);
    void OnPVP_Common_Report_Action_NOT(VEvent& notice);
    void OnCommon_Sleep_NOT(VEvent& notice);
    void OnCommon_WakeUp_NOT(VEvent& notice);
    void OnCommon_Finish_ACK(VEvent& reply);
    void OnNormal_Finish_NOT(VEvent& notice) { FinishedRewarded(notice); }
    void OnTag_Finish_NOT(VEvent& notice) { FinishedRewarded(notice); }
    void OnNormal_CodeMatchFinish_NOT(VEvent& notice) { FinishedFriendly(notice); }
    void OnTag_CodeMatchFinish_NOT(VEvent& notice) { FinishedFriendly(notice); }

    std::atomic<int32_t> m_nHostID = -1;  // the sockets' thread clears it when the connection drops
};

/// What the PvP pages and the race do with the PvP server's replies and notices once the account holds them. They fill
/// these in; a program without them leaves them empty.
struct PvpScreens {
    void (*loggedIn)() = nullptr;
    /// The room is found: the matching's music and the office's wait.
    void (*startedMatching)() = nullptr;
    /// In the race, a racer who left the room.
    void (*racerLeft)(int32_t hostID) = nullptr;
    /// The room is full and its track fixed: its page opens in place of the office.
    void (*mapFixed)(int16_t secondsLeft) = nullptr;
    void (*carChanged)(int64_t carUID) = nullptr;
    void (*tagCarsChanged)(const RecordList<VCarInfo>& cars) = nullptr;
    void (*startRace)(bool tag) = nullptr;
    /// Every racer is ready: the race starts after that delay.
    void (*allReady)(float delay) = nullptr;
    void (*receiveAction)(int32_t sender, const ByteList& action) = nullptr;
    /// A racer's game was paused, or resumed.
    void (*absence)(int32_t hostID, bool asleep) = nullptr;
    void (*result)(const VP2PClient::Results& results, const VItemList* reward) = nullptr;
};

inline PvpScreens pvpScreens;

}  // namespace Tolvenmark
