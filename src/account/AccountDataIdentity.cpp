/*
 * Reads and writes identity straight in the shared account record; a new nick raises no event.
 */
#include "account/AccountDataIdentity.h"

#include "account/AccountState.h"

int32_t AccountData::AccountUID() { return Account().m_nAccountUID; }
const std::string& AccountData::Nick() { return Account().m_strNick; }
void AccountData::SetNick(std::string nick) { Account().m_strNick = std::move(nick); }
