/*
 * Sends a car to a part-time job, calls it back, and collects its pay. Each reply carries a
 * VCarPartTimeInfo that is handed to AccountData as it stands, so the client works out no job
 * state itself. Starting and cancelling also close the message box.
 */
#include "account/AccountData.h"
#include "net/VNetClient.h"
#include "ui/PageMgr.h"
#include "ui/PageMsgBox.h"
#include "wire/CarRecords.h"
#include "wire/ItemRecords.h"
#include "wire/VEvent.h"

namespace Tolvenmark {

using enum EEventID;

void VNetClient::RegisterPartTimeHandlers() {
    Register(eCarPartTimeList_ACK, &VNetClient::OnCarPartTimeList_ACK);
    Register(eCarPartTime_ACK, &VNetClient::OnCarPartTime_ACK);
    Register(eCarPartTimeRewardReceipt_ACK, &VNetClient::OnCarPartTimeRewardReceipt_ACK);
    Register(eCarPartTimeCancel_ACK, &VNetClient::OnCarPartTimeCancel_ACK);
}

void VNetClient::CarPartTimeList_REQ() { PushSendEvt(VEvent(eCarPartTimeList_REQ)); }

void VNetClient::OnCarPartTimeList_ACK(VEvent& reply) {
    // The same setter serves all four replies, so a job just listed, started, cancelled or paid
    // out takes the same path.
    AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>());
}

void VNetClient::CarPartTime_REQ(int64_t nCarUID) { PushSendEvt(VEvent::Of(eCarPartTime_REQ, nCarUID)); }

void VNetClient::OnCarPartTime_ACK(VEvent& reply) {
    AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>());
    PageMgr::Remove<PageMsgBox>();
}

void VNetClient::CarPartTimeRewardReceipt_REQ() { PushSendEvt(VEvent(eCarPartTimeRewardReceipt_REQ)); }

// The reward is stored before the job, so that the car is announced as back once its pay is in.
void VNetClient::OnCarPartTimeRewardReceipt_ACK(VEvent& reply) {
    // The job precedes the reward in the body, so both are read before the reward can be stored
    // first.
    const auto job = reply.Read().Take<VCarPartTimeInfo>();
    const auto reward = reply.Read().Take<VItemList>();

    AccountData::Insert(reward, /*showGetMsg*/ true);
    AccountData::SetPartTimeInfo(job);
}

void VNetClient::CarPartTimeCancel_REQ() { PushSendEvt(VEvent(eCarPartTimeCancel_REQ)); }

void VNetClient::OnCarPartTimeCancel_ACK(VEvent& reply) {
    // Cancelling yields no items: the reply holds just the job's new state.
    AccountData::SetPartTimeInfo(reply.Read().Take<VCarPartTimeInfo>());
    PageMgr::Remove<PageMsgBox>();
}

}  // namespace Tolvenmark
