// The garage's replies that change what its screens show.

#include "account/AccountData.h"
#include "lobby/garage/ContentCar.h"
#include "net/GameReplies.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// The fields must be taken in the order the reply holds them: car, colour, item changes. The
// account is updated before the panel closes, so whatever is shown next reads the new colour.
void OnCarPaint_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto carUID = body.Take<int64_t>();
    const auto colorID = body.Take<int16_t>();
    const auto changes = body.Take<VItemList>();
    AccountData::SetCarColor(carUID, colorID);
    AccountData::Insert(changes, /*showGetMsg*/ false);
    // The reply may arrive when there is no garage tab.
    if (ContentCar::obj) ContentCar::obj->HideSlidePanel();
    PageMgr::Remove<PageMsgBox>();
}

const GameReplies garageScreenReplies{{eCarPaint_ACK, OnCarPaint_ACK}};

}  // namespace
}  // namespace Tolvenmark
