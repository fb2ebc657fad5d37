#pragma once

#include <string>
#include <vector>

#include "wire/DateTime.h"
#include "wire/Forward.h"

/// A chat room as the board lists it: the channel, the clan's room, or one that players made.
struct VChatRoomInfo_Client {
    enum class Type : int32_t { None = -1, ChannelChat, ClanChat, UserChat };

    /// Takes a new member list and titles the room after the other members. An empty list changes nothing.
    void ChangeRoomName(Tolvenmark::RecordList<Tolvenmark::VChatRoomUserInfo> listUser);
    /// Whether the members are exactly these sorted account uids.
    bool isEqual(const std::vector<int32_t>& compare) const { return listUserUID == compare; }

    int64_t nUID = 0;
    Type roomType = Type::None;
    std::string strRoomName;
    std::string strLastChat;
    Tolvenmark::DateTime dtLast;
    int16_t remainRead = 0;
    std::vector<int32_t> listUserUID;
    Tolvenmark::RecordList<Tolvenmark::VChatRoomUserInfo> listUserInfo;
};
