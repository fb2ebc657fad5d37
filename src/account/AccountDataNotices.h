#pragma once

// The sentences that tell of other players' luck in the chat.

#include <string>

#include "wire/Forward.h"

namespace AccountData {

using Tolvenmark::RecordList;
using Tolvenmark::VChatUserNoticeMsg;

void AddChatMsg(const RecordList<VChatUserNoticeMsg>& listMsg);
/// The sentence that tells of another player's luck; empty for a notice that cannot be told.
std::string MakeUserNotice(const VChatUserNoticeMsg& msg, bool useColor, bool useNick);

}  // namespace AccountData
