// The mailbox's reply that opens it.

#include "account/AccountData.h"
#include "account/PostManager.h"
#include "net/GameReplies.h"
#include "social/PagePostBox.h"
#include "ui/PageMgr.h"
#include "wire/VEvent.h"

namespace Tolvenmark {
namespace {

using enum EEventID;

// The mailbox opens also on an empty list: it is its answer to the office's button.
void OnPostList_ACK(VEvent& reply) {
    AccountData::PostMgr().Insert(reply.Read().Take<PostManager::Summaries>());
    PageMgr::AddAsync<PagePostBox>(/*itsPage*/ true);
}

const GameReplies mailScreenReplies{{ePostList_ACK, OnPostList_ACK}};

}  // namespace
}  // namespace Tolvenmark
