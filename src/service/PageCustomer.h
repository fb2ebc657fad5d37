#pragma once

#include <map>

#include "ui/Page.h"

class CouponBoard;
class GridLayout;
class RawImage;
class Text;
class UIButton;
namespace Tolvenmark {
enum class ELoginType : std::int8_t;
}

/// The account and its support: linking a guest account, logging out, the notices, the customer-service form, help,
/// coupons and withdrawal.
class PageCustomer : public Page {
public:
    static constexpr float COUPON_ROW_HEIGHT = 60;
    static constexpr float WITHDRAW_GAP = 5;

    static void Describe(::Type<PageCustomer>& type);
    /// The customer-service form's address with the player's particulars, in the order the form reads them.
    static std::string RequestAddress();

    void OnLinkGoogle();
    void OnLinkGameCenter();
    void OnLinkFacebook();
    void OnClickLogOut();
    void OnClickNotice();
    void OnClickRequests();
    void OnClickHelp();
    void OnClickCoupon();
    void OnClickAccountWithDraw();

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void LayOutForStore();
    void ShowLogins();
    void LinkWith(Tolvenmark::ELoginType type, const std::string& message);
    void LogOut();
    Routine WaitForLogOut();

    Ref<RectTransform> rtGuestLink, rtGoogleLink, rtGameCenterLink, rtFacebookLink, rtAlreadyLink;
    Ref<RectTransform> rtGoogleLogIn, rtGameCenterLogIn, rtFaceBookLogIn, rtLogOut, rtCustomer, rtAccountWithDraw;
    Ref<Text> textLogIn;
    Ref<GridLayout> gridCustomer;
    Ref<UIButton> btnCoupon;
    Ref<CouponBoard> boardCoupon;
    Ref<Text> textGoogleLogin, textGoogleLink;
    std::map<uint8_t, Ref<RectTransform>> dicLogIn;
    std::map<uint8_t, std::string> dicLogInName;
};
