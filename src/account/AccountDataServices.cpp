/*
 * Hands out the managers and options that the account state holds; the two managers are
 * dereferenced and so must exist.
 */
#include "account/AccountDataServices.h"

#include "account/AccountData.h"
#include "account/AccountState.h"

EventManager& AccountData::EventMgr() { return *TheAccount().eventMgr; }
PostManager& AccountData::PostMgr() { return *TheAccount().postMgr; }
// Null while single is unset.
AccountOption* AccountData::Option() { return single ? TheAccount().accountOption.get() : nullptr; }
