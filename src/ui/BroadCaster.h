#pragma once

#include <cstdint>

#include "engine/core/Event.h"

namespace Tolvenmark {
struct VItemList;
}

/// Tells the screens that something changed: `BroadCaster::OnChangeGold.Add(this, &Topbar::SetGold)`.
/// Handlers run at once, in the order they subscribed. Subscriptions outlive scenes, so a widget removes its own.
class BroadCaster {
public:
    using BroadCasterFunc = Event<>;
    using BroadCasterFunc2 = Event<int64_t>;

    /// Called at each scene change. It drops no subscription: the network clients listen for the whole run.
    static void Clear() {}

    static BroadCasterFunc OnWatingPageOpen;
    static BroadCasterFunc OnWatingPageClose;
    static BroadCasterFunc OnChangePageFocus;
    static BroadCasterFunc OnChangeExp;
    static BroadCasterFunc OnChangeGold;
    static BroadCasterFunc OnChangeBlue;
    static BroadCasterFunc OnChangeFuel;
    static BroadCasterFunc OnChangeGPFuel;
    static BroadCasterFunc OnChangeNPVPFuel;
    static BroadCasterFunc OnChangeTPVPFuel;
    static BroadCasterFunc OnChangeWGPFuel;
    static BroadCasterFunc OnChangeCGPFuel;
    static BroadCasterFunc OnChangeCarUpgPoint;
    static BroadCasterFunc OnChangeCarList;
    static BroadCasterFunc OnChangePartList;
    static BroadCasterFunc OnChangeRacerChipList;
    static BroadCasterFunc OnChangeInvenSize;
    static BroadCasterFunc OnChangeCarEvolFailCnt;
    static BroadCasterFunc OnChangeDailyInfo;
    static BroadCasterFunc OnChangeGPRewardCount;
    static BroadCasterFunc OnJoinGP;
    static BroadCasterFunc OnChangePartTimeState;
    static BroadCasterFunc OnChangeChatChannel;
    static BroadCasterFunc OnChangeClanName;
    static BroadCasterFunc OnChangeFriend;
    static BroadCasterFunc OnChangePlusFriend;
    static BroadCasterFunc OnChangeNPVPPoint;
    static BroadCasterFunc OnChangeGoldCarCount;
    static BroadCasterFunc OnChangeCarCoupon;
    static BroadCasterFunc OnChangePartCoupon;
    static BroadCasterFunc OnChangeRacerChipCoupon;
    static BroadCasterFunc OnChangePvpUser;
    static BroadCasterFunc OnChangeClan;
    static BroadCasterFunc OnChangeClanInfo;
    static BroadCasterFunc OnChangeClanUsers;
    static BroadCasterFunc OnChangeClanSearchResult;
    static BroadCasterFunc OnChangeClanReqJoinUsers;
    static BroadCasterFunc OnChangeRefreshClans;
    static BroadCasterFunc OnChangeMission;
    static BroadCasterFunc OnChangeAchieve;
    static BroadCasterFunc OnChangeMissionReceiptCount;
    static BroadCasterFunc OnChangeClanContribute;
    static BroadCasterFunc OnChangeClanCoin;
    static BroadCasterFunc OnChangeClanExp;
    static BroadCasterFunc OnChangeClanMark;
    static BroadCasterFunc OnChangeAffinityNpcs;
    static BroadCasterFunc OnEndTalkPlayer;
    static BroadCasterFunc OnRemoveCoupon;
    static BroadCasterFunc OnChangeProfileImg;
    static BroadCasterFunc OnChangeAchieveExp;
    static BroadCasterFunc OnCanclePageCreateChatRoom;
    static BroadCasterFunc OnRemoveMissionOnAlarm;
    static BroadCasterFunc OnChangeAttend;
    static BroadCasterFunc OnChangeMissionRemainTime;
    static BroadCasterFunc OnChangeOfficeGPAlarm;
    static BroadCasterFunc OnChangeGrowthPackage;
    static BroadCasterFunc OnChangeClanBattleState;
    static BroadCasterFunc OnChangeClanBattleBoard;
    static BroadCasterFunc OnChangeClanBattleFuel;

    static BroadCasterFunc2 OnChangeCar;              // car uid
    static BroadCasterFunc2 OnChangePart;             // part uid
    static BroadCasterFunc2 OnChangeRacerChip;        // racer chip uid
    static BroadCasterFunc2 OnRemoveCar;              // uid of the removed item
    static BroadCasterFunc2 OnRemovePart;             // uid of the removed item
    static BroadCasterFunc2 OnRemoveRacerChip;        // uid of the removed item
    static BroadCasterFunc2 OnRemovePost;             // mail uid
    static BroadCasterFunc2 OnShowPostDetail;         // mail uid
    static BroadCasterFunc2 OnChangeSelectedCar;      // car uid selected in the garage
    static BroadCasterFunc2 OnChangeSelectedTrack;    // track id selected in the race tab
    static BroadCasterFunc2 OnRecieveGPReward;        // grand prix uid
    static BroadCasterFunc2 OnShowGPDetail;           // grand prix uid
    static BroadCasterFunc2 OnChangePartTimeCar;      // car uid of a part-time job
    static BroadCasterFunc2 OnShowGrandPrixDetail;    // grand prix uid
    static BroadCasterFunc2 OnChangeChatRoom;         // chat room uid
    static BroadCasterFunc2 OnChangeChatLastRead;     // chat room uid (-1001 for the clan room)
    static BroadCasterFunc2 OnAddNewChat;             // chat room uid
    static BroadCasterFunc2 OnPlayVoiceChat;          // uid of the voice clip just stored
    static BroadCasterFunc2 OnRemoveVoiceChatData;    // uid of the voice clip dropped from the cache
    static BroadCasterFunc2 OnChangeServer;           // selected server index in the server list
    static BroadCasterFunc2 OnLevelUpPart;            // part uid
    static BroadCasterFunc2 OnLevelUpRacerChip;       // racer chip uid
    static BroadCasterFunc2 OnShowEventDetail;        // in-game event uid
    static BroadCasterFunc2 OnEventReward;            // in-game event uid
    static BroadCasterFunc2 OnChangeAlarm;            // alarm type (EAlarmType)
    static BroadCasterFunc2 OnInvenListClear;         // inventory tab index
    static BroadCasterFunc2 OnChangeAffinity;         // NPC id
    static BroadCasterFunc2 OnChangePresent;          // present item id
    static BroadCasterFunc2 OnRemoveClanUser;         // account uid
    static BroadCasterFunc2 OnRemoveClanReqJoinUser;  // account uid
    static BroadCasterFunc2 OnChangeClanUserGrade;    // account uid
    static BroadCasterFunc2 OnChangeClanShopItem;     // clan shop product id
    static BroadCasterFunc2
        OnChangeClanDepotItemCount;        // the selected depot item's remaining count; 0 or less when it is used up
    static BroadCasterFunc2 OnChangeSort;  // -1 (re-sort everything)
    static BroadCasterFunc2 OnChangeFriendInfo;      // account uid
    static BroadCasterFunc2 OnRemoveFriend;          // account uid
    static BroadCasterFunc2 OnChangePackageAd;       // package advertisement uid
    static BroadCasterFunc2 OnChangeFixPackage;      // package uid
    static BroadCasterFunc2 OnAddChatRoom;           // chat room uid
    static BroadCasterFunc2 OnExitChatRoom;          // chat room uid
    static BroadCasterFunc2 OnRefreshChatRoomName;   // chat room uid
    static BroadCasterFunc2 OnChangeOpenedChatRoom;  // chat room uid (-1000 for the channel room)
    static BroadCasterFunc2 OnCompleteTutorial;      // tutorial group id

    /// What the player has just been given, for the page that lists it. Its one listener is the page's own.
    static inline Event<Tolvenmark::VItemList> OnGainItems;
    /// A story group to be told from that line, for the talk player to open.
    static inline Event<int16_t, int32_t> OnPlayStory;
};
