// What the garage's screens show of its replies.

#include "lobby/garage/ContentCar.h"
#include "net/GarageRequests.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

namespace Tolvenmark {
namespace {

// The variable exists for its initializer: the assignment to garageScreens runs during static
// initialization, and the comma then yields true. The handler tests ContentCar::obj because the
// tab may not exist.
const bool filled = (garageScreens =
                         {
                             .painted =
                                 [] {
                                     if (ContentCar::obj) ContentCar::obj->HideSlidePanel();
                                     PageMgr::Remove<PageMsgBox>();
                                 },
                         },
                     true);

}  // namespace
}  // namespace Tolvenmark
