/*
 * Carries character stories and presents between the affinity screens and the server. Finishing a
 * story stores its reward and, outside a race, asks for the character list, whose reply opens the
 * affinity page if none is there. Presents are used and bought by separate requests, whose replies
 * update the held items. Affinity::CheckUpdatableAffinity is shared with the tutorial reply, which
 * clears it as well, and decides whether a story reply is stored.
 */
#include "net/VNetClient.h"

#include "account/AccountData.h"
#include "modes/Affinity.h"
#include "modes/PageAffinity.h"
#include "race/Race.h"
#include "ui/Page.h"
#include "ui/PageMgr.h"
#include "wire/AffinityRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

}  // namespace

void VNetClient::RegisterAffinityHandlers() {
    Register(eAffinityStory_ACK, &VNetClient::OnAffinityStory_ACK);
    Register(eAffinityStoryComplete_ACK, &VNetClient::OnAffinityStoryComplete_ACK);
    Register(eAffinityList_ACK, &VNetClient::OnAffinityList_ACK);
    Register(eAffinityPresentUse_ACK, &VNetClient::OnAffinityPresentUse_ACK);
    Register(eAffinityPresentBuy_ACK, &VNetClient::OnAffinityPresentBuy_ACK);
}

void VNetClient::AffinityStroy_REQ(int16_t sGroupID, int16_t sNpcID, int16_t sAffinityStep,
                                   int16_t sAffinityStoryGroupID, uint8_t byAffinityStoryGroupIDStep) {
    PushSendEvt(VEvent::Of(eAffinityStory_REQ, sGroupID, sNpcID, sAffinityStep, sAffinityStoryGroupID,
                           byAffinityStoryGroupIDStep));
}

void VNetClient::OnAffinityStory_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // Not used, but it stands first in the body and must be taken for the next read to yield the
    // character's id.
    body.Take<int16_t>();
    const auto npcID = body.Take<int16_t>();
    const auto affinityStep = body.Take<int16_t>();
    const auto groupID = body.Take<int16_t>();
    const auto storyType = body.Take<uint8_t>();

    // The office only had a finished story told again to have its characters met: it waits for this, and no more.
    if (std::exchange(Affinity::CheckUpdatableAffinity, false)) return;
    // Reached only when the flag was clear. A reply that finds it set clears it and stores
    // nothing, so the one after is stored again.
    AccountData::SetAffinityInfo(npcID, affinityStep, groupID, storyType);
}

void VNetClient::AffinityStroyComplete_REQ(int16_t sNpcID, int16_t sAffinityStep) {
    PushSendEvt(VEvent::Of(eAffinityStoryComplete_REQ, sNpcID, sAffinityStep));
}

void VNetClient::OnAffinityStoryComplete_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    body.Take<bool>();
    const auto reward = body.Take<VItemList>();

    AccountData::Insert(reward, /*showGetMsg*/ true);
    // In a race the list waits for the lobby, whose office asks for it as it opens the page again.
    if (!Race::single) AffinityList_REQ();
    // Runs in a race and out of it. The list request above has only been queued by now, so its
    // reply is handled after this.
    Affinity::ReleaseStoryTalk();
}

void VNetClient::AffinityList_REQ() { PushSendEvt(VEvent(eAffinityList_REQ)); }

void VNetClient::OnAffinityList_ACK(VEvent& reply) {
    AccountData::SetAffinityInfo(reply.Read().Take<RecordList<VAffinityCharacterInfo>>());
    // The list is stored either way; a page that is already open is not opened a second time.
    if (!Page::Obj<PageAffinity>()) PageMgr::AddAsync<PageAffinity>(/*itsPage*/ true);
}

void VNetClient::AffinityPresentUse_REQ(int16_t sNpcID, int16_t sPresentID, int32_t nUseCount) {
    PushSendEvt(VEvent::Of(eAffinityPresentUse_REQ, sNpcID, sPresentID, nUseCount));
}

void VNetClient::OnAffinityPresentUse_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto infoNpc = body.Take<VAffinityCharacterInfo>();
    const auto changes = body.Take<VItemList>();

    // Stored without the message that a purchase shows.
    AccountData::Insert(changes, /*showGetMsg*/ false);
    AccountData::SetAffinityInfo(infoNpc);
}

void VNetClient::AffinityPresentBuy_REQ(int16_t sPresentID, int32_t nBuyCount) {
    PushSendEvt(VEvent::Of(eAffinityPresentBuy_REQ, sPresentID, nBuyCount));
}

void VNetClient::OnAffinityPresentBuy_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
}

}  // namespace Tolvenmark
