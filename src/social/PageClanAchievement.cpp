#include "social/PageClanAchievement.h"

#include "net/ClanShopRequests.h"

using namespace Tolvenmark;

void PageClanAchievement::Open() { ClanShopRequests::AchieveClanList_REQ(); }
