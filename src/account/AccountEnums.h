#pragma once

#include <cstdint>

#include "data/TableEnums.h"
#include "engine/core/Enum.h"

/// A red dot. Values below 100 are leaves, which light the tab (Main_) or button (Chat_) they belong to.
/// The Content_ values are only announced, never stored.
NAMED_ENUM(EAlarmType, int32_t, Post = 0, Mission, Affinity, Event, ClanAttend, FreePullBlueCar, Achieve,
           MissionAndAchieve, PartTime, ClanAchieve, Friend, ClanMatch, Main_Office = 100, Main_Car, Main_Race,
           Main_WorldMap, Main_Clan, Main_Shop, Content_Multiplay = 200, Content_Parttime, Content_Grandprix,
           Content_Police, Content_WorldGP, Content_MAX, Chat_Friend = 300, MAX);

/// The modes that open on the world map as the player's level rises.
NAMED_ENUM(EWorldMapContent, int32_t, None, PvP, GrandPrix, WorldGrandPrix, PartTime, SupportPolice, Max);

/// What a clan member may need a rank for.
NAMED_ENUM(EItemsClanAuthority, uint8_t, EDelegateMaster, EAssignSubMaster, EAssignActionUser, EAssignMajor, EKickUser,
           EIntroduceClan, EChangeJoinState, EDisperse, ENotice, EReward, EOpenGrandPrix, EInitGrandPrix,
           EAcceptJoinUser, EManageClan, EBattleMatch);

enum class ECarPartTimeState : int32_t { eReady, ePartTime, eComplete };

enum class EAffinityStoryType : uint8_t { Talking, MissionStart, MissionEnd };

/// The kind of a row on the friends board.
enum class EEltFriendType : uint8_t { eNone, eFriend, eRecommend, eReqToMe, eReqByMe, eSearch, eFBFriend };

/// The list that the friends board shows.
enum class ESelectFriendType : int32_t { eNone, eFriend, ePlus, eSearch, eFBFriend };

NAMED_ENUM(TypeGrowthProduct, int32_t, None, GrowthPack1, GrowthPack2);
