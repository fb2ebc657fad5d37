// What the clan's depot, shop and achievement pages show of their lists' replies.

#include "net/ClanShopRequests.h"
#include "social/PageClanAchievement.h"
#include "social/PageClanDepot.h"
#include "social/PageClanShop.h"
#include "ui/PageMgr.h"

namespace Tolvenmark {
namespace {

// Hooks the depot, shop and achievement pages up to clanShopScreens during static initialisation,
// where the comma expression yields true merely to give the assignment a variable to run in.
const bool filled = (clanShopScreens = {
                         .depotRead = [] { PageMgr::Add<PageClanDepot>(); },
                         .shopRead = [] { PageMgr::Add<PageClanShop>(); },
                         .achievementsRead =
                             [](int32_t secondsToReset) {
                                 Ref<PageClanAchievement> page = Page::Obj<PageClanAchievement>();
                                 // A page that is already open is kept and given the new seconds,
                                 // so a second reply adds no second page.
                                 if (!page) page = PageMgr::Add<PageClanAchievement>();
                                 if (page) page->Set(secondsToReset);
                             },
                     },
                     true);

}  // namespace
}  // namespace Tolvenmark
