// The characters' affinity: their stories, the list and the presents.

#include "account/AccountDataAffinity.h"
#include "account/AccountDataItems.h"
#include "net/AffinityRequests.h"
#include "net/GameReplies.h"
#include "net/RaceStarts.h"
#include "net/VNetClient.h"
#include "wire/AffinityRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnAffinityStory_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // This leading number is not used, but taking it moves the reader on to the character's ID.
    body.Take<int16_t>();
    const auto npcID = body.Take<int16_t>();
    const auto affinityStep = body.Take<int16_t>();
    const auto groupID = body.Take<int16_t>();
    const auto storyType = body.Take<uint8_t>();

    // The office only had a finished story told again to have its characters met: it waits for this, and no more.
    if (affinityScreens.takeRecheck && affinityScreens.takeRecheck()) return;
    AccountData::SetAffinityInfo(npcID, affinityStep, groupID, storyType);
}

void OnAffinityStoryComplete_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    // The flag is dropped, whichever value it has; the reward behind it is stored either way.
    body.Take<bool>();
    const auto reward = body.Take<VItemList>();

    AccountData::Insert(reward, /*showGetMsg*/ true);
    // In a race the list waits for the lobby, whose office asks for it as it opens the page again.
    if (!RaceResults::Racing()) AffinityRequests::AffinityList_REQ();
    // The talk is released in a race as well as outside one, and without waiting for the list
    // requested above.
    ShowOnScreen(affinityScreens.releaseStoryTalk);
}

void OnAffinityList_ACK(VEvent& reply) {
    AccountData::SetAffinityInfo(reply.Read().Take<RecordList<VAffinityCharacterInfo>>());
    // Any list reply opens the page, including the one requested after a finished story, so a
    // request for the list is also a request to show it.
    ShowOnScreen(affinityScreens.openAffinity);
}

void OnAffinityPresentUse_ACK(VEvent& reply) {
    VEventBuff& body = reply.Read();
    const auto infoNpc = body.Take<VAffinityCharacterInfo>();
    const auto changes = body.Take<VItemList>();

    AccountData::Insert(changes, /*showGetMsg*/ false);
    // The reply brings the character's new record, so using a present needs no fresh list. The
    // items go in first and without a message, unlike those of a purchase.
    AccountData::SetAffinityInfo(infoNpc);
}

void OnAffinityPresentBuy_ACK(VEvent& reply) {
    AccountData::Insert(reply.Read().Take<VItemList>(), /*showGetMsg*/ true);
}

// As these handlers are local, this table is their one way to be called.
const GameReplies affinityReplies{
    {eAffinityStory_ACK, OnAffinityStory_ACK},
    {eAffinityStoryComplete_ACK, OnAffinityStoryComplete_ACK},
    {eAffinityList_ACK, OnAffinityList_ACK},
    {eAffinityPresentUse_ACK, OnAffinityPresentUse_ACK},
    {eAffinityPresentBuy_ACK, OnAffinityPresentBuy_ACK},
};

}  // namespace

// The arguments go on the wire in this order and with these types. The first four share a type, so
// swapping two would compile and still send a wrong request.
void AffinityRequests::AffinityStroy_REQ(int16_t sGroupID, int16_t sNpcID, int16_t sAffinityStep,
                                         int16_t sAffinityStoryGroupID, uint8_t byAffinityStoryGroupIDStep) {
    Send(VEvent::Of(eAffinityStory_REQ, sGroupID, sNpcID, sAffinityStep, sAffinityStoryGroupID,
                    byAffinityStoryGroupIDStep));
}

// The reply stores the reward and, outside a race, requests the affinity list, so callers need not
// do so themselves.
void AffinityRequests::AffinityStroyComplete_REQ(int16_t sNpcID, int16_t sAffinityStep) {
    Send(VEvent::Of(eAffinityStoryComplete_REQ, sNpcID, sAffinityStep));
}

void AffinityRequests::AffinityList_REQ() { Send(VEvent(eAffinityList_REQ)); }

void AffinityRequests::AffinityPresentUse_REQ(int16_t sNpcID, int16_t sPresentID, int32_t nUseCount) {
    Send(VEvent::Of(eAffinityPresentUse_REQ, sNpcID, sPresentID, nUseCount));
}

// A purchase changes just the items; the character's affinity record is updated by the reply to
// using a present.
void AffinityRequests::AffinityPresentBuy_REQ(int16_t sPresentID, int32_t nBuyCount) {
    Send(VEvent::Of(eAffinityPresentBuy_REQ, sPresentID, nBuyCount));
}

}  // namespace Tolvenmark
