/*
 * Copies the account's servers into a list with the current one selected, and stores the player's
 * choice as the page closes.
 */
#include "startup/PageServerList.h"

#include "account/AccountDataServers.h"
#include "account/GameServerInfo.h"
#include "engine/scene/Reflection.h"
#include "lists/UIList.h"

REGISTER_COMPONENT(PageServerList, Page);

namespace {

constexpr float boardAroundList = 170;

}  // namespace

void PageServerList::Describe(::Type<PageServerList>& type) {
    type.Field("serverList", &PageServerList::serverList).Operation("OnSelectServer", &PageServerList::OnSelectServer);
}

void PageServerList::OnBegin() {
    Page::OnBegin();
    std::vector<GameServerInfo> servers;
    for (const auto& server : AccountData::GetServerList()) servers.push_back(*server);
    serverList->Set(std::move(servers), {}, AccountData::SelectedServer());
    // The height is read after the list is filled: a list 300 high gives a board of 470.
    board->SetHeight(serverList->GetRect()->Height() + boardAroundList);
}

void PageServerList::OnSelectServer() {
    // An ID below 1 leaves the stored server unchanged, yet the page still closes.
    if (const auto selected = static_cast<int16_t>(serverList->GetSelectedID()); selected >= 1)
        AccountData::SetSelectedServer(selected);
    ClosePage();
}
