#pragma once

#include <string_view>
#include "wire/DateTime.h"
#include "wire/ItemRecords.h"

namespace Tolvenmark {

/// Any other room uid names a room that players made.
constexpr std::int64_t channelChatRoomUID = -1000;
constexpr std::int64_t clanChatRoomUID = -1001;

struct VChatMsg : Record {
    /// The client makes the kinds from eSystem up itself.
    NESTED_ENUM(Type, std::uint8_t, eChannel, eClan, eNotice, eChangeChannel, eRoom, eRoomSystem, eSystem = 100, eError,
                eReadHere, eUserNotice);
    NESTED_ENUM(ContentType, std::uint8_t, eText, eVoice);

    /// A text that begins with one of these is an event, with its arguments after commas.
    static constexpr std::string_view CLAN_CHAT_ENTER = "[@!$-CLAN-CHAT-ENTER-$!@]";
    static constexpr std::string_view CLAN_CHAT_EXIT = "[@!$-CLAN-CHAT-EXIT-$!@]";
    static constexpr std::string_view ROOM_CHAT_INVITE = "[@!$-ROOM-CHAT-INVITE-$!@]";
    static constexpr std::string_view ROOM_CHAT_EXIT = "[@!$-ROOM-CHAT-EXIT-$!@]";
    static constexpr std::string_view ROOM_CHAT_KICK = "[@!$-ROOM-CHAT-KICK-$!@]";

    /// Readies a message for the board: numbers it, labels a voice message and makes its time local.
    void SetClientValue(std::int64_t uid);

    static inline std::int64_t newUid = 1;

    std::string m_strNick;
    std::int16_t m_sAccountLv = -1;
    std::string m_strMsg;
    DateTime m_dTime = DateTime::Now();
    Type m_eType = Type::eChannel;
    std::int64_t m_nClanChatCnt = 0;  // running number in its room; read marks count in these
    ContentType m_eContType = ContentType::eText;
    std::int64_t m_nLinkUID = -1;
    std::string m_strProfile;
    std::string m_strNationCode;

    // Not sent.
    std::int64_t internalUID = 0;
    bool splitLine = false;  // the text replaced a marker

protected:
    void Fields(WireFields& wire) override;
};

struct VChatRoomUserInfo : Record {
    std::int32_t m_nAccountUID = -1;
    std::int16_t m_sAccountLv = -1;
    std::string m_strNick;
    std::string m_strProfile;
    std::string m_strNationCode;

    // Not sent.
    std::int16_t m_sDBIdx = -1;

protected:
    void Fields(WireFields& wire) override;
};

struct VChatRoomInfo : Record {
    std::int64_t m_nRoomUID = -1;
    std::int32_t m_nAccountUID = -1;  // the owner
    RecordList<VChatRoomUserInfo> m_listUser;
    RecordList<VChatMsg> m_listMsg;
    std::int64_t m_nRoomChatCnt = 0;  // running number of the last message
    DateTime m_dLastMsgTime = DateTime::FromDate(2017, 1, 1);

protected:
    void Fields(WireFields& wire) override;
};

/// News of another player's luck, sent to everyone.
struct VChatUserNoticeMsg : Record {
    NESTED_ENUM(Type, std::uint8_t, eNone, ePull, eGPReward, eAffinity, eCarEvolution, ePartUPgrade, eRacerChipUpgrade,
                eCarOverLimit);

    std::string m_strNick;
    std::int16_t m_sAccountLv = -1;
    std::string m_strProfile;
    std::string m_strContryCode;
    Type m_eSourceType = Type::eNone;
    std::int16_t m_sSourceID = -1;
    std::uint8_t m_byRewardType = 0;
    std::int16_t m_sRewardID = -1;
    std::int32_t m_nRewardValue = -1;
    DateTime m_dTime = DateTime::Now();

protected:
    void Fields(WireFields& wire) override;
};

/// The source and the reward of such news.
struct VChatUserNoticeInfo : Record {
    VChatUserNoticeInfo() = default;
    VChatUserNoticeInfo(VChatUserNoticeMsg::Type sourceType, std::int16_t sourceID, const VItemInfo& reward);

    VChatUserNoticeMsg::Type m_eSourceType = VChatUserNoticeMsg::Type::eNone;
    std::int16_t m_sSourceID = -1;
    std::uint8_t m_byRewardType = 0;
    std::int16_t m_sRewardID = -1;
    std::int32_t m_nRewardValue = -1;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark
