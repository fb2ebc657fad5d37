#include "social/ChatBoard.h"

int64_t ChatBoard::GetCurRoomUID() {
    Unbuilt("ChatBoard::GetCurRoomUID");
    return -1;
}
