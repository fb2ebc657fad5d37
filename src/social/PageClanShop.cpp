#include "social/PageClanShop.h"

#include "net/ClanShopRequests.h"

using namespace Tolvenmark;

void PageClanShop::Open() { ClanShopRequests::ClanShopList_REQ(); }
