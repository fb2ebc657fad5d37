// What the clan screens and the clan's chat room make of the clan's replies.

#include "account/AccountDataClan.h"
#include "data/STR.h"
#include "net/ClanRequests.h"
#include "net/VChatClient.h"
#include "service/PageWithDrawal.h"
#include "social/ChatBoard.h"
#include "social/ClanInfo.h"
#include "social/PageClanManage.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "ui/SystemMsg.h"
#include "wire/ClanRecords.h"

namespace Tolvenmark {
namespace {

/// A page of the clan screens, closed by its name.
void ClosePage(std::string_view name) {
    if (const Ref<Page> page = Page::Obj(name)) PageMgr::Remove(page);
}

/// The pages that act for the player's clan, and ask the server for it.
constexpr std::string_view clanPages[] = {"PageClanManage",      "PageClanAttend", "PageClanHistory",  "PageClanDepot",
                                          "PageClanAchievement", "PageClanShop",   "PageClanGrandPrix"};

void CloseClanPages() {
    for (const std::string_view name : clanPages) ClosePage(name);
    if (const Ref<PageWithDrawal> page = Page::Obj<PageWithDrawal>(); page && page->ForClan()) PageMgr::Remove(page);
}

// Read again only where the members are shown, and only for news: an officer who accepted or removed the player knows
// already. Elsewhere the next showing reads them.
void ReadMembersAgain(const std::string& nick, bool joined) {
    const bool listed = std::ranges::any_of(AccountData::UsersMyClan(),
                                            [&](const auto& member) { return member && member->m_strNick == nick; });
    if (listed != joined && (ClanInfo::Shown() || ChatBoard::ShowsClanMembers())) ClanRequests::ClanList_REQ();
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
         .membersChanged = ReadMembersAgain,
         .ended = CloseClanPages,
         .historyRead = [] { PageMgr::AddAsync("PageClanHistory", /*itsPage*/ true, {}); },
         .noticeChanged = [] { SystemMsg::Add("UI_0580"); },
         .introduceChanged = [] { SystemMsg::Add("UI_0581"); },
     },
     true);

}  // namespace
}  // namespace Tolvenmark
