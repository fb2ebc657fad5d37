#pragma once

#include <cstdint>

/// What the part-time job asks of the game server. Each returns at once; `PartTimeMessages.cpp` handles the replies.
namespace Tolvenmark::PartTimeRequests {

void CarPartTimeList_REQ();
void CarPartTime_REQ(int64_t nCarUID);
void CarPartTimeRewardReceipt_REQ();
void CarPartTimeCancel_REQ();

}  // namespace Tolvenmark::PartTimeRequests
