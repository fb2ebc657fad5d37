// The clan's depot, shop and achievement lists, whose replies open their pages.

#include "account/AccountData.h"
#include "net/GameReplies.h"
#include "social/PageClanAchievement.h"
#include "social/PageClanDepot.h"
#include "social/PageClanShop.h"
#include "ui/PageMgr.h"
#include "wire/ClanRecords.h"
#include "wire/MissionRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void OnClanDepotList_ACK(VEvent& reply) {
    AccountData::SetClanDepotInfo(reply.Read().Take<RecordList<VItemInfo>>());
    PageMgr::Add<PageClanDepot>();
}

void OnClanShopList_ACK(VEvent& reply) {
    AccountData::SetClanShopItems(reply.Read().Take<RecordList<VClanShopBuyInfo>>());
    PageMgr::Add<PageClanShop>();
}

// A reward's reply asks again, and the open page shows the new list.
void OnAchieveClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto achievements = body.Take<RecordList<VAchieveInfo>>();
    const auto secondsToReset = body.Take<int32_t>();

    AccountData::SetAchievementsMyClan(achievements);
    Ref<PageClanAchievement> page = Page::Obj<PageClanAchievement>();
    if (!page) page = PageMgr::Add<PageClanAchievement>();
    if (page) page->Set(secondsToReset);
}

const GameReplies clanScreenReplies{
    {eClanDepotList_ACK, OnClanDepotList_ACK},
    {eClanShopList_ACK, OnClanShopList_ACK},
    {eAchieveClanList_ACK, OnAchieveClanList_ACK},
};

}  // namespace
}  // namespace Tolvenmark
