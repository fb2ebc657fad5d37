#include "social/ChatBoard.h"

#include "wire/ChatRecords.h"

int64_t ChatBoard::GetCurRoomUID() { return curRoomUID; }

void ChatBoard::Open() { Unbuilt("ChatBoard::Open"); }

void ChatBoard::OpenRoom(int64_t) { Unbuilt("ChatBoard::OpenRoom"); }

void ChatBoard::OriginBoardSize() { Unbuilt("ChatBoard::OriginBoardSize"); }

Color VChatMsgExtension::GetColor(const Tolvenmark::VChatMsg& message) {
    return message.m_eType == Tolvenmark::VChatMsg::Type::eClan ? CLAN_CHAT_COL : Color::Black;
}
