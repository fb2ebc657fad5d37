#pragma once

#include <tsl/ordered_map.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvenmark {

using ByteList = std::vector<std::uint8_t>;

/// The account, the screens and the list rows all hold the same records and change them in place.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

/// A record that its owners share: the account, a list row and a page may hold the same one.
template <class T>
using Ptr = std::shared_ptr<T>;

/// The ids of owned cars, parts or racer chips, as requests and replies carry them.
using UIDList = std::vector<std::int64_t>;

template <class Key, class Value>
using Dictionary = tsl::ordered_map<Key, Value>;

/// Account quantities and car stats.
using VByte = std::uint8_t;
using VShort = std::int16_t;
using VInt = std::int32_t;
using VFloat = float;
using QuickInt = std::int32_t;
using QuickFloat = float;

enum class ECarBaseStatType : std::uint8_t;
enum class EEventID : std::int32_t;
enum class EItemType : std::uint8_t;
enum class ELoginType : std::int8_t;
enum class EMission : std::uint8_t;
enum class EMissionType : std::uint8_t;
enum class VError : std::int32_t;

class DateTime;
class VEvent;
class VEventBuff;

struct VAccountInfo;
struct VAchieveInfo;
struct VAffinityCharacterInfo;
struct VAffinityPresentInfo;
struct VAffinityProgressInfo;
struct VAffinityStepRequireInfo;
struct VAlarmInfo;
struct VCGPInfo;
struct VCGPRank;
struct VCarAbility;
struct VCarIDColor;
struct VCarInfo;
struct VCarPartTimeInfo;
struct VChatMsg;
struct VChatRoomInfo;
struct VChatRoomUserInfo;
struct VChatUserNoticeInfo;
struct VChatUserNoticeMsg;
struct VClanAttendInfo;
struct VClanBattleBaseInfo;
struct VClanBattleGhostPlayReadInfo;
struct VClanBattleGhostPlayReadTargetInfo;
struct VClanBattleHistory;
struct VClanBattleRaceFinish;
struct VClanDonateInfo;
struct VClanHistoryInfo;
struct VClanInfo;
struct VClanMatchInfo;
struct VClanReqUserInfo;
struct VClanShopBuyInfo;
struct VClanUserInfo;
struct VDailyInitInfo;
struct VEventBase;
struct VEventDoubleInfo;
struct VEventInfo;
struct VFriendInfo;
struct VFuelInfo;
struct VGPInfo;
struct VGPRank;
struct VGPReward;
struct VItemBlueInfo;
struct VItemInfo;
struct VItemList;
struct VItemStat;
struct VItemUIDInfo;
struct VLevelInfo;
struct VLogUniversalInfo;
struct VMissionCountInfo;
struct VMissionInfo;
struct VMissionProgressInfo;
struct VNPVPClientResult;
struct VNPVPResult;
struct VNPVPUserInfo;
struct VNoticeInfo;
struct VNoticeMsg;
struct VPVPRoom;
struct VPVPUserInfo;
struct VPackAdInfo;
struct VPackAdProductInfo;
struct VPackFixInfo;
struct VPackFixProductInfo;
struct VPartBaseInfo;
struct VPartInfo;
struct VPoliceInfo;
struct VPostInfo;
struct VPostMainInfo;
struct VRaceRank;
struct VRacerChipInfo;
struct VRandomBoxCountInfo;
struct VRankBase;
struct VStructure;
struct VTPVPUserInfo;
struct VWGPInfo;
struct VWGPRank;

}  // namespace Tolvenmark
