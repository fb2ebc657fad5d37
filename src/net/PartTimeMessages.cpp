// The part-time job's requests and replies.

#include "account/AccountDataItems.h"
#include "account/AccountDataModes.h"
#include "net/GameReplies.h"
#include "net/PartTimeRequests.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

void Send(VEvent request) { VNetClient::Obj().PushSendEvt(std::move(request)); }

void OnCarPartTimeList_ACK(VEvent& reply) { AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>()); }

void OnCarPartTime_ACK(VEvent& reply) {
    AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>());
    // The message box goes once the server has answered; the request itself leaves the pages
    // alone.
    PageMgr::Remove<PageMsgBox>();
}

// The reward is stored before the job, so that the car is announced as back once its pay is in.
void OnCarPartTimeRewardReceipt_ACK(VEvent& reply) {
    // Both reads draw on one buffer, so they follow the order on the wire, job first, although the
    // two are stored the other way round.
    const auto job = reply.Read().Take<VCarPartTimeInfo>();
    const auto reward = reply.Read().Take<VItemList>();

    AccountData::Insert(reward, /*showGetMsg*/ true);
    AccountData::SetPartTimeInfo(job);
}

void OnCarPartTimeCancel_ACK(VEvent& reply) {
    AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>());
    PageMgr::Remove<PageMsgBox>();
}

// Nothing else in this file refers to the handlers, so a new reply needs a row here as well as a
// function.
const GameReplies partTimeReplies{
    {eCarPartTimeList_ACK, OnCarPartTimeList_ACK},
    {eCarPartTime_ACK, OnCarPartTime_ACK},
    {eCarPartTimeRewardReceipt_ACK, OnCarPartTimeRewardReceipt_ACK},
    {eCarPartTimeCancel_ACK, OnCarPartTimeCancel_ACK},
};

}  // namespace

void PartTimeRequests::CarPartTimeList_REQ() { Send(VEvent(eCarPartTimeList_REQ)); }

void PartTimeRequests::CarPartTime_REQ(int64_t nCarUID) { Send(VEvent::Of(eCarPartTime_REQ, nCarUID)); }

// Names neither a car nor a job, so the server has to work out from the account which pay is due.
void PartTimeRequests::CarPartTimeRewardReceipt_REQ() { Send(VEvent(eCarPartTimeRewardReceipt_REQ)); }

void PartTimeRequests::CarPartTimeCancel_REQ() { Send(VEvent(eCarPartTimeCancel_REQ)); }

}  // namespace Tolvenmark
