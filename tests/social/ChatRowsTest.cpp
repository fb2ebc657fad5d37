/*
 * Binds chat messages and chat rooms to their row templates and checks what the rows then draw:
 * mirroring, colours, heights, voice links, unread counts and cut lines. Show spawns a template,
 * binds one item to it and steps a frame; Chat does the same for a message. Some tests change a
 * record after its row is bound, and then raise an event or call SetRoomInfo so that the row reads
 * it again.
 */
#include "account/AccountDataChat.h"
#include "data/STR.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Text.h"
#include "engine/scene/RectTransform.h"
#include "social/ChatRows.h"
#include "ui/AccountPageTest.h"
#include "ui/BroadCaster.h"
#include "wire/ChatRecords.h"

namespace {

using Tolvenmark::VChatMsg;
using MsgType = VChatMsg::Type;

// Shared by the tests of this file and never set back, so each message that Message makes has a
// UID of its own, from 1 up.
int64_t lastUID = 0;

// Split line, nation code, content type and link UID keep their defaults; a test that needs one
// sets it before the row is bound.
std::shared_ptr<VChatMsg> Message(std::string nick, std::string words, MsgType type = MsgType::eChannel) {
    auto message = std::make_shared<VChatMsg>();
    message->m_strNick = std::move(nick);
    message->m_strMsg = std::move(words);
    message->m_eType = type;
    message->m_sAccountLv = 7;
    message->internalUID = ++lastUID;
    return message;
}

class ChatRows : public AccountPageTest {
protected:
    // Each row stands 112 below the one before, so that rows of one test don't cover each other:
    // the first at 140, the second at 252, the third at 364. The template must carry a Row
    // component, as Bind is called on it directly.
    template <class Row>
    Ref<Row> Show(const std::string& templateName, const ListItem& item) {
        const Ref<SceneObject> object =
            SpawnCanvas("Row: { use: social/" + templateName + ", top: " + std::to_string(140 + 112 * rows++) + " }")
                ->Find("Row");
        const Ref<Row> row = object->GetComponent<Row>();
        row->Bind(item);
        Step();
        return row;
    }
    Ref<UIEltChat> Chat(std::shared_ptr<VChatMsg> message) { return Show<UIEltChat>("_ChatRow", ListItem(message)); }

    // The scale is local, so a child's -1 counts against its parent's: -1 on Slide and -1 on
    // Slide/Text make 1 on the screen. An empty path reads the row's own object.
    static float ScaleX(Ref<Component> row, std::string_view path = {}) {
        return (path.empty() ? row->Owner() : row->Owner()->Find(path))->LocalScale().x;
    }
    static Ref<Text> TextAt(Ref<Component> row, std::string_view path) {
        return row->Owner()->Find(path)->GetComponent<Text>();
    }
    /// What the reader sees: without the invisible joiners that keep a text from being read as markup.
    static std::string Seen(std::string text) {
        // The joiner U+2060 takes three bytes in UTF-8, hence the 3. Each search starts from the
        // front again, and the loop ends once none is found.
        for (size_t at; (at = text.find("\u2060")) != std::string::npos;) text.erase(at, 3);
        return text;
    }
    static bool Shown(Ref<Component> row, std::string_view path) { return row->Owner()->Find(path)->ActiveSelf(); }

    // Rows shown so far. The fixture is made anew for each test, so each test's first row is back
    // at 140.
    int rows = 0;
};

TEST_F(ChatRows, MirrorTheOwnMessagesWithReadableWordsAndNoOtherRow) {
    auto own = Message("Ash", "On my way"), other = Message("<b>Bo</b>", "<b>x</b>_1_");
    own->m_strNationCode = other->m_strNationCode = "US";
    const Ref<UIEltChat> mine = Chat(own);
    const Ref<UIEltChat> theirs = Chat(other);
    auto date = Message("", "12/28");
    // The flag alone makes this a date line: its type is still eChannel, the default of Message.
    date->splitLine = true;
    const Ref<UIEltChat> line = Chat(date);
    StepSeconds(0.5f);
    Inspect(mine, "chat_rows");

    EXPECT_EQ(ScaleX(mine, "Slide"), -1);
    EXPECT_EQ(ScaleX(mine, "Slide/Text"), -1) << "the words read normally inside the mirror";
    // A scale of -1 flips the text about its pivot, so the pivot's side decides where the words
    // land inside the mirrored balloon.
    EXPECT_EQ(TextAt(mine, "Slide/Text")->GetRect()->Pivot().x, 1);
    EXPECT_EQ(ScaleX(mine, "Slide/Flag"), -1) << "and so does the flag, whose stars stay at its mast";
    EXPECT_EQ(ScaleX(theirs, "Slide/Flag"), 1);
    EXPECT_FALSE(Shown(mine, "Slide/User"));
    EXPECT_EQ(ScaleX(theirs, "Slide"), 1);
    EXPECT_EQ(ScaleX(theirs, "Slide/Text"), 1);
    EXPECT_TRUE(Shown(theirs, "Slide/User"));
    EXPECT_EQ(Seen(Read(theirs, "Slide/Text")), "<b>x</b>_1_") << "a player's words as he typed them";
    EXPECT_EQ(Read(theirs, "Slide/User/Nick"), "<b>Bo</b>");
    EXPECT_EQ(ScaleX(line), 1);
    EXPECT_FALSE(Shown(line, "Slide"));
    EXPECT_TRUE(Shown(line, "Split/Left")) << "a date has side lines and no box";
}

TEST_F(ChatRows, ColourTheLinesByKindAndSizeThemselves) {
    // The colour is part of the text's own markup here, so whole strings are compared. A voice
    // link is coloured through the Text component instead and is read with GetColor.
    for (const auto& [type, colour] :
         {std::pair{MsgType::eError, STR::RED("Lost")}, std::pair{MsgType::eSystem, STR::YELLOW("Lost")},
          std::pair{MsgType::eReadHere, STR::LIGHTGRAY("Lost")}}) {
        auto message = Message("", "Lost", type);
        // eReadHere is a split line like a date, yet it keeps its box: Split/Left stays hidden for
        // it, where the date's is shown.
        message->splitLine = type == MsgType::eReadHere;
        const Ref<UIEltChat> row = Chat(message);
        EXPECT_EQ(TextAt(row, "Split/Text")->GetText(), colour) << EnumName(type);
        EXPECT_FALSE(Shown(row, "Split/Left")) << "boxed";
        EXPECT_FLOAT_EQ(row->GetEltHeight(), TextAt(row, "Split/Text")->PreferredHeight() + 10);
    }
    const Ref<UIEltChat> shortOne = Chat(Message("Bo", "Hi"));
    // The 300 letters hold no space to break at, so the row has to grow for one overlong word too.
    const Ref<UIEltChat> longOne = Chat(Message("Bo", std::string(300, 'w') + " end"));
    EXPECT_GT(longOne->GetEltHeight(), shortOne->GetEltHeight() + 20) << "a long message makes a taller row";
    EXPECT_FALSE(longOne->Owner()->Find("Slide/Text")->GetComponent<Button>()->IsInteractable());
}

TEST_F(ChatRows, LinkAVoiceMessageUntilItsClipIsHeld) {
    auto voice = Message("Bo", "[Voice] hello");
    voice->m_eContType = VChatMsg::ContentType::eVoice;
    // The key under which the clip is held later. The row is a link while AccountData has nothing
    // under 42, and turns gray in the frame after the Insert, without being bound again.
    voice->m_nLinkUID = 42;
    const Ref<UIEltChat> row = Chat(voice);
    EXPECT_EQ(TextAt(row, "Slide/Text")->GetColor(), UIEltChat::LINK_COLOR);
    EXPECT_TRUE(row->Owner()->Find("Slide/Text")->GetComponent<Button>()->IsInteractable());
    AccountData::Insert(42, {1, 2, 3}, {3});
    Step();
    EXPECT_EQ(TextAt(row, "Slide/Text")->GetColor(), Color::Gray);
}

TEST_F(ChatRows, ARoomRowTellsItsUnreadCountAndAClanlessClanRoom) {
    auto clan = std::make_shared<VChatRoomInfo_Client>();
    clan->nUID = AccountData::CLAN_CHAT_UID;
    clan->roomType = VChatRoomInfo_Client::Type::ClanChat;
    clan->strRoomName = "Clan";
    // This test joins no clan, so the room's own last line must give way to the fixed sentence
    // UI_0203.
    clan->strLastChat = "gg";
    auto user = std::make_shared<VChatRoomInfo_Client>();
    user->nUID = 900;
    user->roomType = VChatRoomInfo_Client::Type::UserChat;
    user->strRoomName = "Bo(2)";
    user->strLastChat = "<i>see you</i>";
    user->remainRead = 3;
    const Ref<UIEltChatRoom> clanRow = Show<UIEltChatRoom>("_ChatRoomRow", ListItem(clan));
    const Ref<UIEltChatRoom> userRow = Show<UIEltChatRoom>("_ChatRoomRow", ListItem(user));
    StepSeconds(0.5f);
    Inspect(clanRow, "chat_room_rows");
    EXPECT_EQ(Read(clanRow, "LastChat"), STR::Get("UI_0203"));
    EXPECT_FALSE(Shown(clanRow, "AlarmIcon"));
    EXPECT_EQ(Read(userRow, "LastChat"), "<i>see you</i>");
    EXPECT_TRUE(Shown(userRow, "AlarmIcon"));
    EXPECT_EQ(Read(userRow, "AlarmIcon/Count"), "3");
    // The changed count does not show by itself: the row reads it again when the event names its
    // own room. The event for 901 leaves the icon standing, the one for 900 takes it away.
    user->remainRead = 0;
    BroadCaster::OnChangeChatLastRead.Raise(int64_t{901});
    EXPECT_TRUE(Shown(userRow, "AlarmIcon")) << "another room's event";
    BroadCaster::OnChangeChatLastRead.Raise(int64_t{900});
    EXPECT_FALSE(Shown(userRow, "AlarmIcon"));
}

// A room's newest line is drawn at the size of every row's, however long it is, and cut where the row ends.
TEST_F(ChatRows, ARoomRowCutsALongLastLineAtTheRowsOwnSize) {
    const auto room = [](int64_t uid, std::string words) {
        auto info = std::make_shared<VChatRoomInfo_Client>();
        info->nUID = uid;
        info->roomType = VChatRoomInfo_Client::Type::UserChat;
        info->strRoomName = "Bo(2)";
        info->strLastChat = std::move(words);
        return info;
    };
    // The words open with "<3", which begins like a tag, so the cut must also leave the heart as
    // plain text.
    const std::string words = "<3 Seven laps in the rain and my tyres held every corner, and the eighth was fastest";
    const Ref<UIEltChatRoom> shortRow = Show<UIEltChatRoom>("_ChatRoomRow", ListItem(room(900, "gg")));
    const Ref<UIEltChatRoom> longRow = Show<UIEltChatRoom>("_ChatRoomRow", ListItem(room(901, words)));
    const Ref<Text> shortLine = TextAt(shortRow, "LastChat"), longLine = TextAt(longRow, "LastChat");
    EXPECT_EQ(Read(shortRow, "LastChat"), "gg");
    EXPECT_EQ(longLine->DrawnSize(), shortLine->DrawnSize());
    EXPECT_EQ(longLine->LineCount(), 1);
    EXPECT_LE(longLine->LetterBox().width, longLine->GetRect()->Width());
    const std::string seen = Seen(Read(longRow, "LastChat"));
    // The check ends the test here on failure, because the subtraction below needs at least three
    // characters: with fewer, the unsigned size would wrap.
    ASSERT_TRUE(seen.ends_with("...")) << seen;
    // At least 21 characters, the three dots included, so a line cut down to almost nothing fails:
    // 18 or more must be the player's own.
    EXPECT_GT(seen.size(), 20u) << seen;
    EXPECT_TRUE(words.starts_with(seen.substr(0, seen.size() - 3))) << "the player's words as written: " << seen;
}

// A room with no line yet, as a quiet channel, has its title alone at the middle of its row; once a line comes, the
// title stands above it again, as in the other rows.
TEST_F(ChatRows, ARoomRowWithoutALastLineStandsItsTitleAtItsMiddle) {
    const auto middle = [](Ref<SceneObject> object) {
        // Corners 0 and 1 are the two ends of one upright side, so the mean of their heights is
        // the middle: 100 and 160 give 130. World positions let objects with different parents be
        // compared.
        const auto corners = object->GetRect()->WorldCorners();
        return (corners[0].y + corners[1].y) / 2;
    };
    auto channel = std::make_shared<VChatRoomInfo_Client>();
    channel->nUID = AccountData::CHANNEL_CHAT_UID;
    channel->roomType = VChatRoomInfo_Client::Type::ChannelChat;
    channel->strRoomName = "Channel 1";
    const Ref<UIEltChatRoom> quiet = Show<UIEltChatRoom>("_ChatRoomRow", ListItem(channel));
    const Ref<SceneObject> title = quiet->Owner()->Find("Text"), line = quiet->Owner()->Find("LastChat");
    EXPECT_NEAR(middle(title), middle(quiet->Owner()), 0.5f);

    channel->strLastChat = "gg";
    // Makes the row read the changed room again; the frame after it lets the title move before it
    // is measured.
    quiet->SetRoomInfo(channel->nUID);
    Step();
    EXPECT_GT(middle(title), middle(quiet->Owner()) + 10) << "above the middle, with the line below it";
    EXPECT_LT(middle(line), middle(quiet->Owner()) - 10);
}

// A success notice is the game's own sentence, with its words in colour: its balloon and the channel's room row show
// the words, not the colour codes, while a player who types the same codes sees them as typed.
TEST_F(ChatRows, ShowTheGamesOwnNoticesInTheirColours) {
    // The same string serves both messages, so their type decides whether the codes colour the
    // word or stay visible.
    const std::string notice = "Bo won a " + STR::BLUE("Blaze") + "!";
    const Ref<UIEltChat> boast = Chat(Message("Bo", notice, MsgType::eUserNotice));
    const Ref<UIEltChat> copied = Chat(Message("Cy", notice));
    EXPECT_EQ(Read(boast, "Slide/Text"), "Bo won a Blaze!");
    EXPECT_EQ(Seen(Read(copied, "Slide/Text")), notice);

    // The message goes in through the account, not through a room made by hand, so the row shows
    // the last line that AddChatMsg leaves on the channel.
    AccountData::AddChatMsg(AccountData::CHANNEL_CHAT_UID, MsgType::eUserNotice, "Bo", notice);
    const Ref<UIEltChatRoom> channel =
        Show<UIEltChatRoom>("_ChatRoomRow", ListItem(AccountData::GetChatRoomInfo(AccountData::CHANNEL_CHAT_UID)));
    EXPECT_EQ(Seen(Read(channel, "LastChat")), "Bo won a Blaze!");
}

}  // namespace
