/*
 * Drives one login row: whether it shows, what a tap does, and the balloon that reminds the player
 * of Facebook's reward. CheckExternLogin decides the first and marks the reminder as due; it
 * starts at once if the office tab is shown, or else when the row is next activated there. The
 * reminder runs as a routine that gives way to pages, chat and mission banners.
 */
#include "startup/UIEltExternLogin.h"

#include "account/AccountDataLogin.h"
#include "account/AccountDataMissions.h"
#include "account/AccountDataProfile.h"
#include "data/Data.h"
#include "data/STR.h"
#include "data/VDictStaticInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/balloons/AlarmBalloon.h"
#include "race/MissionAlarm.h"
#include "startup/AccountConnect.h"
#include "startup/PageLauncher.h"
#include "startup/TKPlugin.h"
#include "ui/LobbyHooks.h"
#include "ui/PageMgr.h"
#include "ui/ScreenHooks.h"

REGISTER_COMPONENT(UIEltExternLogin, UIElt);

using Tolvenmark::ELoginType;

namespace {

/// This build stands in the place of the Android one; an iPhone's would name Game Center.
constexpr ELoginType platformLogin = ELoginType::Google;
constexpr float reminderDelaySeconds = 2;
constexpr float reminderSeconds = 2.5f;

bool IsGameService(ELoginType type) { return type == ELoginType::Google || type == ELoginType::GameCenter; }
bool IsOfficeShown() { return Lobby::CurrentTab() == LobbyTab::Office; }
bool IsOfficeUncovered() { return IsOfficeShown() && !Screens::ChatOpen(); }
/// The mission banner stands where the reminder's balloon opens, below the office's top right: the balloon waits while
/// a banner shows or a notice waits for its turn, and goes when one comes.
bool IsBannerDue() { return MissionAlarm::exist || !AccountData::ProgressMissionList().empty(); }

}  // namespace

void UIEltExternLogin::Describe(Type<UIEltExternLogin>& type) {
    type.Field("eLoginType", &UIEltExternLogin::eLoginType);
}

int64_t UIEltExternLogin::GetID() const {
    return eLoginType == ELoginType::None ? -1 : static_cast<int64_t>(eLoginType);
}

// Rows of other logins stay active whatever the account. A game service's row needs to be this
// platform's own, with a guest who is not yet connected to it, so the Game Center row is hidden
// here.
void UIEltExternLogin::CheckExternLogin() {
    const bool guestMayLink = AccountData::LoginType() == ELoginType::Guest && !TKPlugin::GS_IsConnected();
    Owner()->SetActive(!IsGameService(eLoginType) || (eLoginType == platformLogin && guestMayLink));
    if (eLoginType == ELoginType::Facebook && !TKPlugin::FB_IsLoggedIn() && AccountData::FacebookUID().empty()) {
        // Set before the call, which returns early outside the office tab; the mark then survives
        // for OnActivate to try again.
        isFacebookAlarm = true;
        FacebookLinkageAlarm();
    }
    isSet = true;
}

void UIEltExternLogin::OnActivate() {
    UIElt::OnActivate();
    // `isSet` holds this back until CheckExternLogin has run once.
    if (!isSet || !isFacebookAlarm || !IsOfficeShown()) return;
    if (TKPlugin::FB_IsLoggedIn())
        isFacebookAlarm = false;
    else
        FacebookLinkageAlarm();
}

// Stopping the earlier run first keeps two reminders from waiting side by side. The mark is
// cleared at the start of the routine, not when the balloon appears, so a reminder that gives up
// returns only after another CheckExternLogin.
void UIEltExternLogin::FacebookLinkageAlarm() {
    if (!IsOfficeShown()) return;
    reminder.Stop();
    reminder = Start(_FacebookLinkageAlarm());
    isFacebookAlarm = false;
}

Routine UIEltExternLogin::_FacebookLinkageAlarm() {
    co_await Seconds(reminderDelaySeconds);
    co_await Until([] { return PageMgr::GetPageCount() == 0 && !IsBannerDue(); });
    // The wait above has no time limit, and the player may have left the tab or opened the chat
    // meanwhile.
    if (!IsOfficeUncovered()) co_return;

    AlarmBalloon::Show(Owner(),
                       {STR::Get("UI_0802", STR::Grouped(Data::Static().m_nFacebookLinkReward)), reminderSeconds});
    // Without this wait, the row could be found to have no balloon yet, and the next wait would
    // end at once.
    co_await Until([] { return static_cast<bool>(AlarmBalloon::GetAlaramBalloon()); });
    const auto isOnThisRow = [this] {
        const Ref<AlarmBalloon> balloon = AlarmBalloon::GetAlaramBalloon();
        return balloon && balloon->GetTarget() == Owner();
    };
    // Ends when the balloon is gone or belongs to another target, or when something needs its
    // place. The test is repeated before hiding, so that another owner's balloon is left alone.
    co_await Until([&] { return !isOnThisRow() || !IsOfficeUncovered() || MissionAlarm::exist; });
    if (isOnThisRow()) AlarmBalloon::GetAlaramBalloon()->AlarmBalloonHide();
}

// A Facebook account that is known but not logged in skips the linkage page and connects directly.
// A game service that is already connected does nothing.
void UIEltExternLogin::OnSelect() {
    UIElt::OnSelect();
    const bool facebook = eLoginType == ELoginType::Facebook;
    if (facebook && TKPlugin::FB_IsLoggedIn())
        TKPlugin::FB_Invite();
    else if (facebook && AccountData::FacebookUID().empty())
        PageMgr::Add("PageFacebookLinkage");
    else if (facebook || (IsGameService(eLoginType) && !TKPlugin::GS_IsConnected()))
        Owner()->GetOrAddComponent<AccountConnect>()->Set(eLoginType, PageLauncher::GetLoginTypeStr(eLoginType));
}
