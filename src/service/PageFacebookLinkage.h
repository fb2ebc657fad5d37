#pragma once

#include "ui/Page.h"

class UIEltMoneyInfo;
class UIEltTalkBalloon;

/// Offers to link the account to Facebook, and shows what that pays.
class PageFacebookLinkage : public Page {
public:
    static void Describe(::Type<PageFacebookLinkage>& type);

    void OnFacebookLogin();

private:
    void OnBegin() override;

    Ref<UIEltTalkBalloon> talk;
    Ref<UIEltMoneyInfo> rewardFBLinkage, rewardFBInstall;
};
