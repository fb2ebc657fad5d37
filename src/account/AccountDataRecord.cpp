/*
 * Replaces the account record with a received one and brings what depends on it up to date: the
 * clan chat room's name, the options and the count-downs.
 */
#include "account/AccountDataRecord.h"

#include "account/AccountDataChat.h"
#include "account/AccountDataCurrencies.h"
#include "account/AccountDataServices.h"
#include "account/AccountOption.h"
#include "account/AccountState.h"
#include "data/RemainTime.h"

using namespace Tolvenmark;

using Timer = RemainTime::Type;

const VAccountInfo& AccountData::AccountInfo() { return Account(); }

void AccountData::SetAccountInfo(const VAccountInfo& info) {
    // Stored before the rest, so that code reached from the steps below reads the new record
    // through Account.
    Account() = info;
    TheAccount().hasAccountInfo = true;
    SetClanChatRoomName(info.m_strClanName);
    Option()->Init();

    // The record carries times still remaining, so they are handed over on arrival; each new
    // record sets the count-downs afresh.
    SetFreePullBlueCarRemainTime(info.m_nFreeCarPullRemainTime);
    RemainTime::SetOrExpire(Timer::PartTimeRemain, info.m_vCarPartTimeInfo.m_nCompleteRemainSec);
    RemainTime::SetOrExpire(Timer::SupportPoliceCooltime, info.m_nPoliceRemainTime);
    RestartFuelRecovery();
    RemainTime::SetOrExpire(Timer::ClanGrandPrixOpenTime, info.m_nCGPRemainTime);
    RemainTime::SetOrExpire(Timer::ClanBattleRemainTime, info.m_nClanBattleRemainTime);
}

bool AccountData::ShowCouponBtn_IOS() { return TheAccount().showCouponBtn_IOS; }
void AccountData::SetShowCouponBtn_IOS(bool show) { TheAccount().showCouponBtn_IOS = show; }
