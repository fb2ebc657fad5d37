// Lends the request builders and the PvP client's host id to the account, which lies below the clients.

#include "account/NetworkHooks.h"
#include "net/AccountRequests.h"
#include "net/AffinityRequests.h"
#include "net/ClanRaceRequests.h"
#include "net/FriendRequests.h"
#include "net/RaceRequests.h"
#include "net/ShopRequests.h"
#include "net/VP2PClient.h"

namespace {

using namespace Tolvenmark;

// Fills the account's table of hooks when the program starts, so the account can send requests
// without including the clients' headers. The comma expression assigns the table and then yields
// true; the constant exists only to make that happen. The order of such start-up work across
// source files isn't fixed, so other files' initialisers can't count on the hooks. The designated
// names must keep the order of the struct's members. Nothing here is visible to other files, so a
// linker taking this from a static library may leave it out unless told to keep it.
const bool hooked = (networkHooks =
                         {
                             .AlarmInfoUpdate_REQ = AccountRequests::AlarmInfoUpdate_REQ,
                             .Tutorial_REQ = AccountRequests::Tutorial_REQ,
                             .AffinityStroy_REQ = AffinityRequests::AffinityStroy_REQ,
                             .AffinityStroyComplete_REQ = AffinityRequests::AffinityStroyComplete_REQ,
                             .CGPPlayCntBuy_REQ = ClanRaceRequests::CGPPlayCntBuy_REQ,
                             .OnClanBattleList_REQ = ClanRaceRequests::OnClanBattleList_REQ,
                             .OnClanBattleGhostPlayRead_REQ = ClanRaceRequests::OnClanBattleGhostPlayRead_REQ,
                             .FuelCharge_REQ = RaceRequests::FuelCharge_REQ,
                             .GPFuelCharge_REQ = RaceRequests::GPFuelCharge_REQ,
                             .NPVPFuelCharge_REQ = RaceRequests::NPVPFuelCharge_REQ,
                             .TPVPFuelCharge_REQ = RaceRequests::TPVPFuelCharge_REQ,
                             .OnClanBattleFuelCharge_REQ = RaceRequests::OnClanBattleFuelCharge_REQ,
                             .FacebookFriendList_REQ = FriendRequests::FacebookFriendList_REQ,
                             .ChargeBlueFinish_REQ = ShopRequests::ChargeBlueFinish_REQ,
                             .OnChargePackFinish_REQ = ShopRequests::OnChargePackFinish_REQ,
                             .ChargeGrowthPackFinish_REQ = ShopRequests::ChargeGrowthPackFinish_REQ,
                             .OnChargeFixPackFinish_REQ = ShopRequests::OnChargeFixPackFinish_REQ,
                             .pvpHostID = VP2PClient::hostID,
                         },
                     true);

}  // namespace
