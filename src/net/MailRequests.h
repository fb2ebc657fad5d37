#pragma once

#include <cstdint>

/// What the mailbox asks of the game server. Each returns at once; the waiting page stays open until the reply, which
/// `MailMessages.cpp` handles.
namespace Tolvenmark::MailRequests {

void PostList_REQ(int64_t lastReceivePostUID);
void PostDetail_REQ(int64_t nPostUID);
void PostReceipt_REQ(int64_t nPostUID);

}  // namespace Tolvenmark::MailRequests

namespace Tolvenmark {

/// What the mailbox shows of these replies once the account holds them. The mailbox fills these in; a program without
/// it leaves them empty, and the replies change only the account.
struct MailScreens {
    /// The list of posts has come: the mailbox opens on it.
    void (*listed)() = nullptr;
};

inline MailScreens mailScreens;

}  // namespace Tolvenmark
