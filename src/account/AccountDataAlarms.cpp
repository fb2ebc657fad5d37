/*
 * Keeps which red dots are on and passes each change of a leaf up to its parent. InitAlarm lays
 * down the links and must run once on a fresh state before alarms are set. SetAlarm then stores,
 * announces and recomputes the parent, which goes through SetAlarm in turn. Insert feeds in the
 * server's record the same way.
 */
#include "account/AccountDataAlarms.h"
#include "account/AccountData.h"
#include "account/AccountDataAffinity.h"
#include "account/AccountDataChat.h"
#include "account/AccountDataItems.h"
#include "account/AccountDataLevel.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataModes.h"
#include "account/AccountDataStory.h"
#include "account/AccountState.h"
#include "account/RecordLists.h"
#include "account/WorldMapContents.h"

namespace {

void MakeSubTypeList() {
    auto& alarms = TheAccount().alarms;
    // Appends, so a second run on the same state would list each leaf twice.
    for (const auto& [leaf, parent] : alarms.dicUpperType) alarms.dicSubType[parent].push_back(leaf);
}

// The parent is on while one leaf is: if Post goes off while Mission is on, Main_Office stays on.
// A type without a parent ends the chain.
void RefreshUpperType(EAlarmType type) {
    const auto& alarms = TheAccount().alarms;
    const auto link = alarms.dicUpperType.find(type);
    if (link == alarms.dicUpperType.end()) return;
    AccountData::SetAlarm(link->second, std::ranges::any_of(alarms.dicSubType.at(link->second), AccountData::GetAlarm));
}

}  // namespace

void InitAlarm() {
    using enum EAlarmType;
    TheAccount().alarms.dicUpperType = {
        {Post, Main_Office},       {Mission, Main_Office},
        {Affinity, Main_Office},   {Event, Main_Office},
        {ClanAttend, Main_Clan},   {FreePullBlueCar, Main_Shop},
        {Achieve, Main_Office},    {MissionAndAchieve, Main_Office},
        {PartTime, Main_WorldMap}, {ClanAchieve, Main_Clan},
        {Friend, Chat_Friend},     {ClanMatch, Main_Clan},
    };
    MakeSubTypeList();
}

void AccountData::SetAlarm(EAlarmType type, bool isOn) {
    // Stored first, because the parent is worked out from the stored values.
    TheAccount().alarms.dicAlarmInfo[type] = isOn;
    BroadCaster::OnChangeAlarm.Raise(ToInt(type));
    RefreshUpperType(type);
}

// Off for a type not set yet, and off too while there is no account.
bool AccountData::GetAlarm(EAlarmType type) { return single && ValueOr(TheAccount().alarms.dicAlarmInfo, type, false); }

// FreePullBlueCar and ClanMatch are not set here and keep their state.
void AccountData::Insert(const Tolvenmark::VAlarmInfo& info) {
    SetAlarm(EAlarmType::Post, info.m_bPost);
    SetAlarm(EAlarmType::Mission, info.m_bMission);
    SetAlarm(EAlarmType::Affinity, info.m_bAffinity && IsOverReqLevelOpenAffinity());
    SetAlarm(EAlarmType::Event, info.m_bEvent);
    SetAlarm(EAlarmType::ClanAttend, info.m_bClan);
    SetAlarm(EAlarmType::Achieve, info.m_bAchieve);
    SetAlarm(EAlarmType::MissionAndAchieve, info.m_bMission || info.m_bAchieve);
    SetAlarm(EAlarmType::PartTime, info.m_bPartTime);
    SetAlarm(EAlarmType::ClanAchieve, info.m_bClanAchieve);
    SetAlarm(EAlarmType::Friend, info.m_bFriend);
    CheckNewContentOpen();
}

void AccountData::CheckNewContentOpen() {
    constexpr std::pair<EWorldMapContent, EAlarmType> contents[] = {
        {EWorldMapContent::PvP, EAlarmType::Content_Multiplay},
        {EWorldMapContent::GrandPrix, EAlarmType::Content_Grandprix},
        {EWorldMapContent::WorldGrandPrix, EAlarmType::Content_WorldGP},
        {EWorldMapContent::PartTime, EAlarmType::Content_Parttime},
        {EWorldMapContent::SupportPolice, EAlarmType::Content_Police},
    };
    if (!single) return;
    // Raised again on each call while the level is reached and the tutorial is not complete.
    for (const auto& [content, alarm] : contents)
        if (!Tutorial::CheckContentTutoComeplte(content) && Level() >= WorldMapContents::GetReqLevel(content))
            BroadCaster::OnChangeAlarm.Raise(ToInt(alarm));
}
