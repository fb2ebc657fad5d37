// What the clan screens and the clan's chat room make of the clan's replies.

#include "data/STR.h"
#include "net/ClanRequests.h"
#include "net/VChatClient.h"
#include "social/PageClanManage.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"

namespace Tolvenmark {
namespace {

/// A page of the clan screens, closed by its name.
void ClosePage(std::string_view name) {
    if (const Ref<Page> page = Page::Obj(name)) PageMgr::Remove(page);
}

const bool filled =
    (clanScreens = {
         .joined = [](int32_t clanUID) { VChatClient::Obj().ClanJoin_REQ(clanUID); },
         .applied = [](const std::string& clanName) { SystemMsg::Add("UI_0614", STR::Literal(clanName)); },
         .accepted = [](int32_t accountUID) { VChatClient::Obj().ClanJoinAccept_REQ(accountUID); },
         .left =
             [](bool dispersed) {
                 // The page asks nothing more for a clan that is gone.
                 if (const Ref<PageClanManage> page = Page::Obj<PageClanManage>()) page->ClosePageDisperse();
                 ClosePage("PageWithDrawal");
                 if (dispersed)
                     VChatClient::Obj().ClanDisperse_REQ();
                 else
                     VChatClient::Obj().ClanWithdrawal_REQ();
             },
         .kicked =
             [](int32_t accountUID) {
                 PageMgr::Remove<PageMsgBox>();
                 VChatClient::Obj().ClanKick_REQ(accountUID);
             },
         .historyRead = [] { PageMgr::AddAsync("PageClanHistory", /*itsPage*/ true, {}); },
         .noticeChanged = [] { SystemMsg::Add("UI_0580"); },
         .introduceChanged = [] { SystemMsg::Add("UI_0581"); },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
