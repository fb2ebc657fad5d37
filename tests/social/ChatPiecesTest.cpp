/*
 * Steps a voice panel through opening, reopening and sending on a canvas, reading its height and
 * active flag after each move, and checks the colour chosen for a clan, a channel and a room
 * message. The slide runs over frames, so time is stepped before a result is read.
 */
#include "engine/scene/RectTransform.h"
#include "social/ChatBoard.h"
#include "social/VoiceChatPanel.h"
#include "support/CanvasTest.h"
#include "wire/ChatRecords.h"

using Tolvenmark::VChatMsg;

namespace {

class ChatPieces : public CanvasTest {};

TEST_F(ChatPieces, TheVoicePanelOnlySlidesInAndOut) {
    const Ref<SceneObject> object =
        SpawnCanvas("Voice: { height: 100, active: false, +VoiceChatPanel: {} }")->Find("Voice");
    const Ref<VoiceChatPanel> panel = object->GetComponent<VoiceChatPanel>();
    const auto y = [&] { return object->GetComponent<RectTransform>()->AnchoredPosition().y; };

    panel->Close();
    StepSeconds(1);
    EXPECT_FALSE(object->ActiveSelf()) << "closing a hidden panel does nothing";

    panel->Open();
    Step();
    EXPECT_TRUE(object->ActiveSelf());
    StepSeconds(1);
    EXPECT_FLOAT_EQ(y(), 0);
    // The panel rests at 0 by now, so a height under -50 one frame later shows that Open has put
    // it back below and begun the slide again.
    panel->Open();
    Step();
    EXPECT_LT(y(), -50) << "opening again slides from below";
    StepSeconds(1);

    panel->OnClickRecord();
    panel->OnClickStop();
    panel->OnClickPlay();
    StepSeconds(1);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(y(), 0);
    panel->OnClickSend();
    StepSeconds(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(y(), VoiceChatPanel::HIDDEN_Y);
}

TEST_F(ChatPieces, ClanMessagesAreGreenOnTheRecentChatLine) {
    VChatMsg message;
    for (const auto& [type, colour] :
         {std::pair{VChatMsg::Type::eClan, VChatMsgExtension::CLAN_CHAT_COL},
          std::pair{VChatMsg::Type::eChannel, Color::Black}, std::pair{VChatMsg::Type::eRoom, Color::Black}}) {
        message.m_eType = type;
        EXPECT_EQ(VChatMsgExtension::GetColor(message), colour) << EnumName(type);
    }
}

}  // namespace
