// What the mailbox shows of its replies.

#include "net/MailRequests.h"
#include "social/PagePostBox.h"
#include "ui/PageMgr.h"

namespace Tolvenmark {
namespace {

const bool filled = (mailScreens = {.listed = [] { PageMgr::AddAsync<PagePostBox>(/*itsPage*/ true); }}, true);

}  // namespace
}  // namespace Tolvenmark
