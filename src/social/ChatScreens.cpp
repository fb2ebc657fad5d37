// What the chat's pages tell the chat's notices.

#include "net/VChatClient.h"
#include "social/ChatBoard.h"

namespace Tolvenmark {
namespace {

const bool filled = (chatScreens = {.openRoom = [] { return ChatBoard::GetCurRoomUID(); }}, true);

}  // namespace
}  // namespace Tolvenmark
