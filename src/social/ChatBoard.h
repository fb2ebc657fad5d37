#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "wire/Forward.h"

/// The chat and friends board.
class ChatBoard : public Component {
public:
    /// -1 when no room is open.
    static int64_t GetCurRoomUID();

    void Open();
    /// -1 opens the list of rooms.
    void OpenRoom(int64_t uid);
    /// Gives the board its height back once the on-screen keyboard has gone.
    void OriginBoardSize();

    static inline bool IsOpen = false;
    /// The room open on the board; -1 at start and whenever the board shows its room list.
    static inline int64_t curRoomUID = -1;
};

/// The colour of a message on the lobby's line of recent chat.
namespace VChatMsgExtension {
inline constexpr Color CLAN_CHAT_COL{0, 0.5f, 0, 1};
Color GetColor(const Tolvenmark::VChatMsg& message);
}  // namespace VChatMsgExtension
