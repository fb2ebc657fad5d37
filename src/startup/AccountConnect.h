#pragma once

#include "engine/scene/Component.h"
#include "wire/Forward.h"

/// Links a guest account to a platform login.
class AccountConnect : public Component {
public:
    void receivePacket(Tolvenmark::VError receiveError);
    void receivePacketAndAccountExist(Tolvenmark::VError receiveError, const std::string& strExistNick);

    /// Empty unless a link is under way.
    static inline Ref<AccountConnect> obj;
};
