#pragma once

#include <optional>

#include "account/AccountData.h"
#include "account/FriendInfo.h"
#include "account/RecordLists.h"
#include "account/ServerListInfo.h"
#include "ui/BroadCaster.h"
#include "wire/AccountRecords.h"
#include "wire/AffinityRecords.h"
#include "wire/CarRecords.h"
#include "wire/ModeRecords.h"
#include "wire/ShopRecords.h"

/// What AccountData holds. Only its own source files include this, so a new member rebuilds nothing else.
struct AccountData::State {
    struct Alarms {
        std::map<EAlarmType, bool> dicAlarmInfo;
        Dictionary<EAlarmType, EAlarmType> dicUpperType;
        std::map<EAlarmType, std::vector<EAlarmType>> dicSubType;
    };

    struct GrandPrix {
        Ptr<VGPInfo> myGPInfo = std::make_shared<VGPInfo>();
        std::map<int64_t, Ptr<VGPInfo>> dicGPInfo;
        std::map<int64_t, Ptr<VGPInfo>> dicFinishedGPInfo;
        std::map<int64_t, Ptr<RecordList<VGPRank>>> dicGPRank;
        std::map<int64_t, Ptr<VGPReward>> dicGPReward;
        int16_t gpRewardCount = -1;
    };

    struct Pvp {
        int16_t m_sPVPTrackID = 1;
        ETrackDifficulty m_ePVPTrackDiff = ETrackDifficulty::Day;
        bool m_bNormal = true;
    };

    struct Missions {
        RecordList<VMissionInfo> listWeeklyMission;
        VMissionCountInfo infoMissionCount;
        RecordList<VAchieveInfo> listAchievements;
        uint8_t achieveLevel = 0;
        int32_t achieveExp = 0;
        uint8_t achieveRewardLv = 0;
        Ref<SceneObject> objRefreshMission;
        ProgressMissionQueue listProgressMissionInfo;
        EMission rewardMissionType = EMission::None;
        int16_t rewardMissionID = -1;
    };

    struct Chat {
        int16_t sCurChatChannel = -1;
        std::map<int64_t, RecordList<VChatMsg>> dicChat;
        std::map<int64_t, Ptr<VChatRoomInfo_Client>> dicChatRoom;
        std::map<int64_t, int64_t> dicLastRead;
        std::map<int64_t, Ptr<VoiceChatData>> dicVoiceChatData;
        UIDList listVoiceChatUID;  // least recently stored first
    };

    struct Clan {
        std::optional<VClanInfo> infoMyClan;
        Ptr<VClanUserInfo> vMyInfoOnClan;  // the very record that the member list holds
        RecordList<VClanUserInfo> listUsersMyClan;
        RecordList<VClanReqUserInfo> listReqJoinUsersMyClan;
        RecordList<VClanInfo> listRecommendInfo;
        RecordList<VClanInfo> listSearchResultInfo;
        RecordList<VAchieveInfo> listAchievementsMyClan;
        RecordList<VClanHistoryInfo> listClanHistoryInfo;
        RecordList<VItemInfo> listClanDepotInfo;
        Ptr<VItemInfo> selectedDepotItem;
        std::map<int16_t, int32_t> dicClanShopItemsBuyCount;
        bool isEnableRewardDonateCGP = false;

        VCGPInfo CGPInfoMyClan;
        bool isCGPOpen = false;
    };

    struct ClanBattle {
        std::optional<VClanBattleBaseInfo> infoClanBattleBase;
        VClanMatchInfo infoClanMatch;
        RecordList<VClanBattleHistory> listClanBattleTotalRank;
        RecordList<VClanBattleHistory> listClanBattleSGrpRank;
        RecordList<VClanBattleHistory> listClanBattleAGrpRank;
        int32_t myHistoryCnt = 0;
        int32_t otherHistoryCnt = 0;
    };

    struct Friends {
        ESelectFriendType selectFriendType = ESelectFriendType::eNone;
        RecordList<FriendInfo> listFriend;
        RecordList<FriendInfo> listReqToMeFriend;
        RecordList<FriendInfo> listPlusFriend;
        FBFriendDataInfo fbFriendData;
        std::map<int32_t, Ptr<FBFriendInfo>> dicFBFriend;
        RecordList<FBFriendInfo> listInvitedToMeFBFriend;
    };

    /// The services that the account holds for others; AccountData.cpp defines it.
    struct Services;

    State();
    ~State();

    VAccountInfo vAccountInfo;  // blank until the first login answer
    bool hasAccountInfo = false;
    VDailyInitInfo vDailyInitInfo;
    Ptr<VCarInfo> virtualCarInfo;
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
    std::unique_ptr<Services> services;
};

/// Throws before AccountData::Init.
AccountData::State& TheAccount();

inline VAccountInfo& Account() { return TheAccount().vAccountInfo; }

void InitAlarm();
void MakeDefaultChatRoom();
/// Whether a newly opened track or difficulty should become the preselected one. An auto-repeat run may want to stay.
bool MaySelectNewTrack();
