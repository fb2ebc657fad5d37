/*
 * Checks a typed coupon code, sends it, and keeps the last code with the reason of its refusal, so
 * that an unchanged refused code is answered here.
 */
#include "service/CouponBoard.h"
#include "net/AccountRequests.h"

#include "engine/canvas/InputField.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltTalkBalloon.h"
#include "ui/Any.h"
#include "ui/SystemMsg.h"

REGISTER_COMPONENT(CouponBoard, PopupWindow);

void CouponBoard::Describe(Type<CouponBoard>& type) {
    type.Operation("Show", &CouponBoard::Show).Operation("AcceptCouponNumber", &CouponBoard::AcceptCouponNumber);
}

void CouponBoard::OnCreate() {
    PopupWindow::OnCreate();
    obj = this;
    input = Any::Child<InputField>(this, "Cover/Input");
}

void CouponBoard::Show() { GetComponent<UIEltTalkBalloon>()->Show(); }

void CouponBoard::AcceptCouponNumber() {
    const std::string code = input->GetText();
    if (code.empty()) return SystemMsg::Add("UI_0535");
    // Only the last code is remembered: after A is refused and B is sent, A goes to the server
    // again.
    if (code == lastSend && !lastErrorMsg.empty()) return SystemMsg::Add(lastErrorMsg);
    lastSend = code;
    // An old reason left here would be shown for the new code if it were repeated before its
    // reply.
    lastErrorMsg.clear();
    Tolvenmark::AccountRequests::CouponEnter_REQ(code);
}

void CouponBoard::ErrorMessage(Tolvenmark::VError error) { lastErrorMsg = STR::Get(EnumName(error)); }
