#pragma once

#include "engine/scene/Component.h"

/// The chat and friends board.
class ChatBoard : public Component {
public:
    /// -1 when no room is open.
    static int64_t GetCurRoomUID();
};
