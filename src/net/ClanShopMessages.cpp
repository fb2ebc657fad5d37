// The clan's depot, shop and achievements as the game server tells them: hand-outs, purchases, gifts and the rewards
// of the clan's achievements. The lists' replies open their pages and live among them.

#include "account/AccountDataClan.h"
#include "account/AccountDataItems.h"
#include "net/ClanShopRequests.h"
#include "net/GameReplies.h"
#include "net/VNetClient.h"
#include "ui/BroadCaster.h"
#include "wire/ClanRecords.h"
#include "wire/ItemRecords.h"
#include "wire/MissionRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// Keeps the account in step with the clan's depot, shop and achievements. The three list replies
// replace what the account holds and then tell a hook in `clanShopScreens`. The replies to
// hand-outs, purchases and gifts change single entries instead, and those that bring items pass
// them to `AccountData::Insert`, with a flag for the gained-items message. A claimed achievement
// reward has no single entry to change, so its handler asks for the whole list again.
void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnClanDepotList_ACK(VEvent& reply) {
    AccountData::SetClanDepotInfo(reply.Read().Take<RecordList<VItemInfo>>());
    ShowOnScreen(clanShopScreens.depotRead);
}

// The hook carries no products, so the list has to be in the account before the page is told.
void OnClanShopList_ACK(VEvent& reply) {
    AccountData::SetClanShopItems(reply.Read().Take<RecordList<VClanShopBuyInfo>>());
    ShowOnScreen(clanShopScreens.shopRead);
}

// A reward's reply asks again, and the open page shows the new list.
void OnAchieveClanList_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto achievements = body.Take<RecordList<VAchieveInfo>>();
    const auto secondsToReset = body.Take<int32_t>();

    AccountData::SetAchievementsMyClan(achievements);
    // The seconds are handed to the page and not kept in the account. They count from this reply,
    // so a page that wants to show the time later must keep track itself.
    ShowOnScreen(clanShopScreens.achievementsRead, secondsToReset);
}

void OnClanDepotReward_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto type = body.Take<uint8_t>();
    const auto id = body.Take<int16_t>();
    const auto counts = body.Take<Dictionary<int32_t, int32_t>>();

    // The reply repeats what was handed out and to whom, so the account can book it without a
    // memory of the request. It brings no `VItemList`, and the player's own items aren't touched
    // here.
    AccountData::SetClanDepotReward(static_cast<EItemType>(type), id, counts);
}

void OnClanShopBuy_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto product = body.Take<int16_t>();
    const auto bought = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    // The bought count comes from the server and is set, not raised by one, so a reply handled
    // twice would leave the same count.
    AccountData::SetClanShopItemBuyCnt(product, bought);
    AccountData::Insert(items, /*showGetMsg*/ true);
}

void OnClanShopGift_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto receiver = body.Take<int32_t>();
    const auto product = body.Take<int16_t>();
    const auto bought = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    // Unlike a purchase this needs the receiver's uid, which stands first in the message. The item
    // changes are booked without the message, since the gift itself is for someone else.
    AccountData::SetClanShopGiftItem(receiver, product, bought);
    AccountData::Insert(items, /*showGetMsg*/ false);
}

// The master pays with the clan's gold, which the gained-items pop-up would show as his own.
void OnClanMasterShopBuy_ACK(VEvent& reply) {
    // The fields and steps match those of `OnClanShopBuy_ACK`; only the message flag differs, so a
    // change to the layout of one should be checked against the other.
    VEventBuff& body = reply.Read();
    const auto product = body.Take<int16_t>();
    const auto bought = body.Take<int32_t>();
    const auto items = body.Take<VItemList>();

    AccountData::SetClanShopItemBuyCnt(product, bought);
    AccountData::Insert(items, /*showGetMsg*/ false);
}

void OnAchieveClanRewardReceipt_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
    // The achievement's new state comes with the answer to this request, through
    // `OnAchieveClanList_ACK`. The event below is raised at once and so reaches its listeners
    // before that list is in.
    ClanShopRequests::AchieveClanList_REQ();
    BroadCaster::OnRemoveMissionOnAlarm.Raise();
}

// Pairs each reply with its handler when the program starts. A handler left out of this table
// would never run, as nothing else calls it.
const GameReplies clanShopReplies{
    {eClanDepotList_ACK, OnClanDepotList_ACK},
    {eClanShopList_ACK, OnClanShopList_ACK},
    {eAchieveClanList_ACK, OnAchieveClanList_ACK},
    {eClanDepotReward_ACK, OnClanDepotReward_ACK},
    {eClanShopBuy_ACK, OnClanShopBuy_ACK},
    {eClanShopGift_ACK, OnClanShopGift_ACK},
    {eClanMasterShopBuy_ACK, OnClanMasterShopBuy_ACK},
    {eAchieveClanRewardReceipt_ACK, OnAchieveClanRewardReceipt_ACK},
};

}  // namespace

void ClanShopRequests::ClanDepotList_REQ() { Send(VEvent(eClanDepotList_REQ)); }

// The dictionary maps an account uid to a count, so one request can serve several members: {101:
// 2, 205: 1} hands out three pieces of one item. The reply has the same order of type, id and
// counts.
void ClanShopRequests::ClanDepotReward_REQ(uint8_t byRewardType, int16_t sRewardID,
                                           const Dictionary<int32_t, int32_t>& dictRewardCnt) {
    Send(VEvent::Of(eClanDepotReward_REQ, byRewardType, sRewardID, dictRewardCnt));
}

void ClanShopRequests::ClanShopList_REQ() { Send(VEvent(eClanShopList_REQ)); }

void ClanShopRequests::ClanShopBuy_REQ(int16_t sProductID) { Send(VEvent::Of(eClanShopBuy_REQ, sProductID)); }

// The receiver goes before the product, as in the reply. Both are whole numbers, so swapped
// arguments could still compile.
void ClanShopRequests::ClanShopGift_REQ(int32_t nTargetAccountUID, int16_t sProductID) {
    Send(VEvent::Of(eClanShopGift_REQ, nTargetAccountUID, sProductID));
}

// Takes the same argument as `ClanShopBuy_REQ`; the event id alone tells a master's purchase from
// a member's.
void ClanShopRequests::ClanMasterShopBuy_REQ(int16_t sProductID) {
    Send(VEvent::Of(eClanMasterShopBuy_REQ, sProductID));
}

void ClanShopRequests::AchieveClanList_REQ() { Send(VEvent(eAchieveClanList_REQ)); }

void ClanShopRequests::AchieveClanRewardReceipt_REQ(int16_t sAchieveID) {
    Send(VEvent::Of(eAchieveClanRewardReceipt_REQ, sAchieveID));
}

}  // namespace Tolvenmark
