#include "social/PageClanDepot.h"

#include "net/ClanShopRequests.h"

using namespace Tolvenmark;

void PageClanDepot::Open() { ClanShopRequests::ClanDepotList_REQ(); }
