/*
 * Mirrors the PvP room every frame until it is ready or nearly out of time, then gives way to the
 * lobby page. OnCreate publishes the panel through single, Tick feeds the seats and the countdown,
 * and OnMaximize ends it by hiding it with destruction.
 */
#include "modes/UIPvpWaitMini.h"

#include "account/AccountDataPvp.h"
#include "account/PVPUserManager.h"
#include "data/RemainTime.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Reflection.h"
#include "modes/PagePVPOffice.h"
#include "ui/Any.h"
#include "ui/PageMgr.h"
#include "ui/UICamera.h"
#include "ui/widgets/UITouchScroll.h"

REGISTER_COMPONENT(UIPvpWaitMini, UIShowHideAnim);

void UIPvpWaitMini::Describe(::Type<UIPvpWaitMini>& type) {
    type.Field("dragWidget", &UIPvpWaitMini::dragWidget)
        .Operation("OnMaximize", &UIPvpWaitMini::OnMaximize)
        .Operation("UpdateLastPosition", &UIPvpWaitMini::UpdateLastPosition);
}

void UIPvpWaitMini::OnCreate() {
    single = this;
    if (const auto canvas = GetComponent<Canvas>()) {
        canvas->SetCamera(UICamera::GetCam(/*isTopPage*/ true));
        canvas->SetSortingOrder(SortingOrder);
    }
    uiJoinUser = UIJoinUser(Any::Child(this, "Board/JoinUserList"));
    Show();
}

void UIPvpWaitMini::Tick() {
    const PVPUserManager& room = AccountData::PVPUsers();
    const float left = RemainTime::GetF(RemainTime::Type::PVPMatching);
    // A time of exactly 0 does not bring the lobby back by itself: 5.9 seconds do, 6 and 0 do not.
    if (room.isReady() || (left > 0 && left < ReturnBelowSeconds)) return OnMaximize();
    if (uiJoinUser.curUser() != room.userCount()) uiJoinUser.curUser(room.userCount());
    uiJoinUser.Update(left);
}

void UIPvpWaitMini::OnMaximize() {
    // Tick may ask again while the panel fades; the flag lets the first call through and drops the
    // rest.
    if (std::exchange(onDestroy, true)) return;
    if (!Page::Obj<PagePVPOffice>()) PageMgr::Add<PagePVPOffice>();
    Hide(/*destroy*/ true);
}

void UIPvpWaitMini::UpdateLastPosition() {
    const Vector2 at = dragWidget->AnchoredPosition();
    AccountData::PVPMiniUIPos.x = at.x;
    AccountData::PVPMiniUIPos.y = at.y;
}

void UIPvpWaitMini::OnDispose() {
    // A newer panel may have taken single while this one faded, and its entry must survive.
    if (single == this) single = nullptr;
}
