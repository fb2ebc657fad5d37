// What the screens show of the replies that keep the account current, and of a refused coupon.

#include "account/AffinityStory.h"
#include "net/AccountRequests.h"
#include "net/GameReplies.h"
#include "service/CouponBoard.h"
#include "service/PageAttend.h"
#include "service/PageEvent.h"
#include "service/PageNotice.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/EEventID.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// The comma expression fills the hooks while this constant is initialised, so no call is needed to
// install them; `true` merely gives the constant its value.
const bool filled =
    (accountScreens = {
         .pvpWaiting = [](int16_t waitNormal, int16_t waitTag) { Lobby::ShowPvpWaiting(waitNormal, waitTag); },
         .tutorialSaved = [] { AffinityStory::CheckUpdatableAffinity = false; },
         .eventStepPaid = [](int16_t groupID, uint8_t missionType,
                             uint8_t step) { PageEvent::RefreshProgress(groupID, missionType, step); },
         .openEvents = [] { PageMgr::AddAsync<PageEvent>(/*itsPage*/ true); },
         .notice = [](const std::string& text) { PageNotice::Set(text); },
         .closeAttendance = [] { PageMgr::Remove<PageAttend>(); },
         .couponTaken =
             [] {
                 // Add may give no page, and then the confirmation is skipped.
                 if (const auto box = PageMgr::Add<PageMsgBox>())
                     box->SetConfirm("UI_0532", "UI_0534", nullptr, /*important*/ false);
             },
     },
     true);

// The board is told only while one exists. Its ErrorMessage keeps the reason, from which
// AcceptCouponNumber answers a repeat of the same code without a request.
void OnCouponRefused(VError code) {
    if (CouponBoard::obj) CouponBoard::obj->ErrorMessage(code);
}

// Ties the refusal handler to the id of the coupon's reply.
const GameRefusals couponRefusals{{eCouponEnter_ACK, OnCouponRefused}};

}  // namespace
}  // namespace Tolvenmark
