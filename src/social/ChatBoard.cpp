#include "social/ChatBoard.h"

int64_t ChatBoard::GetCurRoomUID() {
    Unbuilt("ChatBoard::GetCurRoomUID");
    return -1;
}

void ChatBoard::Open() { Unbuilt("ChatBoard::Open"); }

void ChatBoard::OpenRoom(int64_t) { Unbuilt("ChatBoard::OpenRoom"); }

Color VChatMsgExtension::GetColor(const Tolvenmark::VChatMsg&) {
    Unbuilt("VChatMsgExtension::GetColor");
    return Color::White;
}
