/*
 * Checks what the chat store makes of the messages, members, voice clips and notices handed to it.
 * Each test feeds AccountData, mostly for the one room that the fixture adds, and then reads back
 * the list, the unread count or the room's title. The expected sentences are built from the small
 * text table in the fixture, so a change there changes the expectations too.
 */
#include "account/AccountDataChat.h"
#include "account/AccountDataNotices.h"
#include "account/AccountFixture.h"
#include "account/VChatRoomInfo_Client.h"

using namespace Tolvenmark;

namespace {

constexpr int64_t room = 5;

class AccountChat : public AccountTest {
protected:
    // The numbered marks in these texts are places for names: "_1_ left" with Bo becomes "Bo
    // left".
    AccountChat() {
        LoadTables({},
                   "UI_0679\t_1_ invited _2_\nUI_0680\t_1_ left\nUI_0269\t_1_ joined the clan\nUI_0270\t_1_ left the "
                   "clan\nUI_0271\t_1_ was removed\nUI_0458\tnew\nUI_0706\tnobody\nUI_0722\t_1_: _2_ "
                   "_3_\nUI_0726\tPremium\nUI_0728\tDraw");
        AccountData::AddChatRoom(*Make<VChatRoomInfo>(&VChatRoomInfo::m_nRoomUID, room), false);
    }

    // The text is the serial itself, so a list of shown texts reads as a list of serials. With the
    // hour fixed at noon, messages differ in date by their day alone.
    static std::shared_ptr<VChatMsg> Message(int64_t serial, int day = 1) {
        return Make<VChatMsg>(&VChatMsg::m_nClanChatCnt, serial, &VChatMsg::m_strMsg, std::to_string(serial),
                              &VChatMsg::m_dTime, DateTime::FromDate(2024, 1, day, 12, 0, 0, DateTime::Kind::Local));
    }

    // Sends a text through the store and returns what was kept, which shows whether it was
    // rewritten.
    static std::string Stored(std::string text) {
        AccountData::AddChatMsg(room, VChatMsg::Type::eRoom, "Bo", std::move(text));
        return AccountData::GetLatestChatMsg(room, false)->m_strMsg;
    }

    static std::vector<std::string> Shown() { return Each(AccountData::GetChatMsgList(room), &VChatMsg::m_strMsg); }
};

TEST_F(AccountChat, ShowsNewestFirstWithTheReadMarkAndTheDays) {
    // Serial 2 is the last one read, so 3 and 4 are unread and the "new" line stands between 3 and
    // 2. The date line belongs to the day that begins with message 2; the oldest message gets
    // none.
    AccountData::AddChatMsg(room, {Message(1, 1), Message(2, 2), Message(3, 2), Message(4, 2)}, /*lastRead*/ 2);
    EXPECT_THAT(Shown(), ElementsAre("4", "3", "new", "2", "2024년 1월 2일 화요일", "1"));
    EXPECT_EQ(AccountData::GetAllChatRemainRead(), 2);

    // The new batch takes the place of the old messages. Both serials lie past 2, so the mark ends
    // up behind them, at the old end of the list.
    AccountData::AddChatMsg(room, {Message(8), Message(9)}, 2);
    EXPECT_THAT(Shown(), ElementsAre("9", "8", "new"));
    // Even the smallest possible serial must neither add a "new" line nor count as unread when
    // there is no read mark.
    AccountData::AddChatMsg(room, {Message(std::numeric_limits<int64_t>::min())}, AccountData::NO_READ_MARK);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(AccountData::GetAllChatRemainRead(), 0);
}

TEST_F(AccountChat, KeepsAHundredMessagesAndCountsOnlyThoseOfPlayersInRooms) {
    // One message more than a room keeps, so serial 1 drops out and "2" is the oldest. The same
    // flood in the channel must not show in the unread count.
    for (int serial = 1; serial <= 101; ++serial) {
        AccountData::AddChatMsg(room, *Message(serial));
        AccountData::AddChatMsg(AccountData::CHANNEL_CHAT_UID, *Message(serial));
    }
    AccountData::SetLastRead(room, 98);
    EXPECT_EQ(Shown().back(), "2");

    // After the mark at 98, serials 99 to 102 are the four unread. The error line is newer, but it
    // is neither counted nor returned as the latest message when the second argument is true.
    AccountData::AddChatMsg(room, *Message(102));
    AccountData::AddChatMsg(room, VChatMsg::Type::eError, "", "failed");
    AccountData::AddChatMsg(AccountData::CLAN_CHAT_UID, *Message(1));
    EXPECT_EQ(AccountData::GetLatestChatMsg(room, true)->m_strMsg, "102");
    EXPECT_EQ(AccountData::GetAllChatRemainRead(), 4);
    // The clan message already stored starts to count once the player has a clan name, which takes
    // the total from 4 to 5.
    AccountData::SetClanName("Embers");
    EXPECT_EQ(AccountData::GetAllChatRemainRead(), 5);
    EXPECT_THAT(Each(AccountData::GetChatRoomList(), &VChatRoomInfo_Client::nUID), ElementsAre(-1000, -1001, room));
}

TEST_F(AccountChat, TurnsMarkersIntoSentencesAndLeavesBareOnesAlone) {
    // A marker is followed by names, separated by commas. For an invitation the first name is the
    // one who invites, and the rest are joined into one list.
    const std::string invite(VChatMsg::ROOM_CHAT_INVITE), leave(VChatMsg::ROOM_CHAT_EXIT);
    EXPECT_EQ(Stored(invite + ",Bo,Cy,Di"), "Bo invited Cy, Di");
    EXPECT_EQ(Stored(leave + ",Bo"), "Bo left");
    // The two invited names would make a list of 67 characters, so it stops after the first and
    // ends with the number invited.
    EXPECT_EQ(Stored(invite + ",Bo," + std::string(63, 'x') + ",Di"), "Bo invited " + std::string(63, 'x') + "...(2)");
    EXPECT_EQ(Stored(invite), invite);
    EXPECT_EQ(Stored("hi " + leave), "hi " + leave);
    const std::string enters(VChatMsg::CLAN_CHAT_ENTER), exits(VChatMsg::CLAN_CHAT_EXIT);
    EXPECT_EQ(Stored(enters + ",Bo"), "Bo joined the clan");
    EXPECT_EQ(Stored(exits + ",Bo"), "Bo left the clan");
    EXPECT_EQ(Stored("hi " + exits + ",Bo"), "hi " + exits + ",Bo") << "only the room's own line leads with it";
}

// The room's leaving line is the same for a removal; a removal that the player made is told as one, by the member's
// next line only.
TEST_F(AccountChat, TellsAKnownRemovalAsOneAndEveryOtherLeavingAsALeaving) {
    const std::string exits(VChatMsg::CLAN_CHAT_EXIT), enters(VChatMsg::CLAN_CHAT_ENTER);
    // The note about Bo waits for his own leaving line: Cy's line does not use it up, while Bo's
    // does, so his second leaving reads as an ordinary one.
    AccountData::TellRemovalFromClan("Bo");
    EXPECT_EQ(Stored(exits + ",Cy"), "Cy left the clan");
    EXPECT_EQ(Stored(exits + ",Bo"), "Bo was removed");
    EXPECT_EQ(Stored(enters + ",Bo"), "Bo joined the clan");
    EXPECT_EQ(Stored(exits + ",Bo"), "Bo left the clan") << "he came back and left of his own accord";

    // Joining cancels a waiting note, or Cy's next leaving would be told as a removal.
    AccountData::TellRemovalFromClan("Cy");
    EXPECT_EQ(Stored(enters + ",Cy"), "Cy joined the clan");
    EXPECT_EQ(Stored(exits + ",Cy"), "Cy left the clan") << "the removal's own line never came, and he came back";

    AccountData::TellRemovalFromClan("Cy");
    AccountData::LeaveClanChatRoom();
    EXPECT_EQ(Stored(exits + ",Cy"), "Cy left the clan") << "a removal not told before the room closed is forgotten";
}

TEST_F(AccountChat, CutsNamesToAWidthWithoutRunningOffTheEnd) {
    // The result says whether characters were cut off. Losing just the trailing comma of "ab,"
    // does not count as a cut. In the last two rows, spaces follow what was kept, with no broken
    // part of the character that did not fit.
    for (auto [text, width, fitted, cut] : {std::tuple{"ab,", 3, "ab", false},
                                            {"abcdef", 4, "abcd", true},
                                            {"가나다", 7, "가나", true},
                                            {"가나다라마바", 2, " ", true},
                                            {"a😀", 4, "a  ", true}}) {
        std::string result = text;
        EXPECT_EQ(AccountData::SubStringWidthPad(result, width), cut);
        EXPECT_EQ(result, fitted);
    }
}

TEST_F(AccountChat, TitlesARoomAfterTheOtherMembers) {
    const auto user = [](int uid, const char* nick) {
        return Make<VChatRoomUserInfo>(&VChatRoomUserInfo::m_nAccountUID, uid, &VChatRoomUserInfo::m_strNick, nick);
    };
    const auto info = AccountData::GetChatRoomInfo(room);
    // The title leaves out the player, account 77, but the number in brackets includes him. The
    // comparison with a set of ids does not depend on the order in which members came.
    AccountData::AddChatUser(room, {user(90, "Bo"), user(8, "Cy"), user(77, "Ash")});
    EXPECT_EQ(info->strRoomName, "Bo,Cy(3)");
    EXPECT_TRUE(info->isEqual({8, 77, 90}));
    // Account 1234 was never in the room, so its exit must leave the count at 1.
    for (const int uid : {90, 8, 1234}) AccountData::ExitChatUser(room, uid);
    EXPECT_EQ(info->strRoomName, "nobody(1)");
}

TEST_F(AccountChat, KeepsTheTwentyVoiceClipsStoredLast) {
    Listen(BroadCaster::OnRemoveVoiceChatData, "dropped");
    for (int uid = 1; uid <= 20; ++uid) AccountData::Insert(uid, ByteList{1}, ByteList{1});
    // Storing clip 1 again replaces its data and makes it the newest without a drop. Clip 21 then
    // pushes out clip 2, now the oldest.
    for (const int uid : {1, 21}) AccountData::Insert(uid, ByteList{2}, ByteList{1});
    EXPECT_THAT(Heard(), ElementsAre("dropped 2"));
    EXPECT_EQ(AccountData::GetVoiceChatData(2), nullptr);
    EXPECT_THAT(AccountData::GetVoiceChatData(1)->listVoiceData, ElementsAre(2));
}

TEST_F(AccountChat, PostsOnlyTheNoticesThatItCanTell) {
    using Notice = VChatUserNoticeMsg;
    const auto notice = [](Notice::Type source, int sourceID, int rewardType) {
        return Make<Notice>(&Notice::m_eSourceType, source, &Notice::m_sSourceID, sourceID, &Notice::m_byRewardType,
                            rewardType, &Notice::m_sRewardID, 4);
    };
    // The last three each differ from the first in one value, the source's id, its type or the
    // reward's type, and each of them logs an error instead of a line. Reward 4 is the S-grade car
    // Ironbark.
    AccountData::AddChatMsg({notice(Notice::Type::ePull, 3, 1), notice(Notice::Type::ePull, 11, 1),
                             notice(Notice::Type::eAffinity, 3, 1), notice(Notice::Type::ePull, 3, 9)});
    EXPECT_THAT(
        Each(AccountData::GetChatMsgList(AccountData::CHANNEL_CHAT_UID), &VChatMsg::m_strMsg),
        ElementsAre(
            "<color='#0088ff'>Premium Draw</color>: <color='#ff0000'>S</color> <color='#ff6600'>Ironbark</color>"));
    EXPECT_EQ(errors.Take("InValide Notice"), 3);
}

}  // namespace
