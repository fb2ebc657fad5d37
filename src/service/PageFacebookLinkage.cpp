/*
 * Fills the page that offers a Facebook link: a spoken line and two gem amounts, read from the
 * static data whenever the page begins. The login operation leaves the linking itself to
 * AccountConnect.
 */
#include "service/PageFacebookLinkage.h"

#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/UIEltMoneyInfo.h"
#include "lists/UIEltTalkBalloon.h"
#include "startup/AccountConnect.h"
#include "wire/AccountRecords.h"

REGISTER_COMPONENT(PageFacebookLinkage, Page);

using namespace Tolvenmark;

namespace {

void ShowGems(UIEltMoneyInfo& widget, int32_t amount) { widget.Set(EItemType::Blue, amount); }

}  // namespace

void PageFacebookLinkage::Describe(::Type<PageFacebookLinkage>& type) {
    type.Field("talk", &PageFacebookLinkage::talk)
        .Field("rewardFBLinkage", &PageFacebookLinkage::rewardFBLinkage)
        .Field("rewardFBInstall", &PageFacebookLinkage::rewardFBInstall)
        .Operation("OnFacebookLogin", &PageFacebookLinkage::OnFacebookLogin);
}

void PageFacebookLinkage::OnBegin() {
    Page::OnBegin();
    talk->Show(STR::Get("UI_0585"));
    ShowGems(*rewardFBLinkage, Data::Static().m_nFacebookLinkReward);
    ShowGems(*rewardFBInstall, Data::Static().m_nFacebookInstallReward);
}

void PageFacebookLinkage::OnFacebookLogin() {
    // The connector sits on the page's own object, so a second press reuses the one already there
    // instead of adding another.
    Owner()->GetOrAddComponent<AccountConnect>()->Set(ELoginType::Facebook, STR::Get("UI_0528"));
}
