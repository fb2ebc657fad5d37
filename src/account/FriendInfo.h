#pragma once

#include <string>

#include "wire/AccountRecords.h"

/// The kind of a row on the friends board.
enum class EEltFriendType : uint8_t { eNone, eFriend, eRecommend, eReqToMe, eReqByMe, eSearch, eFBFriend };

/// A row of the friends board: a copy of the server's record, and what the player is to this person.
struct FriendInfo : Tolvenmark::VFriendInfo {
    explicit FriendInfo(const VFriendInfo& info, EEltFriendType type = EEltFriendType::eNone)
        : VFriendInfo(info), m_eEltFriendType(type) {}

    EEltFriendType m_eEltFriendType;
    bool isAlreadyReq = false;
};

/// A friend on the social network.
struct FBFriendInfo {
    /// The id as a number; 0 when it is not one.
    int64_t UID() const;

    std::string strID;
    std::string strName;
    std::string strPictureURL;
    bool isGameFriend = false;
    /// A friend request may still be sent.
    bool isFriendReq = false;
};

/// One page of social-network friends, with the queries for the pages around it (empty at either end).
struct FBFriendDataInfo {
    void Init() { *this = {}; }
    void Set(const FBFriendDataInfo& info) { *this = info; }

    std::string strPreviousURL;
    std::string strNextURL;
    Tolvenmark::RecordList<FBFriendInfo> listFriend;
};
