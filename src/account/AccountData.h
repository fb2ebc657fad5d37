#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/AccountEnums.h"
#include "data/SimpleLog.h"
#include "data/TableEnums.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "wire/ChatRecords.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"

namespace Tolvenmark {
class CBRankManager;
class CGPRankManager;
class WGPRankManager;
struct VDictAchieveClanInfo;
struct VDictAchieveInfo;
struct VDictAffinityRewardEltInfo;
struct VDictMissionInfo;
struct VDictStoryTalkGroup;
}  // namespace Tolvenmark

// Whoever reads the account handles its records on every other line.
using namespace Tolvenmark;

class AccountOption;
class EventManager;
class PostManager;
class PVPUserManager;
class RaceRankManager;
class SceneObject;
struct DBInfo;
struct FBFriendDataInfo;
struct FBFriendInfo;
struct FriendInfo;
struct GameServerInfo;
struct ServerListInfo;
struct VChatRoomInfo_Client;

/// An encoded voice clip and the lengths of its pieces.
struct VoiceChatData {
    int64_t uid = 0;
    std::vector<uint8_t> listVoiceData;
    std::vector<uint8_t> listVoiceLength;
};

/// The client's copy of the player's account. The server owns every value: reply handlers store what it sends, each
/// change is announced through BroadCaster after it is stored, and screens only read.
///
/// A lookup answers null for "none". A list returned by reference keeps its address as long as `single` lives, so a
/// widget can follow it through a pointer that shares ownership with `single`. Main thread only.
class AccountData : public SimpleLog {
public:
    template <class T>
    using Ptr = std::shared_ptr<T>;
    using UIDList = std::vector<int64_t>;
    using ProgressMissionQueue = std::vector<std::pair<EMission, Ptr<VMissionProgressInfo>>>;
    using EItemsClanAuthority = ::EItemsClanAuthority;
    class Tutorial;
    class Story;

    static constexpr int64_t VIRTUAL_CAR_UID = std::numeric_limits<int64_t>::max();
    static constexpr int64_t CHANNEL_CHAT_UID = -1000;
    static constexpr int64_t CLAN_CHAT_UID = -1001;
    /// The last-read mark of a room in which nothing counts as unread.
    static constexpr int64_t NO_READ_MARK = std::numeric_limits<int64_t>::max();
    static constexpr int16_t MAX_CHAT_COUNT = 100;
    static constexpr int16_t MAX_CHAT_CHANNEL = 100;
    static constexpr int32_t MAX_CACHING_VOICE_DATA = 20;
    static constexpr int32_t FACEBOOK_FRIEND_UID = -1000;

    // Life cycle and login. The login values outlive the instance and are never written to disk.
    static inline Ptr<AccountData> single;
    static inline std::string LoginUID;
    static inline std::string LoginAccessToken;
    static inline std::string LoginPublicKeyURL;
    static inline std::string LoginSALT;
    static inline int64_t LoginTimeStamp = -1;
    static inline int32_t idRobot = -1;
    /// Where the player left the PvP mini window; all -1 until it has been moved.
    static inline Vector3 PVPMiniUIPos{-1, -1, -1};

    AccountData();
    ~AccountData();
    /// Starts afresh: nothing of an earlier account survives.
    static void Init();
    static void Destroy();
    static void RobotInit(int32_t id);
    static ELoginType LoginType();
    static void SetLoginType(ELoginType type);
    static bool LoggedIn();
    static void AppRestartMessage(const std::string& title, const std::string& content);

    // The account record
    static const VAccountInfo& AccountInfo();
    static void SetAccountInfo(const VAccountInfo& info);
    static int32_t AccountUID();
    static const std::string& Nick();
    static void SetNick(std::string nick);
    static const std::string& CountryCode();
    static void SetCountryCode(std::string code);
    static const std::string& FacebookUID();
    static void SetFacebookUID(std::string uid);
    static const std::string& ProfileURL();
    static void SetProfileURL(std::string url);
    /// 1 until there is an account.
    static int16_t Level();
    static int32_t Exp();
    static float LevelRatio();
    static bool ShowCouponBtn_IOS();
    static void SetShowCouponBtn_IOS(bool show);
    static int32_t NetHostID();
    static EventManager& EventMgr();
    static PostManager& PostMgr();
    /// Null until there is an instance.
    static AccountOption* Option();

    // Currencies and fuel
    static int32_t GetItemCount(EItemType type);
    static int32_t Gold();
    static int32_t Blue();
    static int32_t CarUpgPoiint();
    static int32_t ClanCoin();
    static int32_t CouponCar();
    static int32_t CouponPart();
    static int32_t CouponRacerChip();
    static int32_t NPVPPoint();
    static void SetNPVPPoint(int32_t point);
    static int16_t GoldCarCount();
    static void SetGoldCarCount(int16_t count);
    static int32_t FreePullBlueCarRemainTime();
    static void SetFreePullBlueCarRemainTime(int32_t seconds);
    static VFuelInfo& FuelInfo();
    static VFuelInfo& GPFuelInfo();
    static VFuelInfo& NPVPFuelInfo();
    static VFuelInfo& TPVPFuelInfo();
    static void SetFuelInfo(const VFuelInfo& fuel);
    static void SetGPFuelInfo(const VFuelInfo& fuel);
    static void SetNPVPFuelInfo(const VFuelInfo& fuel);
    static void SetTPVPFuelInfo(const VFuelInfo& fuel);
    /// Closes any open message box first. With `showMsg`, a short purse is explained or a refill offered.
    static bool CheckEnoughMoney(EItemType type, int32_t required, bool showMsg);
    static bool CheckEnoughMoney(const VItemInfo& price, bool showMsg);
    /// Leads to more of a currency: the shop for gold and blue, a refill offer for fuel and plays.
    static void OnBuyItem(EItemType type);

    // Item updates
    /// Applies a bundle from the server, whose values are the new totals.
    static void Insert(const VItemList& itemList, bool showGetMsg);
    static void ShowGetMsg(const VItemList& itemList, bool showLog, bool showGetMsg);
    static void SetCurBlue(int32_t curBlue);
    static std::string GetGoldCarCntMsg();
    static std::string GetTrackOpenMsg(int32_t previousLevel);
    static std::string GetWorldContentOpenMsg();
    /// Whether an auto-repeat runs that keeps its track over a level-up; the auto-repeat answers it.
    static inline bool (*autoRepeatHoldsTrack)() = nullptr;

    // Red dots
    static void SetAlarm(EAlarmType type, bool isOn);
    static bool GetAlarm(EAlarmType type);
    static void Insert(const VAlarmInfo& info);
    static void CheckNewContentOpen();

    // Inventory: reading
    static RecordList<VCarInfo>& CarList();
    static RecordList<VPartInfo>& PartList();
    static RecordList<VRacerChipInfo>& RacerChipList();
    static RecordList<VCarInfo> SortedCarList();
    static RecordList<VPartInfo> SortedPartList();
    static RecordList<VRacerChipInfo> SortedRacerChipList();
    static RecordList<VCarInfo> GetSortedCarList(const UIDList& selected);
    static RecordList<VCarInfo> GetSortedCarListForPartTime();
    /// The selected items in their given order, then the rest by weight. For cars, parts, chips and VPartBaseInfo.
    template <class Item>
    static RecordList<Item> GetSortedList(const RecordList<Item>& list, const UIDList& selected = {});
    /// An owned car, or the borrowed one.
    static Ptr<VCarInfo> GetCar(int64_t uid);
    /// The car that the garage has selected: -1 when it shows none. The garage answers it.
    static inline int64_t (*selectedCarInGarage)() = nullptr;
    static int64_t SelectedCarUID() { return selectedCarInGarage ? selectedCarInGarage() : -1; }
    static Ptr<VPartInfo> GetPart(int64_t uid);
    static Ptr<VRacerChipInfo> GetRacerChip(int64_t uid);
    static Ptr<VPartBaseInfo> GetPartBase(int64_t uid, bool isPart);
    static Ptr<VPartBaseInfo> GetPartBase(int64_t carUID, uint8_t equipIdx, bool isPart);
    static int64_t GetPartUID(int64_t carUID, uint8_t equipIdx, bool isPart);
    /// Everything fitted to a car: its parts, then its racer chip.
    static RecordList<VPartBaseInfo> GetPartList(int64_t carUID);
    static UIDList GetPartList(uint8_t partType, bool isPart);
    /// The slot of the fitted part of the same type, else the first free slot, else 0.
    static uint8_t GetTargetPartSlotIdx(int64_t carUID, int64_t partUID);
    static UIDList GetSameGradeCarList(int64_t carUID);
    static UIDList GetSameCarList(int64_t carUID);
    static ECarGrade GetBestCarGrade();
    static int64_t GetBestCarUID(const UIDList& exceptUIDs = {});
    static int32_t GetCurCount(EInvenType type);
    static int16_t GetInvenSize(EInvenType type);
    static uint8_t GetCarEvolFailCnt(uint8_t grade);
    static int32_t LastMinimumCarCount();
    static bool CheckUsableCar(int64_t uid);
    static bool CheckCarEvolution(int64_t carUID, bool showMsg);
    static bool CheckCarOverlimit(int64_t carUID, bool showMsg);
    static bool CheckPartUpgrade(int64_t uid, bool isPart, bool showMsg);

    // Inventory: changes that the server has confirmed
    static void SetInvenSize(EInvenType type, int16_t size);
    static void SetVirtualCarInfo(int16_t carID, int16_t carColorID, int16_t speed, int16_t accel, int16_t handle,
                                  int16_t power);
    static void RemoveCar(const UIDList& uids);
    static void RemovePart(const UIDList& uids);
    static void RemoveRacerChip(const UIDList& uids);
    static UIDList GetCarListByRemovePart(const UIDList& uids, bool isPart);
    static void EquipPart(int64_t carUID, int64_t uid, uint8_t equipIdx, bool isPart);
    static void UnequipPart(int64_t carUID, int64_t uid, bool isPart);
    static void SetCarProtect(int64_t carUID, bool protect);
    static void SetCarColor(int64_t carUID, int16_t colorID);
    static void ExpandEquipSlot(int64_t carUID, uint8_t slotCnt, bool isPart);
    static void UpgradeCar(int64_t carUID, ECarBaseStatType upgType, uint8_t nextType1, uint8_t nextType2);
    static void InitUpgradeCar(int64_t carUID, uint8_t nextType1, uint8_t nextType2);
    static void OverlimitCar(int64_t carUID, uint8_t overLimitCnt);
    /// True when the level rose.
    static bool UpgradePart(int64_t uid, int16_t lv, bool isPart);
    static void SetCarEvolFailCnt(uint8_t grade, uint8_t cnt);

    // Affinity
    static RecordList<VAffinityCharacterInfo>& AffinityList();
    static RecordList<VAffinityPresentInfo>& PresentList();
    static Ptr<VAffinityCharacterInfo> GetAffinityNpcInfo(int32_t id);
    static int32_t GetAffinityNpcIdx(int32_t id);
    static Ptr<VAffinityPresentInfo> GetAffinityPresentInfo(int32_t id);
    static void SetAffinityInfo(const RecordList<VAffinityCharacterInfo>& list);
    static void SetAffinityInfo(const VAffinityCharacterInfo& infoNpc);
    static void SetAffinityInfo(int32_t npcID, int32_t affinityStep, int32_t groupID, uint8_t storyType);
    /// Affinity step by NPC id.
    static Dictionary<int16_t, int16_t> GetAffinityLevel();
    static bool IsOverReqLevelOpenAffinity();
    static bool IsProgressStory(const VAffinityCharacterInfo* info);
    static bool IsLowerAffinityStep(const VAffinityCharacterInfo* info, int32_t targetValue, bool lowEqual);
    static bool CheckAffinityAlarm(const VAffinityCharacterInfo& info, const VDictAffinityRewardEltInfo* dict);

    // The server's day, and progress on the tracks
    static void SetDailyInfo(const VDailyInitInfo& info);
    static int16_t RankEventTrackID();
    static ETrackDifficulty RankEventTrackDiff();
    static bool WGPOpen();
    /// The running world grand prix, or the last one while none runs.
    static int16_t WGPID();
    static ETrackDifficulty WGPTrackDiff();
    static int16_t WGPTrackID();
    static bool IsWGPRaceWithAllMyCars();
    /// Plays left today.
    static uint8_t WGPPlayCnt();
    static void SetWGPPlayCount(uint8_t byWGPPlayCnt);
    static void WGPFinish();
    static bool IsAttendedToday();
    static bool IsFirstAttend();
    static uint8_t AttendDay();
    static void AttendToday(bool onError);
    /// The highest difficulty cleared; 0 for none.
    static uint8_t GetTrackDiff(int32_t trackID);
    static int32_t GetTrackDiffForPlay(int32_t trackID);
    static void SetTrackDiff(int32_t trackID, uint8_t diff);

    // Grand prix
    static int16_t GPRewardCount();
    static void SetGPRewardCount(int16_t count);
    static int64_t MyGPUID();
    static void Insert(const VGPInfo& myInfo, const RecordList<VGPInfo>& friends,
                       const Dictionary<int64_t, RecordList<VGPRank>>& ranks);
    static void SetMyGPInfo(const VGPInfo& info, const RecordList<VGPRank>* ranks);
    static void Insert(const RecordList<VGPInfo>& finished, const RecordList<VGPReward>& rewards);
    static void Insert(int64_t gpUID, const RecordList<VGPRank>& ranks);
    /// Merges the rows of one account and, if there were any such, ranks the list anew.
    static RecordList<VGPRank> GetDuplicateGPRank(const RecordList<VGPRank>& ranks);
    static Ptr<VGPInfo> GetGPInfo(int64_t uid);
    static Ptr<RecordList<VGPRank>> GetGPRank(int64_t uid);
    static Ptr<VGPReward> GetGPReward(int64_t uid);
    static RecordList<VGPInfo> GetSortedGPList(bool finished);
    static void ReceiveGPReward(int64_t uid);

    // Police support, the part-time job, PvP and rankings
    static Ptr<VPoliceInfo> GetPoliceInfo(int16_t id);
    static void SetPoliceInfo(int16_t id, uint8_t star);
    static void SetPoliceCooltime(int32_t remainTime);
    static bool CheckOpen_SupportPolice(int16_t id);
    static bool CheckSweep_SupportPolice(int16_t id);
    static int64_t PartTimeCarUID();
    static int16_t PartTimeID();
    static void SetPartTimeInfo(const VCarPartTimeInfo& info);
    static ECarPartTimeState PartTimeState();
    static PVPUserManager& PVPUsers();
    static int16_t PVPTrackID();
    static ETrackDifficulty PVPTrackDiff();
    static void SetPVPTrackDiff(int16_t trackID, ETrackDifficulty diff);
    /// False for tag PvP.
    static bool NormalPVP();
    static void SetPVPType(bool normal);
    static RaceRankManager& RaceRankMgr();
    static WGPRankManager& WGPRankMgr();
    static CGPRankManager& CGPRankMgr();
    static CBRankManager& CBRankMgr();

    // Missions and achievements
    static void Insert(const RecordList<VMissionInfo>& weeklyMissions, const VMissionCountInfo& counts);
    static void SetAchievements(const RecordList<VAchieveInfo>& list, uint8_t level, int32_t exp, uint8_t rewardLevel);
    static void SetReceiptCnt(bool isDailyReward, uint8_t count);
    /// Queues the progress notices that came with a reply; the keys are EMission values.
    static void SetProgressMissionInfo(const Dictionary<uint8_t, RecordList<VMissionProgressInfo>>& progress);
    static ProgressMissionQueue& ProgressMissionList();
    static RecordList<VMissionInfo>& GetWeeklyMission();
    static const VMissionCountInfo& GetMissionCount();
    static RecordList<VAchieveInfo>& GetAchievements();
    static uint8_t LevelAchieve();
    static int32_t ExpAchieve();
    static uint8_t RewardLevelAchieve();
    static EMission RewardMissionType();
    static int16_t RewardMissionID();
    static void SetRewardMissionData(EMission kind, int16_t id);
    static void InitRewardMissionData();
    /// The mission row that asked for a reward and redraws when it arrives.
    static Ref<SceneObject> RefreshMissionObj();
    static void SetRefreshMissionObj(Ref<SceneObject> row);
    /// Whether the reward of the last step has been taken.
    static bool isEndAchieve(const VAchieveInfo* info, bool isClan);
    static bool isEndAchieve(const VDictAchieveInfo& row);
    static bool isEndAchieve(const VDictAchieveClanInfo& row);
    /// Whether the achievement belongs to a growth package that has not been bought.
    static bool isExceptAchieve(uint8_t missionType);
    static bool CheckAlarmAchieveElt(const VAchieveInfo* info, const VDictMissionInfo* dict, bool isClan);
    static bool CheckAlarmAchieveReceiveReward();
    /// The mission's category, which names its icon and is the key of MoveToMission.
    static std::string GetMissionIconName(const VDictMissionInfo& row);
    static void MoveToMission(std::string_view key);
    static std::string GetDetailMisson(const VDictMissionInfo* row);
    static std::string getTrackName(int16_t trackID);
    static bool CanUseRaceAutoRepeat();
    static bool CanUseBooster();

    // Servers
    static const ::ServerListInfo& ServerListInfo();
    /// Keeps a fetched list, indexes it and selects a server.
    static void SetServerListInfo(::ServerListInfo list);
    static int16_t DBIdx();
    static int16_t SelectedServer();
    static void SetSelectedServer(int16_t dbIdx);
    static RecordList<GameServerInfo> GetServerList();
    static Ptr<GameServerInfo> GetServerInfo(int16_t dbIdx);
    static Ptr<GameServerInfo> GetSelectedServerInfo();
    static Ptr<DBInfo> GetDBInfo(int16_t dbIdx);
    static Ptr<DBInfo> GetSelectedDBInfo();

    // Shop packages
    /// Reports a store purchase to the game server; false when nothing could be sent.
    static bool CheckChargeFinish(const std::string& productID, const std::string& authNum, const std::string& token,
                                  const std::string& storeProductID, const std::string& transactionID,
                                  uint8_t marketType);
    static RecordList<VPackFixInfo>& PackFixList();
    static Ptr<VPackFixInfo> GetFixPackage(int16_t uid);
    static Ptr<VPackFixProductInfo> GetFixPackageProduct(int16_t uid, std::string_view productID);
    static bool IsShowProduct(int16_t productGroupID, const VPackFixProductInfo& product);
    static bool CheckBuyAllProduct(const VPackFixInfo* package);
    static void BuyFixPackage(int16_t uid, std::string_view productID);
    static RecordList<VPackAdInfo>& PackADList();
    static Ptr<VPackAdInfo> GetPackageAd(int32_t uid);
    static Ptr<VPackAdProductInfo> GetPackageAdProduct(int32_t uid, std::string_view productID);
    static bool IsShowProduct(uint8_t buyLimit, const VPackAdProductInfo& product);
    static bool CheckBuyAllProduct(const VPackAdInfo* package);
    static void BuyPackageAd(int32_t uid, std::string_view productID);
    static void DontShowPackageAd(int32_t uid);
    static bool IsShowGrowthProduct(TypeGrowthProduct type);
    static void BuyGrowthPackage(std::string_view productID);
    /// The package whose purchase was started last: -1 for none, and for growth products.
    static inline int32_t purchagePackUID = -1;
    /// The store's purchase of that product was started from the package that offers it, if any.
    static void RememberPackageOf(const std::string& productID);

    // Chat
    /// Set when a room is added; the chat board clears it and opens that room.
    static inline bool is_Immediately_Join = false;
    static int16_t CurChatChannel();
    static void SetCurChatChannel(int16_t channel);
    static bool HasMyClan();
    static const std::string& MyClanName();
    static void SetClanName(const std::string& clanName);
    static void SetClanChatRoomName(const std::string& clanName);
    /// Replaces a room's messages.
    static void Insert(int64_t uid, const RecordList<VChatMsg>& listMsg);
    static void Insert(int64_t uid, const VChatMsg& msg);
    static void AddChatMsg(int64_t uid, const VChatMsg& msg);
    static void AddChatMsg(int64_t uid, VChatMsg::Type type, std::string nick, std::string text);
    static void AddChatMsg(int64_t uid, const RecordList<VChatMsg>& listMsg, int64_t lastRead);
    static void AddChatMsg(const RecordList<VChatUserNoticeMsg>& listMsg);
    /// The sentence that tells of another player's luck; empty for a notice that cannot be told.
    static std::string MakeUserNotice(const VChatUserNoticeMsg& msg, bool useColor, bool useNick);
    static void SetLastChat(int64_t uid, const VChatMsg* msg, bool newMsg);
    static void SetLastRead(int64_t uid, int64_t lastRead);
    static int64_t GetLastRead(int64_t uid);
    /// Newest first, with date separators and the read-here marker.
    static RecordList<VChatMsg> GetChatMsgList(int64_t uid);
    static void AddReadHereMsg(RecordList<VChatMsg>& list);
    static Ptr<VChatMsg> GetLatestChatMsg(int64_t uid, bool check_system_msg_type);
    /// Fits a comma-separated list of names into `width` bytes; true when it had to be cut.
    static bool SubStringWidthPad(std::string& text, int width);
    static void MakeChatRoom(const RecordList<VChatRoomInfo>& listRoom);
    static void AddChatRoom(const VChatRoomInfo& chatRoom, bool immediately_join);
    static void ExitChatRoom(int64_t uid);
    static void AddChatUser(int64_t roomUID, const RecordList<VChatRoomUserInfo>& listChatUser);
    static void ExitChatUser(int64_t roomUID, int32_t nAccoutUID);
    static void LeaveClanChatRoom();
    static void CanclePageCreateChatRoom();
    static Ptr<VChatRoomInfo_Client> GetChatRoomInfo(int64_t uid);
    static RecordList<VChatRoomInfo_Client> GetChatRoomList();
    static int32_t GetUserChatRoomCnt();
    static int32_t GetUserChatRoom_JoinUserCnt(int64_t uid);
    static int32_t GetAllChatRemainRead();
    static void Insert(int64_t voiceUID, std::vector<uint8_t> listVoiceData, std::vector<uint8_t> listVoiceLength);
    static Ptr<VoiceChatData> GetVoiceChatData(int64_t uid);

    // The clan. Until the first clan reply the getters answer from blank records.
    static void SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers,
                            bool isEnableRewardDonateCGP);
    static void SetClanInfo(const VClanInfo& info, const RecordList<VClanUserInfo>& listUsers, bool isCGPOpen,
                            bool isEnableRewardDonateCGP);
    static int32_t MyClanUID();
    static int16_t ClanMarkID();
    static void SetClanMark(int16_t id);
    static const std::string& ClanIntroduce();
    static void SetIntroduceClan(std::string introduce);
    static const std::string& ClanNotice();
    static void SetNoticeClan(std::string notice);
    static bool FreeJoinMyClan();
    static void SetFreeJoinMyClan(bool freeJoin);
    static uint8_t LevelMyClan();
    static uint8_t TodayAttendMyClan();
    static uint8_t YesterdayAttendMyClan();
    static uint8_t UserMaxMyClan();
    static uint8_t UserMyClan();
    static int32_t GoldMyClan();
    static int32_t ExpMyClan();
    static int32_t TotalExpMyClan();
    static int32_t ClanScore();
    static RecordList<VClanInfo>& RecommendClans();
    static void SetRecommendClan(const RecordList<VClanInfo>& listClanInfo);
    static RecordList<VClanInfo>& SearchClans();
    static void SetSearchResultInfo(const RecordList<VClanInfo>& listSearchResult);
    static RecordList<VAchieveInfo>& AchievementsMyClan();
    static void SetAchievementsMyClan(const RecordList<VAchieveInfo>& listAchievements);
    static RecordList<VClanHistoryInfo>& HistoryMyClan();
    static void SetClanHistory(const RecordList<VClanHistoryInfo>& listClanHistoryInfo);

    // Clan members
    static RecordList<VClanUserInfo>& UsersMyClan();
    static RecordList<VClanUserInfo> UsersMyClanExceptMe();
    static Ptr<VClanUserInfo> MasterInfoMyClan();
    static Ptr<VClanUserInfo> SubMasterInfoMyClan();
    static void SetClanUsers(const RecordList<VClanUserInfo>& listUsers, bool isBroadCaster);
    static void RemoveUser(int64_t uid);
    static void SetClanGradeChange(int32_t targetAccountUID, EClanGrade grade, bool enableBroadCaster);
    static bool IsAvailableChangeGrade(EClanGrade grade);
    static RecordList<VClanReqUserInfo>& ReqJoinUsersMyClan();
    static void SetClanReqJoinUsers(const RecordList<VClanReqUserInfo>& listReqUsers);
    static void RemoveReqJoinUser(int64_t uid);
    static EClanGrade MyGradeOnClan();
    static bool hasAuthority(EItemsClanAuthority item);
    static bool MyAttendOnClan();
    static void SetMyAttendInfoOnClan(const VClanAttendInfo& infoAttend);
    static bool MyAttendRewardOnClan();
    static void SetMyAttendRewardOnClan(bool isReceipt);
    static uint8_t MyDonateCountOnClan();
    static void SetMyDonateCountOnClan(uint8_t donateCnt);
    static int32_t MyWeekContributeOnClan();
    static int32_t MyTotalContributeOnClan();
    static bool EnableAttendRewardDonateCGPOnClan();
    static bool isEnableAttendReward();
    static void RefreshClanAlarm();

    // Clan shop and depot
    static void SetClanShopItems(const RecordList<VClanShopBuyInfo>& listShopBuyInfo);
    static void SetClanShopItemBuyCnt(int16_t idProduct, int32_t buyCnt);
    static void SetClanShopGiftItem(int32_t targetAccountUID, int16_t idProduct, int32_t buyCnt);
    /// -1 for a product that the server has not mentioned.
    static int32_t GetBuyCountShopItemMyClan(int16_t productID);
    static RecordList<VItemInfo>& DepotItemsMyClan();
    static void SetClanDepotInfo(const RecordList<VItemInfo>& listItem);
    static Ptr<VItemInfo> SelectedDepotItemMyClan();
    static void SetSelectedDepotItem(EItemType itemType, int16_t sID);
    /// Takes what was handed out, a count by member, off the selected depot item.
    static void SetClanDepotReward(EItemType rewardType, int16_t id,
                                   const Dictionary<int32_t, int32_t>& dictAccountRewardCnt);

    // Clan grand prix
    static void SetClanGrandPrixInfo(const VCGPInfo& cgpInfo, const RecordList<VCGPRank>& cgpRank);
    static void SetClanGrandPrixPlayCount(int16_t remainPlayCnt);
    static void InitClanGrandPrix();
    static const VCGPInfo& CGPInfo();
    /// Its time ran out on the page: finished, as the server will say.
    static void MarkClanGrandPrixFinished();
    static bool CGPOpen();
    static bool CGPSuccess();
    /// What the server last said, which is known from the clan list before any grand-prix record arrives.
    static bool IsOpenCGP();
    /// Plays used.
    static int16_t CGPPlayCnt();
    static int64_t CGPID();
    static int16_t CGPLevel();
    static int16_t CGPTrackID();
    static ETrackDifficulty CGPTrackDiff();
    static uint8_t CGPInitCnt();
    static int32_t CGPTotalGetPoint();

    // Clan battle
    static void SetClanBattleInfo(const VClanBattleBaseInfo& vInfo);
    static void ChangeClanBattleState(EClanBattleState state);
    static void SetClanMatchInfo(const VClanMatchInfo& vInfo, const RecordList<VClanBattleHistory>& listRank);
    /// Asks the server for the ghosts of the four racers ranked nearest to the player.
    static void ClanBattleGhostPlayRead();
    static void CheckOpenClanBattle();
    static bool CheckClanBattleInfo();
    static int16_t ClanBattleTrackID();
    static ETrackDifficulty ClanBattleTrackDiff();
    static int16_t ClanBattleFuelCnt();
    static EClanBattleState ClanBattleState();
    static bool JoinClanBattle();
    static const std::string& ClanBattleOtherNick();
    static uint8_t ClanBattleOtherLevel();
    static uint8_t ClanBattleOtherUserCnt();
    static int16_t ClanBattleOtherMarkID();
    static RecordList<VClanBattleHistory>& ClanBattleSGrpRank();
    static RecordList<VClanBattleHistory>& ClanBattleAGrpRank();
    static RecordList<VClanBattleHistory>& ClanBattleTotalRank();
    static int32_t ClanBattleMyJoinUser();
    static int32_t ClanBattleOtherJoinUser();
    static float ClanBattleMyTotalScore();
    static float ClanBattleOtherTotalScore();

    // Friends
    static ESelectFriendType SelectFriendType();
    static void SetSelectFriendType(ESelectFriendType type);
    static RecordList<FriendInfo>& GetFriendList();
    static RecordList<FriendInfo>& GetReqToMeFriendList();
    /// Whichever extra list was last asked for: recommendations, a search result or social-network friends.
    static RecordList<FriendInfo>& GetPlusFriendList();
    static void SetFriendList(const RecordList<VFriendInfo>& listFriend, const RecordList<VFriendInfo>& listReqToMe);
    static void SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listSearch);
    static void SetPlusFriendList(ESelectFriendType type, const RecordList<VFriendInfo>& listRecommend,
                                  const RecordList<VFriendInfo>& listReqByMe);
    /// Moves a row to the list of its new kind.
    static void ChangeFriend(EEltFriendType targetType, EEltFriendType changeType, int32_t uid);
    /// Changes a row's kind where it stands.
    static void ChangeEltFriendType(EEltFriendType targetType, EEltFriendType changeType, int32_t uid);
    static void RemoveFriend(EEltFriendType type, int32_t uid);
    static Ptr<FriendInfo> GetFriendInfo(int32_t uid);
    static Ptr<FriendInfo> GetReqToMeFriend(int32_t uid);
    static Ptr<FriendInfo> GetPlusFriendInfo(int32_t uid);
    static bool GetContainFriend(int32_t uid);
    static void SetFriendGiftRemainTime(int32_t uid, int32_t remainTime);
    static void SetFriendGiftReceipt(int32_t uid, bool receipt);

    // Social-network friends
    static void SetFBFriendData(const FBFriendDataInfo& info, const std::vector<std::string>& listFBFriendUID);
    static void SetFacebookFriendList(const Dictionary<std::string, Ptr<VFriendInfo>>& dictFacebookFriend,
                                      const std::vector<std::string>& listIgnoreFBUID);
    static Ptr<FBFriendInfo> GetFBFriendInfo(int32_t uid);
    static void ChangeFBFriendRequest(int32_t uid, bool isReq);
    static const std::string& FBPreviousFriendURL();
    static const std::string& FBNextFriendURL();
    static RecordList<FBFriendInfo>& GetInvitedToMeFBFriendList();
    static void SetInvitedToMeFBFriend(const Dictionary<int32_t, std::string>& dictInvited);

    /// Known only to the account's own source files.
    struct State;

private:
    friend State& TheAccount();

    std::unique_ptr<State> state;
};

/// Which tutorial talk groups, numbered 1 to 128, the player has been through. A group's history index is its
/// number less one. Every change is sent to the server as the whole history.
class AccountData::Tutorial {
public:
    static bool CheckCompleted(int16_t groupID);
    static void SetComplete(int16_t groupID);
    static void DeleteComplete(int16_t groupID);
    static bool TutoRaceStart();
    static bool TutoRaceEnd();
    static bool onTutorialRace();
    static bool CheckContentTutoComeplte(EWorldMapContent content);
    static void SkipTutoRace();
    /// Reopens the groups after the race's first, without telling the server.
    static void ResetTutoRace();
    static void Reset();

    /// The word that holds the index.
    static uint64_t GetHistory(int16_t index);
    static void SetHistory(int16_t index);
    static void DeleteHistory(int16_t index);
    static void DeleteMemory(int16_t index);
    static void UpdateREQ(int16_t index);
};

/// Starts and closes the story episodes of the characters whose affinity the player raises.
class AccountData::Story {
public:
    static void StartStory(int16_t groupID, bool forUpdateUnlock);
    /// Goes on with the active story after its race.
    static void CompleteMission();
    static int16_t GetAffinityStep(const VDictStoryTalkGroup& group);
    static bool CheckCompleted(int16_t groupID);
    static EAffinityStoryType getStoryTalkType(const VDictStoryTalkGroup& group);
};

namespace GPExtension {

bool IsActive(const VGPInfo& info);
/// The owner's nickname, which the server leaves out for the player's own grand prix.
const std::string& GetNick(const VGPInfo& info);

}  // namespace GPExtension
