#pragma once

// What the account holds, which only the account's own sources see.

#include <optional>

#include "account/FriendInfo.h"
#include "account/ServerListInfo.h"
#include "data/TableEnums.h"
#include "engine/core/Ref.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"
#include "wire/AffinityRecords.h"
#include "wire/CarRecords.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"
#include "wire/ModeRecords.h"
#include "wire/ShopRecords.h"

namespace Tolvenmark {
class CBRankManager;
class CGPRankManager;
class WGPRankManager;
}  // namespace Tolvenmark

class AccountOption;
class EventManager;
class PostManager;
class PVPUserManager;
class RaceRankManager;
class SceneObject;
struct VChatRoomInfo_Client;
struct VoiceChatData;

enum class EAlarmType : int32_t;
enum class ESelectFriendType : int32_t;

namespace AccountData {

class Instance;
struct State;

using Tolvenmark::ETrackDifficulty;
using Tolvenmark::Ptr;
using Tolvenmark::UIDList;
using Tolvenmark::VAccountInfo;
using Tolvenmark::VCarInfo;
using Tolvenmark::VCGPInfo;
using Tolvenmark::VClanBattleBaseInfo;
using Tolvenmark::VClanBattleHistory;
using Tolvenmark::VClanHistoryInfo;
using Tolvenmark::VClanInfo;
using Tolvenmark::VClanMatchInfo;
using Tolvenmark::VClanReqUserInfo;
using Tolvenmark::VClanUserInfo;
using Tolvenmark::VDailyInitInfo;
using Tolvenmark::VGPInfo;
using Tolvenmark::VGPRank;
using Tolvenmark::VGPReward;
using Tolvenmark::VItemInfo;

}  // namespace AccountData

/// What AccountData holds. Only its own source files include this, so a new member rebuilds nothing else.
struct AccountData::State {
    struct Alarms {
        std::map<EAlarmType, bool> dicAlarmInfo;
        Tolvenmark::Dictionary<EAlarmType, EAlarmType> dicUpperType;
        std::map<EAlarmType, std::vector<EAlarmType>> dicSubType;
    };

    struct GrandPrix {
        Ptr<Tolvenmark::VGPInfo> myGPInfo = std::make_shared<Tolvenmark::VGPInfo>();
        std::map<int64_t, Ptr<Tolvenmark::VGPInfo>> dicGPInfo;
        std::map<int64_t, Ptr<Tolvenmark::VGPInfo>> dicFinishedGPInfo;
        std::map<int64_t, Ptr<Tolvenmark::RecordList<Tolvenmark::VGPRank>>> dicGPRank;
        std::map<int64_t, Ptr<Tolvenmark::VGPReward>> dicGPReward;
        int16_t gpRewardCount = -1;
    };

    struct Pvp {
        int16_t m_sPVPTrackID = 1;
        Tolvenmark::ETrackDifficulty m_ePVPTrackDiff = Tolvenmark::ETrackDifficulty::Day;
        bool m_bNormal = true;
    };

    struct Missions {
        Tolvenmark::RecordList<Tolvenmark::VMissionInfo> listWeeklyMission;
        Tolvenmark::VMissionCountInfo infoMissionCount;
        Tolvenmark::RecordList<Tolvenmark::VAchieveInfo> listAchievements;
        uint8_t achieveLevel = 0;
        int32_t achieveExp = 0;
        uint8_t achieveRewardLv = 0;
        Ref<SceneObject> objRefreshMission;
        // what ProgressMissionList hands out, spelled here so that the state needs no topic's header
        std::vector<std::pair<Tolvenmark::EMission, Ptr<Tolvenmark::VMissionProgressInfo>>> listProgressMissionInfo;
        Tolvenmark::EMission rewardMissionType = Tolvenmark::EMission::None;
        int16_t rewardMissionID = -1;
    };

    struct Chat {
        int16_t sCurChatChannel = -1;
        std::map<int64_t, Tolvenmark::RecordList<Tolvenmark::VChatMsg>> dicChat;
        std::map<int64_t, Ptr<VChatRoomInfo_Client>> dicChatRoom;
        std::map<int64_t, int64_t> dicLastRead;
        std::map<int64_t, Ptr<VoiceChatData>> dicVoiceChatData;
        UIDList listVoiceChatUID;  // least recently stored first
        /// Nicks whose next line in the clan's room, if a leaving, tells of a removal this player made; oldest first.
        std::vector<std::string> listRemovedFromClan;
    };

    struct Clan {
        std::optional<Tolvenmark::VClanInfo> infoMyClan;
        Ptr<Tolvenmark::VClanUserInfo> vMyInfoOnClan;  // the very record that the member list holds
        Tolvenmark::RecordList<Tolvenmark::VClanUserInfo> listUsersMyClan;
        Tolvenmark::RecordList<Tolvenmark::VClanReqUserInfo> listReqJoinUsersMyClan;
        Tolvenmark::RecordList<Tolvenmark::VClanInfo> listRecommendInfo;
        Tolvenmark::RecordList<Tolvenmark::VClanInfo> listSearchResultInfo;
        Tolvenmark::RecordList<Tolvenmark::VAchieveInfo> listAchievementsMyClan;
        Tolvenmark::RecordList<Tolvenmark::VClanHistoryInfo> listClanHistoryInfo;
        Tolvenmark::RecordList<Tolvenmark::VItemInfo> listClanDepotInfo;
        Ptr<Tolvenmark::VItemInfo> selectedDepotItem;
        std::map<int16_t, int32_t> dicClanShopItemsBuyCount;
        bool isEnableRewardDonateCGP = false;

        Tolvenmark::VCGPInfo CGPInfoMyClan;
        bool isCGPOpen = false;
    };

    struct ClanBattle {
        std::optional<Tolvenmark::VClanBattleBaseInfo> infoClanBattleBase;
        Tolvenmark::VClanMatchInfo infoClanMatch;
        Tolvenmark::RecordList<Tolvenmark::VClanBattleHistory> listClanBattleTotalRank;
        Tolvenmark::RecordList<Tolvenmark::VClanBattleHistory> listClanBattleSGrpRank;
        Tolvenmark::RecordList<Tolvenmark::VClanBattleHistory> listClanBattleAGrpRank;
        int32_t myHistoryCnt = 0;
        int32_t otherHistoryCnt = 0;
    };

    struct Friends {
        ESelectFriendType selectFriendType{};  // eNone
        Tolvenmark::RecordList<FriendInfo> listFriend;
        Tolvenmark::RecordList<FriendInfo> listReqToMeFriend;
        Tolvenmark::RecordList<FriendInfo> listPlusFriend;
        FBFriendDataInfo fbFriendData;
        std::map<int32_t, Ptr<FBFriendInfo>> dicFBFriend;
        Tolvenmark::RecordList<FBFriendInfo> listInvitedToMeFBFriend;
    };

    /// The one instance's state; it is made with the instance.
    static State& Of(Instance& instance);

    State();
    ~State();

    Tolvenmark::VAccountInfo vAccountInfo;  // blank until the first login answer
    bool hasAccountInfo = false;
    Tolvenmark::VDailyInitInfo vDailyInitInfo;
    Ptr<Tolvenmark::VCarInfo> virtualCarInfo;
    bool showCouponBtn_IOS = false;
    ::ServerListInfo serverListinfo;
    Alarms alarms;
    GrandPrix grandPrix;
    Pvp pvp;
    Missions missions;
    Chat chat;
    Clan clan;
    ClanBattle clanBattle;
    Friends friends;
    // The services that the account holds for the screens, made in this order
    std::unique_ptr<EventManager> eventMgr;
    std::unique_ptr<AccountOption> accountOption;
    std::unique_ptr<PostManager> postMgr;
    std::unique_ptr<PVPUserManager> pvpUsers;
    std::unique_ptr<RaceRankManager> raceRank;
    std::unique_ptr<Tolvenmark::WGPRankManager> wgpRank;
    std::unique_ptr<Tolvenmark::CGPRankManager> cgpRank;
    std::unique_ptr<Tolvenmark::CBRankManager> cbRank;
};

/// The account's own sources reach the one instance's state through it; it throws before AccountData::Init.
AccountData::State& TheAccount();

inline Tolvenmark::VAccountInfo& Account() { return TheAccount().vAccountInfo; }

void InitAlarm();
void MakeDefaultChatRoom();
/// Whether a newly opened track or difficulty should become the preselected one. An auto-repeat run may want to stay.
bool MaySelectNewTrack();
/// Restarts the recovery count-down of each of the four fuels from what the account record says.
void RestartFuelRecovery();
