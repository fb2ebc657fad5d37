/*
 * Reads the level, experience and level ratio out of the shared account state.
 */
#include "account/AccountDataLevel.h"

#include "account/AccountData.h"
#include "account/AccountState.h"
#include "data/Data.h"
#include "data/DictAccount.h"

int16_t AccountData::Level() { return single && TheAccount().hasAccountInfo ? Account().m_sAccountLv : int16_t{1}; }
int32_t AccountData::Exp() { return Account().m_nAccountExp; }
// With a maximum level of 50, level 26 gives 0.5.
float AccountData::LevelRatio() { return static_cast<float>(Level() - 1) / Data::Account().m_sMaxLevel; }
