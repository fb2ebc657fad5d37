/*
 * Gives access to the PvP room's users and asks a network hook for the player's id, which is -1
 * while the hook is unset.
 */
#include "account/AccountDataPvp.h"

#include "account/AccountState.h"
#include "account/NetworkHooks.h"

PVPUserManager& AccountData::PVPUsers() { return *TheAccount().pvpUsers; }

int32_t AccountData::NetHostID() {
    return Tolvenmark::networkHooks.pvpHostID ? Tolvenmark::networkHooks.pvpHostID() : -1;
}
