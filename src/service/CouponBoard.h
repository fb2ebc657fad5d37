#pragma once

#include "lists/PopupWindow.h"
#include "wire/VError.h"

class InputField;

/// The pop-up in which a coupon's code is typed. A code that the server has refused is not sent again.
class CouponBoard : public PopupWindow {
public:
    static void Describe(Type<CouponBoard>& type);

    void Show();
    void AcceptCouponNumber();
    /// The server refused the code last sent. The network client has shown why.
    void ErrorMessage(Tolvenmark::VError error);

    static inline Ref<CouponBoard> obj;

private:
    void OnCreate() override;

    Ref<InputField> input;
    std::string lastSend;
    std::string lastErrorMsg;  ///< Empty unless `lastSend` was refused.
};
