#pragma once

#include <cstdint>

/// What the mailbox asks of the game server. Each returns at once; the waiting page stays open until the reply, which
/// `MailMessages.cpp` handles, but for the list's, which opens the mailbox from among its screens.
namespace Tolvenmark::MailRequests {

void PostList_REQ(int64_t lastReceivePostUID);
void PostDetail_REQ(int64_t nPostUID);
void PostReceipt_REQ(int64_t nPostUID);

}  // namespace Tolvenmark::MailRequests
