// Lends the chat board's state to the kit and to the lobby beside it.

#include "social/ChatBoard.h"
#include "ui/ScreenHooks.h"

namespace {

const bool hooked = (screenHooks.chatOpen = [] { return ChatBoard::IsOpen; }, true);

}  // namespace
