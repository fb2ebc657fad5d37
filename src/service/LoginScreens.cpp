// What the launcher, the nickname page and the platform's services do with the login's replies.

#include "account/AccountDataServers.h"
#include "net/LoginRequests.h"
#include "service/PageCreateNick.h"
#include "startup/AccountConnect.h"
#include "startup/PageLauncher.h"
#include "startup/SceneChanger.h"
#include "startup/TKPlugin.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"

namespace Tolvenmark {
namespace {

// Initialising this constant assigns the whole table of hooks, and the comma expression then
// yields `true` as its value. The designated names must stay in the order in which the table's
// type declares them.
const bool filled =
    (loginScreens = {
         .launcherOpen = [] { return static_cast<bool>(Page::Obj<PageLauncher>()); },
         .launcherLoggedIn =
             [] {
                 // The launcher may not be open when the reply comes, so it is looked up at that
                 // moment and skipped if absent.
                 if (const auto launcher = Page::Obj<PageLauncher>()) launcher->RecvAccountLogin();
             },
         .firstTimeExperience = [](const std::string& userActivity) { TKPlugin::FirstTimeExperience(userActivity); },
         .startPushService =
             [](int32_t accountUID) {
                 // Index 2 and account 1042 give the text "2|1042".
                 TKPlugin::SetAttributionUser(fmt::format("{}|{}", AccountData::DBIdx(), accountUID));
                 TKPlugin::StartPushService();
                 TKPlugin::SetNotificationIconStyle("cindervault_push", "app_icon", "00000000");
                 TKPlugin::SetNotificationStacking(/*stack*/ true, /*useTitle*/ false);
             },
         .checkSocialLogin =
             [](const std::string& linkedUID) {
                 if (!TKPlugin::FB_IsLoggedIn()) return;
                 // A Facebook session of the user linked to this account is kept and its picture
                 // fetched; a session of another user is ended, so that the two identities do not
                 // mix.
                 if (linkedUID == TKPlugin::FB_UserID())
                     TKPlugin::FB_MyPicture(/*force*/ false);
                 else
                     TKPlugin::FB_Logout();
             },
         .nickCreated =
             [] {
                 // Removed before the launcher moves on, so that the nickname page is not left
                 // over the next screen.
                 PageMgr::Remove<PageCreateNick>();
                 PageLauncher::CheckTutoAndGoMain();
             },
         .nickRefused =
             [](VError code) {
                 if (const auto page = Page::Obj<PageCreateNick>()) page->OnError(code);
             },
         .accountExists =
             [](VError code, const std::string& nick) {
                 if (AccountConnect::obj) AccountConnect::obj->receivePacketAndAccountExist(code, nick);
             },
         .linked =
             [](VError code) {
                 if (AccountConnect::obj) AccountConnect::obj->receivePacket(code);
             },
         .facebookLogout = [] { TKPlugin::FB_Logout(); },
         .withdrawn =
             [] {
                 if (const auto box = PageMgr::Add<PageMsgBox>())
                     box->SetConfirm(
                         "TEXT_CINDER_VAULT", "UI_0603",
                         [] {
                             // Log-out comes before the restart, which ends this run of the app.
                             // Both wait for the box to be confirmed and do not happen on the
                             // reply itself.
                             PageLauncher::ExternLogOut();
                             SceneChanger::RestartApp();
                         },
                         /*important*/ true);
             },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
