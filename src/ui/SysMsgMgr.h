#pragma once

#include "engine/scene/Component.h"
#include "wire/Forward.h"

/// The queues of notice banners.
class SysMsgMgr : public Component {
public:
    static void AddMsg(const Tolvenmark::VChatMsg& msg);
    static void AddMsg(const Tolvenmark::RecordList<Tolvenmark::VChatUserNoticeMsg>& msgs);
};
